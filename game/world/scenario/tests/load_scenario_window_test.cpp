// The whole load with its windows: the file dialog (cancelled, or given a
// path) and the opening text in the long-text window.
#include "ScenarioErrors.h"
#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring s_path;          // empty: cancel the file dialog
bool s_sawOpening = false;
bool s_typed = false;
int s_ticks = 0;

std::wstring Wide(const std::string& s)
{
    const int n = ::MultiByteToWideChar(932, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(932, 0, s.c_str(), -1, &w[0], n);
    w.resize(static_cast<size_t>(n - 1));
    return w;
}

void CALLBACK Drive(HWND, UINT, UINT_PTR, DWORD)
{
    ++s_ticks;
    if (HWND dlg = ::FindWindowW(nullptr, L"シナリオデータを選択してください")) {
        if (s_path.empty()) {
            ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        } else if (!s_typed) {
            // The file name box has the focus when the dialog opens: type
            // the path and Enter, as a user would.
            s_typed = true;
            ::SetForegroundWindow(dlg);
            std::vector<INPUT> keys;
            for (wchar_t c : s_path) {
                INPUT in = {};
                in.type = INPUT_KEYBOARD;
                in.ki.wScan = c;
                in.ki.dwFlags = KEYEVENTF_UNICODE;
                keys.push_back(in);
                in.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
                keys.push_back(in);
            }
            INPUT enter = {};
            enter.type = INPUT_KEYBOARD;
            enter.ki.wVk = VK_RETURN;
            keys.push_back(enter);
            enter.ki.dwFlags = KEYEVENTF_KEYUP;
            keys.push_back(enter);
            ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
        }
        return;
    }
    if (HWND opening = ::FindWindowW(nullptr, L"開幕の書")) {
        s_sawOpening = true;
        ::PostMessageW(opening, WM_COMMAND, IDOK, 0);
    }
    if (s_ticks > 300) {   // never hang the run: close whatever is in front
        if (HWND w = ::GetForegroundWindow())
            ::PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
    }
}

int RunLoad()
{
    s_ticks = 0;
    s_sawOpening = false;
    s_typed = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, Drive);
    CScenarioReader reader;
    const int code = reader.LoadScenario();
    ::KillTimer(nullptr, timer);
    return code;
}

TEST(LoadScenarioWindow, CancelledDialogReturnsOne)
{
    StartRecordingMessages();
    s_path.clear();
    EXPECT_EQ(RunLoad(), SE_CANCEL);
    EXPECT_TRUE(RecordedMessages().empty());
}

TEST(LoadScenarioWindow, ChosenFileLoadsAndShowsTheOpening)
{
    InstallTestMap();
    StartRecordingMessages();
    const std::string path =
        WriteTempFile("Title 開幕の書\nStartYear 1571\nOpening {\n\"はじまり\"\n}\n", "win.snr");
    s_path = Wide(path);
    for (wchar_t& c : s_path)
        if (c == L'/')
            c = L'\\';
    EXPECT_EQ(RunLoad(), 0) << LastMessage();
    EXPECT_EQ(g_startYear, 1571);
    EXPECT_TRUE(s_sawOpening);
}

}  // namespace
