// Plays the game program the way a player would, for measuring it: starts
// Valdrimore.exe from the current folder and answers its screens by messages.
//   zo_game_driver benchmark YEARS SCENARIO   the benchmark of the utility
//       dialog; prints the speed message the program shows
//   zo_game_driver watch MONTHS SCENARIO      a watched game run by the
//       automatic progress for MONTHS months; prints the run's wall time
//   optional last argument SHOT.png: the main window is captured before the
//   run ends (the benchmark: when the speed message shows; watch: when the
//   run has reached its month)
// Notices on the way (opening text, messages) are closed with their default.
#include "Screenshot.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Carries the process id into EnumWindows and the matching windows back out.
struct Found {
    DWORD process = 0;
    std::vector<HWND> windows;
};

// Returning TRUE keeps the enumeration going, so all visible top-level windows of the process are
// gathered.
BOOL CALLBACK Collect(HWND wnd, LPARAM param)
{
    Found* f = reinterpret_cast<Found*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    if (pid == f->process && ::IsWindowVisible(wnd))
        f->windows.push_back(wnd);
    return TRUE;
}

std::string Utf8(const std::wstring& w)
{
    // The length -1 makes the count include the closing zero: L"OK" gives 3, so the string gets 2
    // characters. An empty text gives 1 and needs no second call.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
    if (n > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &s[0], n, nullptr, nullptr);
    return s;
}

std::wstring Text(HWND wnd)
{
    wchar_t buf[4096] = {};
    ::GetWindowTextW(wnd, buf, 4096);
    return buf;
}

// Adds the text of each non-empty static control, followed by a blank, to the string behind param.
BOOL CALLBACK CollectStatics(HWND wnd, LPARAM param)
{
    wchar_t cls[64] = {};
    ::GetClassNameW(wnd, cls, 64);
    if (lstrcmpiW(cls, L"Static") == 0) {
        const std::wstring t = Text(wnd);
        if (!t.empty())
            *reinterpret_cast<std::wstring*>(param) += t + L" ";
    }
    return TRUE;
}

