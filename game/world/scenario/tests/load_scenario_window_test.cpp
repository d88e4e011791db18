// The whole load with its windows: the file dialog (cancelled, or given a
// path) and the opening text in the long-text window.
#include "ScenarioErrors.h"
#include "ScenarioFixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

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

// The file name box of the open dialog: a combo box in the newer dialogs,
// an edit box in the older ones.
HWND FileNameBox(HWND dlg)
{
    if (HWND combo = ::GetDlgItem(dlg, 0x47C))
        return combo;
    return ::GetDlgItem(dlg, 0x480);
}

void CALLBACK Drive(HWND, UINT, UINT_PTR, DWORD)
{
    ++s_ticks;
    const bool late = s_ticks > 300;   // never hang the run
    if (HWND dlg = ::FindWindowW(nullptr, L"シナリオデータを選択してください")) {
        if (s_path.empty() || late) {
            ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        } else if (!s_typed) {
            // Put the path in the file name box and press the OK button, as a
            // user would; done through the dialog's own controls, so it does
            // not depend on which window has the keyboard focus.
            if (HWND box = FileNameBox(dlg)) {
                s_typed = true;
                ::SetWindowTextW(box, s_path.c_str());
                ::PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(dlg, IDOK)));
            }
        }
        return;
    }
    if (HWND opening = ::FindWindowW(nullptr, L"開幕の書")) {
        s_sawOpening = true;
        ::PostMessageW(opening, WM_COMMAND, IDOK, 0);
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
