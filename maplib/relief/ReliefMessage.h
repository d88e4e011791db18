// How the relief-map library tells the user about a damaged file: a message
// box with an OK button on Windows. Tests (and the native build, which has no
// windows) replace the sink to record the text instead.
#pragma once

namespace Zo3dMap {

typedef void (*MessageSink)(const char* text);   // text is CP932

// Installs sink (null restores the default) and returns the previous one.
MessageSink SetMessageSink(MessageSink sink);
void ShowLibraryMessage(const char* text);

}  // namespace Zo3dMap