// Posts the click instead of sending it. A button that opens a modal dialog would hold a sent
// message until that dialog closed, and this program could then never answer the dialog.
void Click(HWND dlg, int id)
{
    if (std::getenv("ZO_DRIVER_VERBOSE"))
        std::fprintf(stderr, "click %d in \"%s\"\n", id, Utf8(Text(dlg)).c_str());
    HWND button = ::GetDlgItem(dlg, id);
    ::PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

double Seconds(const LARGE_INTEGER& from)
{
    LARGE_INTEGER now, f;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(now.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

// Takes the first visible window whose caption starts with the ten letters of the game's name, or
// which has control 2001. The result is null when there is none, so callers test it before
// capturing.
HWND FindMain(DWORD process)
{
    Found f;
    f.process = process;
    ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&f));
    for (HWND w : f.windows)
        if (Text(w).compare(0, 10, L"Valdrimore") == 0 || ::GetDlgItem(w, 2001))
            return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: zo_game_driver benchmark|watch YEARS|MONTHS SCENARIO [SHOT.png]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int count = std::atoi(argv[2]);
    const std::string scenario = argv[3];
    const char* shot = argc > 4 ? argv[4] : nullptr;
    const bool bench = mode == "benchmark";

    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcess takes a writable command line, hence an array and not a pointer to a literal.
    char command[] = "Valdrimore.exe";
    if (!::CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "cannot start Valdrimore.exe\n");
        return 1;
    }
    // A posted click takes effect later, so the next pass may still find the same dialog open.
    // These flags keep it from being answered twice and tell later branches how far the run has
    // come.
    bool startedRun = false, reached = false, startMenuDone = false, utilityDone = false, yearsDone = false;
    LARGE_INTEGER runStart = {};
    HWND autoDlg = nullptr;
    // Ten minutes in milliseconds, for the menus and the run together.
    const DWORD deadline = ::GetTickCount() + 600000;
    // Stays 1 until the benchmark's message has been seen or the watched run has ended.
    int rc = 1;
    // The 20 ms wait is both the pause between passes and the test for the game's exit, which ends
    // the loop.
    while (::WaitForSingleObject(pi.hProcess, 20) == WAIT_TIMEOUT) {
        if (::GetTickCount() > deadline) {
            std::fprintf(stderr, "timed out\n");
            break;
        }
        // Once the watched run has started, only its dialog matters: the run counts as over when
        // button 1084 can be pressed again. Other windows are not looked at any more.
        if (autoDlg) {
            HWND start = ::GetDlgItem(autoDlg, 1084);
            if (start && ::IsWindowEnabled(start)) {
                const double s = Seconds(runStart);
                // For example, 24 months in 6 seconds print as 3 seconds per year.
                std::printf("watched %d months: %.3f s (%.3f s per year)\n", count, s, s * 12 / count);
                std::fflush(stdout);
                // The capture needs a living window, so it comes before the process is ended.
                if (shot) {
                    if (HWND main = FindMain(pi.dwProcessId))
                        ZoSaveWindowScreenshot(main, shot);
                }
                reached = true;
                rc = 0;
                autoDlg = nullptr;
                ::TerminateProcess(pi.hProcess, 0);
                break;
            }
            continue;
        }
        Found f;
        f.process = pi.dwProcessId;
        ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&f));
        // Windows are told apart by the control ids they contain. Some ids occur in more than one
        // dialog, so the order of the tests and the excluded ids matter: 1201 is in both the years
        // box and the automatic progress, and only the latter has 1084.
        for (HWND w : f.windows) {
            // A modal dialog disables its owner, so a disabled window is waiting for another one
            // to be answered.
            if (!::IsWindowEnabled(w))
                continue;
            // The value of the variable must begin with 2 for this listing of every window; any
            // value turns on the other messages.
            if (const char* v = std::getenv("ZO_DRIVER_VERBOSE"); v && v[0] == '2') {
                wchar_t cls[64] = {};
                ::GetClassNameW(w, cls, 64);
                std::fprintf(stderr, "window %s (%s)\n", Utf8(Text(w)).c_str(), Utf8(cls).c_str());
            }
            if (::GetDlgItem(w, 1161) && ::GetDlgItem(w, 1087)) {  // start menu, once
                // The benchmark goes on through the utility dialog, a watched game through the
                // scenario's file dialog.
                if (!startMenuDone)
                    Click(w, bench ? 1161 : 1087);
                startMenuDone = true;
            } else if (::GetDlgItem(w, 1222)) {  // utility, once
                if (!utilityDone)
                    Click(w, 1222);
                utilityDone = true;
            } else if (HWND name = ::GetDlgItem(w, 1148) ? ::GetDlgItem(w, 1148) : ::GetDlgItem(w, 1152)) {
                // The file dialog: its name box (an extended combo box
                // with an edit inside, or an edit).
                ::Sleep(300);
                // An extended combo box hands out its inner edit. A plain edit does not know the
                // message and returns 0, and then the name box itself is written to.
                if (HWND edit = reinterpret_cast<HWND>(::SendMessageW(name, CBEM_GETEDITCONTROL, 0, 0)))
                    name = edit;
                ::SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(scenario.c_str()));
                if (std::getenv("ZO_DRIVER_VERBOSE")) {
                    char back[512] = {};
                    ::SendMessageA(name, WM_GETTEXT, sizeof back, reinterpret_cast<LPARAM>(back));
                    std::fprintf(stderr, "name box holds %s\n", back);
                    wchar_t cls[64] = {};
                    ::GetClassNameW(name, cls, 64);
                    std::fprintf(stderr, "file name box %ld (%s): %s\n", static_cast<long>(::GetDlgCtrlID(name)),
                                 Utf8(cls).c_str(), Utf8(Text(name)).c_str());
                }
                Click(w, IDOK);
            } else if (::GetDlgItem(w, 1201) && ::GetDlgItem(w, 1208) && !::GetDlgItem(w, 1084)) {  // years
                ::SetDlgItemInt(w, 1201, static_cast<UINT>(count), FALSE);
                Click(w, IDOK);
                // From here on a message box counts as the benchmark's result; earlier ones are
                // just notices to close.
                yearsDone = true;
            } else if (::GetDlgItem(w, 1199)) {  // clan choice: watch
                Click(w, 1199);
            } else if (::GetDlgItem(w, 1084) && ::GetDlgItem(w, 1204)) {  // automatic progress
                if (startedRun)
                    continue;
                const int year = static_cast<int>(::GetDlgItemInt(w, 1201, nullptr, TRUE));
                const int month = static_cast<int>(::GetDlgItemInt(w, 1202, nullptr, TRUE));
                // Counts months from zero so that the year carries over: year 1560, month 11 and 3
                // more months give 18733, which is year 1561, month 2.
                const int index = year * 12 + (month - 1) + count;
                ::SetDlgItemInt(w, 1201, static_cast<UINT>(index / 12), TRUE);
                ::SetDlgItemInt(w, 1202, static_cast<UINT>(index % 12 + 1), TRUE);
                ::QueryPerformanceCounter(&runStart);
                // The clock is read just before the click, so the measured time covers the whole
                // run.
                Click(w, 1084);
                startedRun = true;
                autoDlg = w;
            } else if (::GetDlgItem(w, 2004) || ::GetDlgItem(w, 1137)) {  // opening text
                Click(w, IDOK);
            } else {
                wchar_t cls[64] = {};
                ::GetClassNameW(w, cls, 64);
                // #32770 is the window class Windows gives to standard dialogs.
                const bool dialog = lstrcmpW(cls, L"#32770") == 0;
                if (dialog && ::GetDlgItem(w, 2001) == nullptr && !::GetDlgItem(w, 1014)) {
                    // The game's message boxes paint their text themselves:
                    // a box with an OK button and no other known control.
                    std::wstring all;
                    ::EnumChildWindows(w, CollectStatics, reinterpret_cast<LPARAM>(&all));
                    // With neither static text nor an OK button the box is not taken for a message
                    // and is left alone in this pass.
                    if (all.empty() && !::GetDlgItem(w, IDOK))
                        continue;
                    std::printf("message: %s\n", Utf8(all).c_str());
                    std::fflush(stdout);
                    if (bench && yearsDone) {
                        // Captured before the click below, while the message is still on the
                        // screen.
                        if (shot) {
                            if (HWND main = FindMain(pi.dwProcessId))
                                ZoSaveWindowScreenshot(main, shot);
                        }
                        rc = 0;
                    }
                    // OK is preferred, then Yes, and Cancel is the last resort.
                    Click(w, ::GetDlgItem(w, IDOK) ? IDOK : ::GetDlgItem(w, IDYES) ? IDYES : IDCANCEL);
                } else if (!bench && !startedRun) {
                    // The main window with the game running: the command
                    // panel's automatic-progress button.
                    HWND panelButton = nullptr;
                    // The button sits in a panel, one level below the main window, so each direct
                    // child is asked for it. The click goes to the button's own parent, since that
                    // is the window handling its commands.
                    for (HWND c = ::GetWindow(w, GW_CHILD); c && !panelButton; c = ::GetWindow(c, GW_HWNDNEXT))
                        if (HWND b = ::GetDlgItem(c, 1200))
                            if (::IsWindowVisible(b) && ::IsWindowEnabled(b))
                                panelButton = b;
                    if (panelButton)
                        ::PostMessageW(::GetParent(panelButton), WM_COMMAND, MAKEWPARAM(1200, BN_CLICKED),
                                       reinterpret_cast<LPARAM>(panelButton));
                }
            }
            ::Sleep(50);
        }
    }
    // Returns at once if the game has exited; after the timeout it grants ten more seconds.
    if (!reached && bench)
        ::WaitForSingleObject(pi.hProcess, 10000);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return rc;
}
