/*
 * Sends the library's messages through one process-wide function pointer, which starts at, and
 * returns on a null sink to, a default showing a box on Windows and writing to stderr elsewhere.
 */
#include "ReliefMessage.h"

#include "ZoBase.h"

#ifdef ZO_WINDOWS
#include "Cp932.h"
#else
#include <cstdio>
#endif

namespace Zo3dMap {
namespace {

void DefaultSink(const char* text)
{
#ifdef ZO_WINDOWS
    const std::wstring wide = Cp932ToWide(text);
    MessageBoxW(nullptr, wide.c_str(), L"Zo3dMap", MB_OK | MB_ICONEXCLAMATION);
#else
    std::fprintf(stderr, "Zo3dMap: %s\n", text);
#endif
}

MessageSink g_sink = DefaultSink;

}  // namespace

MessageSink SetMessageSink(MessageSink sink)
{
    MessageSink old = g_sink;
    g_sink = sink ? sink : DefaultSink;
    return old;
}

void ShowLibraryMessage(const char* text) { g_sink(text); }

}  // namespace Zo3dMap
