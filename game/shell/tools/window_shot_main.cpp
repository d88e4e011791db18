// Captures a top-level window of another program (found by the start of its
// caption) as a PNG: used to look at the game program as a player sees it.
// Usage: zo_window_shot CAPTION-PREFIX OUT.png [WAIT-MS]
#include "Screenshot.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Search {
    std::wstring prefix;
    HWND found = nullptr;
};

BOOL CALLBACK Look(HWND wnd, LPARAM param)
{
    Search* s = reinterpret_cast<Search*>(param);
    wchar_t title[256] = {};
    ::GetWindowTextW(wnd, title, 256);
    if (::IsWindowVisible(wnd) && std::wstring(title).compare(0, s->prefix.size(), s->prefix) == 0) {
        s->found = wnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zo_window_shot CAPTION-PREFIX OUT.png [WAIT-MS]\n");
        return 2;
    }
    Search s;
    int wargc = 0;
    LPWSTR* wargv = ::CommandLineToArgvW(::GetCommandLineW(), &wargc);
    if (wargv && wargc > 1)
        s.prefix = wargv[1];
    const int wait = argc > 3 ? std::atoi(argv[3]) : 10000;
    for (int t = 0; t <= wait && !s.found; t += 200) {
        ::EnumWindows(Look, reinterpret_cast<LPARAM>(&s));
        if (!s.found)
            ::Sleep(200);
    }
    if (!s.found) {
        std::fprintf(stderr, "no window whose caption begins with %s\n", argv[1]);
        return 1;
    }
    ::Sleep(500);
    return ZoSaveWindowScreenshot(s.found, argv[2]) ? 0 : 1;
}
