// The game's screens under Wine, driven by messages: automatic progress and
// benchmark, display settings and text view, start menu, clan selection,
// generals' deaths and appearances, generals list, command panel, clan list
// and information, music settings, and the media player with the system's
// graph. Each screen leaves a screenshot named after it.
#include "AutoProgressDlg.h"
#include "BenchmarkDlg.h"
#include "BgmSettingsDlg.h"
#include "ClanInfoDlg.h"
#include "ClanListDlg.h"
#include "ClanSelectDlg.h"
#include "CommandPanelDlg.h"
#include "CtrlDulMap.h"
#include "DisplaySettingsDlg.h"
#include "GameFlow.h"
#include "GameUiRecorder.h"
#include "GeneralEventDlg.h"
#include "GeneralListDlg.h"
#include "ImageList.h"
#include "MediaPlayer.h"
#include "PanelRules.h"
#include "PictureStore.h"
#include "ScenarioTables.h"
#include "ShellDlgUtil.h"
#include "ShellGlobals.h"
#include "StartMenuDlg.h"
#include "TextViewDlg.h"
#include "WinText.h"
#include "WindowTestHelpers.h"
#include "fake_progress_host.h"
#include "map_sample.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using ZoTest::RunModalBox;

// Invalidates the box with its children and paints them at once, so the picture does not show a
// state from before the last change. The picture is cut from the screen by the window's rectangle,
// frame included, so the box has to be in front or whatever covers it would land in the file.
void Shoot(HWND box, const char* file)
{
    ZoTest::BringToFront(box);
    ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ZoTest::FlushPaint();
    RECT r;
    ::GetWindowRect(box, &r);
    EXPECT_TRUE(ZoTest::SaveScreenPng(r, file)) << file;
}

// Sends the command a button would send, without touching the button. The handler has finished
// when this returns, a disabled or hidden button is no obstacle, and a check box does not toggle:
// a test that needs a new check state sets it with CheckDlgButton first.
void Click(HWND box, int id)
{
    ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, id)));
}

// Reads at most 511 bytes. The buffer starts zeroed, so an empty or missing control gives an empty
// string.
CString Text(HWND box, int id)
{
    char text[512] = {};
    ::GetDlgItemTextA(box, id, text, sizeof text);
    return text;
}

void SelectRow(HWND list, int row)
{
    LVITEMA lv = {};
    // Only the bits named in the mask change; without it the new state would be ignored.
    lv.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    lv.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&lv));
}

// Plays a notification from the list to its dialog and waits for the handler. It carries no row
// (iItem is -1), so tests of a click call SelectRow first and the row comes from the list's
// selection; subItem carries the column for header clicks.
void NotifyList(HWND box, int id, UINT code, int subItem = 0)
{
    NMLISTVIEW nm = {};
    nm.hdr.hwndFrom = ::GetDlgItem(box, id);
    nm.hdr.idFrom = static_cast<UINT_PTR>(id);
    nm.hdr.code = code;
    nm.iItem = -1;
    nm.iSubItem = subItem;
    ::SendMessageA(box, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&nm));
}

int Rows(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

// The sample world with heads, generals, yields and texts.
class ScreensTest : public ::testing::Test {
protected:
    // Builds a world whose numbers the tests count on. General n is named 武将n and is meant to sit
    // at index n, which needs g_bushouCount to be 0 after BuildMapSample: the second loop names by
    // b but stores by the count.
    void SetUp() override
    {
        MapSampleSetup setup;
        setup.castles = 240;
        setup.clans = 14;
        BuildMapSample(setup);
        // The run tests start from phase 1 of May 1560: "next month" is 1560/6, and a target of
        // the current month has to be refused.
        g_year = 1560;
        g_month = 5;
        g_phase = 1;
        g_heiUnit = 10;
        g_scenarioMessages.RemoveAll();
        g_scenarioMessages.Add("尾張の戦国大名。");
        // Clan 0 gets the scenario text at index 0. The clan selection then asks with that text,
        // and the clan information enables its commentary button.
        g_daimyouInit[0].messageIndex = 0;
        for (int i = 0; i < g_shiroCount; ++i)
            g_shiro[i].kokudaka = 20000 + 137 * i;
        // Clan 3 is a vassal of clan 0, so the generals list of clan 0 can take in clan 3's people
        // when asked for vassals.
        g_daimyou[3].type = DAIMYOU_SHINJUU;
        g_daimyou[3].shuka = 0;
        g_daimyou[13].toushu = -1;  // destroyed
        // One head for each living clan 0 to 12, at castle d * 10 (at most 120 of the 240). Valour
        // 50 + d and funds 1000 * (d + 1) rise with the clan number, so a sort with the largest
        // first has a known answer: clan 12 leads by funds with 13000.
        for (int d = 0; d < 13; ++d) {
            const int b = g_bushouCount++;
            CBushou& g = g_bushou[b];
            g = CBushou();
            std::snprintf(g.name, sizeof g.name, "武将%d", b);
            g.daimyou = static_cast<short>(d);
            g.shiro = static_cast<short>(d * 10);
            g.birthYear = static_cast<short>(1520 + d);
            g.kibahei = 30;
            g.ashigaruhei = 100;
            g.buyuu = static_cast<BYTE>(50 + d);
            g_daimyou[d].toushu = b;
            g_daimyou[d].shikin = 1000 * (d + 1);
        }
        // Seven more generals, all at castle 0: 13 to 16 serve clan 0, 17 to 19 clan 3, and 18 is
        // a guest. Clan 0's list thus has 6 rows (0, 13 to 16 and the guest 18), and 9 with
        // vassals (adding 3, 17 and 19).
        for (int b = 13; b < 20; ++b) {
            CBushou& g = g_bushou[g_bushouCount++];
            g = CBushou();
            std::snprintf(g.name, sizeof g.name, "武将%d", b);
            g.daimyou = b < 17 ? 0 : 3;
            g.shiro = 0;
            g.birthYear = static_cast<short>(1530 + b);
            g.status = b == 18 ? BUSHOU_GUEST : BUSHOU_NORMAL;
        }
        ui.Reset();
        // From here on the game's notices and questions go to the recorder, which belongs to this
        // fixture; TearDown has to put the old one back before the fixture is gone.
        previous = SetGameUi(&ui);
    }
    void TearDown() override
    {
        SetGameUi(previous);
        // Cleared in case a test gave up in the middle of a run, so that the next one does not
        // start with a run or a stop request pending.
        g_autoRunning = 0;
        g_autoStopRequest = 0;
        g_gameOver = 0;
        g_scenarioMessages.RemoveAll();
        // Goes with the emptied message list: clan 0 would otherwise still point at a text that is
        // no longer there.
        g_daimyouInit[0].messageIndex = -1;
    }
    CGameUiRecorder ui;
    IGameUi* previous = nullptr;
};

using FakeHost = FakeProgressHost;

// The icons the main dialog lends a screen's list: alive after the screen.
struct LentIcons {
    LentIcons()
    {
        handle = ImageList_Create(16, 16, ILC_COLOR24, 2, 2);
        // Sets the count without drawing anything. The tests only compare the handle and the
        // count, so the images' content does not matter.
        ImageList_SetImageCount(handle, 2);
        list.Attach(handle);
    }
    ~LentIcons()
    {
        // Takes the handle back from the wrapper before destroying it, so that the wrapper's own
        // destructor cannot destroy it a second time.
        list.Detach();
        ImageList_Destroy(handle);
    }
    HIMAGELIST handle = nullptr;
    CImageList list;
};

TEST_F(ScreensTest, AutoProgressRefusesAndCloses)
{
    FakeHost host;
    LentIcons icons;
    CAutoProgressDlg dlg;
    dlg.m_pMainDlg = &host;
    dlg.m_pImageList = &icons.list;
    // The key fits the way the box should end: VK_RETURN or VK_ESCAPE where that key closes it,
    // VK_SHIFT, which closes nothing, where the driver ends the box itself.
    const int result = RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT, [&](HWND box, HWND) {
        EXPECT_EQ(1, host.showRanking);
        // 14 clans less the destroyed clan 13.
        EXPECT_EQ(13, Rows(::GetDlgItem(box, CAutoProgressDlg::IDC_LIST)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CAutoProgressDlg::IDC_STOP)));
        // Refused targets: the current month and year 0.
        Click(box, CAutoProgressDlg::IDC_START);
        ::SetDlgItemTextA(box, CAutoProgressDlg::IDC_YEAR, "0");
        Click(box, CAutoProgressDlg::IDC_START);
        // The first Start used the fields as the dialog filled them, the second the year 0.
        // Comparing the whole list also shows that each click gave exactly one notice.
        EXPECT_EQ((std::vector<std::string>{"現在よりも後の年月を入力してください", "0年は指定できません"}),
                  ui.Texts(CGameUiRecorder::kNotice));
        EXPECT_EQ(0, g_autoRunning);
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, IDCANCEL)));
    });
    // 2 is IDCANCEL.
    EXPECT_EQ(2, result);
    // The host's ranking flag was 1 while the dialog was open and has to be back at 0 once it
    // closed.
    EXPECT_EQ(0, host.showRanking);
    // Closing the screen must leave the lent list alive; a destroyed one would no longer report
    // its two images.
    EXPECT_EQ(2, ImageList_GetImageCount(icons.handle));
}

// Modeless, so that the test pumps the run's timer itself.
TEST_F(ScreensTest, AutoProgressRunsToTheTargetAndStops)
{
    FakeHost host;
    CAutoProgressDlg dlg;
    dlg.m_pMainDlg = &host;
    ASSERT_TRUE(dlg.Create(CAutoProgressDlg::IDD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    const HWND box = dlg.m_hWnd;
    // Pumps until the run ends by itself, for 300 rounds at most, so that a run that never stops
    // fails the following check and does not hang the test.
    auto pumpWhileRunning = [] {
        for (int i = 0; i < 300 && g_autoRunning; ++i)
            ZoTest::Pump(5);
    };
    // A run to next month: ends in its phase 1 and goes back to idle.
    ::SetDlgItemTextA(box, CAutoProgressDlg::IDC_YEAR, "1560");
    ::SetDlgItemTextA(box, CAutoProgressDlg::IDC_MONTH, "6");
    Click(box, CAutoProgressDlg::IDC_START);
    // Start has already switched the controls when Click returns: Stop is the way out of a run,
    // and Cancel is disabled until it is over.
    EXPECT_EQ(1, g_autoRunning);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, CAutoProgressDlg::IDC_STOP)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, IDCANCEL)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CAutoProgressDlg::IDC_HINT)));
    pumpWhileRunning();
    EXPECT_EQ(0, g_autoRunning);
    EXPECT_EQ(6, g_month);
    EXPECT_EQ(1, g_phase);
    // From phase 1 of month 5 to phase 1 of month 6 the host has recorded six entries.
    EXPECT_EQ(6, static_cast<int>(host.ended.size()));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, IDCANCEL)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, CAutoProgressDlg::IDC_START)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CAutoProgressDlg::IDC_STOP)));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CAutoProgressDlg::IDC_HINT)));
    // Sorting by castles through the header shows in the combo.
    NotifyList(box, CAutoProgressDlg::IDC_LIST, LVN_COLUMNCLICK, 1);
    // A click on header column 1 selects entry 0 of the sort combo, so the two numberings are not
    // the same.
    EXPECT_EQ(0, static_cast<int>(::SendMessageA(::GetDlgItem(box, CAutoProgressDlg::IDC_SORT), CB_GETCURSEL, 0, 0)));
    // A stop during a run: the next tick only ends it.
    ::SetDlgItemTextA(box, CAutoProgressDlg::IDC_MONTH, "12");
    Click(box, CAutoProgressDlg::IDC_START);
    Click(box, CAutoProgressDlg::IDC_STOP);
    // Stop does not end the run on the spot; a timer tick has to be pumped before g_autoRunning
    // falls to 0.
    pumpWhileRunning();
    EXPECT_EQ(0, g_autoRunning);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, CAutoProgressDlg::IDC_START)));
    // Still June although the target was December: the tick that saw the stop did not move the
    // game on.
    EXPECT_EQ(6, g_month);
    Shoot(box, "auto_progress.png");
    dlg.DestroyWindow();
}

TEST_F(ScreensTest, BenchmarkRefusesYearsBelowOne)
{
    // The first two are refused, the last two accepted; 1001 shows that a large number is not
    // refused either.
    for (const char* years : {"0", "-1", "5", "1001"}) {
        ui.Reset();
        CBenchmarkDlg dlg;
        // Esc matters only for the refused years: the box is then still open and ends with
        // IDCANCEL. For the accepted ones OK has already ended it, and the result is IDOK.
        const int result = RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
            // A fresh dialog offers 3 years.
            EXPECT_STREQ("3", Text(box, CBenchmarkDlg::IDC_YEARS));
            ::SetDlgItemTextA(box, CBenchmarkDlg::IDC_YEARS, years);
            Click(box, IDOK);
            if (std::string(years) == "5")
                Shoot(box, "benchmark.png");
        });
        // Judged by the first character, which is enough for these four strings: "0" and "-1" are
        // refused, "5" and "1001" are not. A new case with a leading zero would be misjudged.
        const bool accepted = years[0] != '0' && years[0] != '-';
        EXPECT_EQ(accepted ? IDOK : IDCANCEL, result) << years;
        EXPECT_EQ(accepted ? 0u : 1u, ui.Texts(CGameUiRecorder::kNotice).size()) << years;
        if (accepted) {
            EXPECT_EQ(std::atoi(years), dlg.m_Years);
        }
    }
    // The same rule asked directly: for a refused number the function gives back the text of the
    // notice.
    EXPECT_EQ("実行する年数は1以上で入力してください", std::string(CheckBenchmarkYears(0)));
}

TEST_F(ScreensTest, DisplaySettingsAndTextView)
{
    CDisplaySettingsDlg settings;
    // Set before the dialog opens, to see the member reach its check box; the province box goes
    // the other way, from the check to the member through OK.
    settings.m_CloudNational = TRUE;
    int result = RunModalBox([&] { return static_cast<int>(settings.DoModal()); }, VK_RETURN, [&](HWND box, HWND) {
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(box, CDisplaySettingsDlg::IDC_CLOUD_NATIONAL));
        ::CheckDlgButton(box, CDisplaySettingsDlg::IDC_CLOUD_PROVINCE, BST_CHECKED);
        Shoot(box, "display_settings.png");
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(settings.m_CloudProvince);
    // The same check ended with Esc: the change must not reach the member.
    CDisplaySettingsDlg cancelled;
    result = RunModalBox([&] { return static_cast<int>(cancelled.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
        ::CheckDlgButton(box, CDisplaySettingsDlg::IDC_CLOUD_PROVINCE, BST_CHECKED);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_FALSE(cancelled.m_CloudProvince);

    CTextViewDlg view;
    for (int i = 0; i < 60; ++i)
        view.m_Text += "描画の診断行\n";
    result = RunModalBox([&] { return static_cast<int>(view.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
        HWND edit = ::GetDlgItem(box, CTextViewDlg::IDC_TEXT);
        EXPECT_TRUE(::GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
        EXPECT_TRUE(::GetWindowLongA(edit, GWL_STYLE) & WS_VSCROLL);
        // 60 lines that each end with a newline make 61 lines in the edit, the last one empty.
        EXPECT_EQ(61, static_cast<int>(::SendMessageA(edit, EM_GETLINECOUNT, 0, 0)));
        ::SendMessageA(edit, WM_CHAR, 'x', 0);
        // The edit is read-only, so the typed character must have been dropped.
        EXPECT_EQ(-1, Text(box, CTextViewDlg::IDC_TEXT).Find('x'));
        Shoot(box, "text_view.png");
    });
    EXPECT_EQ(IDCANCEL, result);
}

// The start menu with its reader, utility and help replaced.
class TestStartMenu : public CStartMenuDlg {
public:
    // Stands for reading the scenario when a new game is chosen. True lets the menu close with its
    // result; false has to keep it open.
    bool ReadScenario() override
    {
        ++reads;
        return readOk;
    }
    // True means the utility was left by asking for the benchmark, which ends the menu with
    // BENCHMARK; false returns to the menu.
    bool RunUtility() override { return benchmark; }
    void OpenHelp() override { ++helps; }
    int reads = 0;
    int helps = 0;
    bool readOk = true;
    bool benchmark = false;
};

SIZE ClientOf(HWND box)
{
    RECT r;
    ::GetClientRect(box, &r);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return SIZE{r.right, r.bottom};
}

TEST_F(ScreensTest, StartMenuSizesAndResults)
{
    // A title picture in a picture folder beside the program.
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // GetTempPath ends its path with a backslash, so the folder name can follow directly.
    const std::string folder = std::string(temp) + "zo_start_menu\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA((folder + "picture").c_str(), nullptr);
    // The sample content's title when it was built, else a made-up one.
    const std::string title = folder + "picture\\title.jpg";
    // The path is relative to the working directory. FALSE lets the copy replace a title left by
    // an earlier run; any failure leads to the made-up picture.
    const bool sampleTitle = ::CopyFileA("..\\..\\bin\\picture\\title.jpg", title.c_str(), FALSE) != FALSE;
    if (!sampleTitle) {
        std::vector<unsigned char> pixels(760 * 480 * 3);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 760; ++x) {
                // Three bytes a pixel, row after row: pixel x 2, y 1 starts at (760 + 2) * 3 =
                // 2286. The shades stay within a byte, at most 40 + 119 = 159 and 30 + 94 = 124.
                unsigned char* p = &pixels[(static_cast<size_t>(y) * 760 + x) * 3];
                p[0] = static_cast<unsigned char>(40 + y / 4);
                p[1] = static_cast<unsigned char>(30 + x / 8);
                p[2] = 60;
            }
        ASSERT_TRUE(stbi_write_jpg(title.c_str(), 760, 480, 3, pixels.data(), 90));
    }
    // The picture folder is derived from the program folder, so both are put back at the end:
    // first the variable, then SetPictureFolder again.
    const CString savedFolder = g_programFolder;
    g_programFolder = folder.c_str();
    ASSERT_TRUE(g_pictureStore.SetPictureFolder());

    struct Case {
        int button;
        bool readOk, benchmark;
        int result;
    } cases[] = {
        {CStartMenuDlg::IDC_NEW, true, false, CStartMenuDlg::NEW_GAME},
        {CStartMenuDlg::IDC_LOAD, true, false, CStartMenuDlg::LOAD},
        {CStartMenuDlg::IDC_QUIT, true, false, CStartMenuDlg::QUIT},
        {CStartMenuDlg::IDC_UTILITY, true, true, CStartMenuDlg::BENCHMARK},
    };
    // The extra checks run in the first case only. That case has benchmark false, which the
    // utility click needs in order to leave the menu open.
    bool shot = false;
    for (const Case& c : cases) {
        TestStartMenu menu;
        menu.readOk = c.readOk;
        menu.benchmark = c.benchmark;
        const int result = RunModalBox([&] { return static_cast<int>(menu.DoModal()); }, VK_SHIFT, [&](HWND box, HWND) {
            const SIZE client = ClientOf(box);
            ASSERT_GT(menu.m_Title.GetWidth(), 0);
            // In each direction the client is the larger of the picture and the plain size, so a
            // small title cannot cut off buttons.
            EXPECT_EQ(std::max<int>(menu.m_Title.GetWidth(), CStartMenuDlg::PLAIN_WIDTH), client.cx);
            EXPECT_EQ(std::max<int>(menu.m_Title.GetHeight(), CStartMenuDlg::PLAIN_HEIGHT), client.cy);
            if (!shot) {
                shot = true;
                // The sample title holds every button: the client is the
                // picture, with no strip beside or below it.
                if (sampleTitle) {
                    EXPECT_EQ(menu.m_Title.GetWidth(), client.cx);
                    EXPECT_EQ(menu.m_Title.GetHeight(), client.cy);
                    // The button's rectangle comes in screen coordinates and is mapped to the
                    // client as two points, since the picture starts at the client's corner.
                    for (int id : {static_cast<int>(CStartMenuDlg::IDC_HELP_BUTTON),
                                   static_cast<int>(CStartMenuDlg::IDC_UTILITY)}) {
                        RECT r;
                        ::GetWindowRect(::GetDlgItem(box, id), &r);
                        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
                        EXPECT_LE(r.right, menu.m_Title.GetWidth()) << id;
                        EXPECT_LE(r.bottom, menu.m_Title.GetHeight()) << id;
                    }
                }
                Shoot(box, "start_menu.png");
                // A failed read and a utility closed without the benchmark
                // leave the menu open; Help reaches the help.
                menu.readOk = false;
                Click(box, CStartMenuDlg::IDC_NEW);
                Click(box, CStartMenuDlg::IDC_UTILITY);
                Click(box, CStartMenuDlg::IDC_HELP_BUTTON);
                EXPECT_TRUE(::IsWindow(box));
                EXPECT_EQ(1, menu.helps);
                // The New command posted below must succeed this time, or the menu would stay
                // open.
                menu.readOk = true;
            }
            ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        // Every choice ends the box with IDOK, even Quit; which one it was is told by m_Result
        // alone.
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(c.result, menu.m_Result);
    }

    // Without the picture: a plain client holding every button.
    ::DeleteFileA(title.c_str());
    // A new menu object, so that its title is looked up again after the file was deleted.
    TestStartMenu plain;
    RunModalBox([&] { return static_cast<int>(plain.DoModal()); }, VK_SHIFT, [&](HWND box, HWND) {
        const SIZE client = ClientOf(box);
        RECT help;
        ::GetWindowRect(::GetDlgItem(box, CStartMenuDlg::IDC_HELP_BUTTON), &help);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&help), 2);
        EXPECT_LE(help.right, client.cx);
        EXPECT_LE(help.bottom, client.cy);
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(CStartMenuDlg::IDC_QUIT, BN_CLICKED), 0);
    });
    ::RemoveDirectoryA((folder + "picture").c_str());
    ::RemoveDirectoryA(folder.c_str());
    g_programFolder = savedFolder;
    g_pictureStore.SetPictureFolder();
}

// The clan selection with the message window replaced by a recorder.
class TestClanSelect : public CClanSelectDlg {
public:
    // Keeps the caption, heading and text it was given and answers Yes, so that the choice goes
    // through without a second window.
    bool ConfirmWithText(const CString& caption, const CString& heading, const CString& text) override
    {
        asked = {static_cast<LPCSTR>(caption), static_cast<LPCSTR>(heading), static_cast<LPCSTR>(text)};
        return true;
    }
    std::vector<std::string> asked;
};

TEST_F(ScreensTest, ClanSelectionFillsTheListAndChooses)
{
    // No text: the Yes/No box; Yes ends with the clan.
    ui.PushAnswer(IDNO);
    // Answers are used in the order they were pushed: the first question gets No, the second Yes.
    ui.PushAnswer(IDYES);
    g_daimyouInit[2].code = DAIMYOU_CODE_NOT_PLAYABLE;
    CClanSelectDlg dlg;
    int result = RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT, [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CClanSelectDlg::IDC_LIST);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CClanSelectDlg::IDC_HINT)));
        // Stands for a click on province 1: the map leaves the province in this member and tells
        // the dialog by a command with its own ID.
        dlg.m_Map.m_ClickedKuni = 1;
        ::SendMessageA(box, WM_COMMAND, CNationalMapWnd::ID, reinterpret_cast<LPARAM>(dlg.m_Map.m_hWnd));
        ASSERT_GT(Rows(list), 0);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CClanSelectDlg::IDC_HINT)));
        // The three columns keep their widths and show without a horizontal
        // scroll bar; the list and the buttons stay inside the dialog.
        int columns = 0;
        for (int c = 0; c < 3; ++c)
            columns += static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
        // 245 pixels in all, which the list's client width has to hold for the scroll bar to be
        // unnecessary.
        EXPECT_EQ(90 + 45 + 110, columns);
        RECT inner, boxClient;
        ::GetClientRect(list, &inner);
        EXPECT_GE(inner.right, columns);
        EXPECT_FALSE(::GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL);
        ::GetClientRect(box, &boxClient);
        for (int id : {static_cast<int>(CClanSelectDlg::IDC_LIST), static_cast<int>(IDCANCEL),
                       static_cast<int>(CClanSelectDlg::IDC_SPECTATOR)}) {
            RECT r;
            ::GetWindowRect(::GetDlgItem(box, id), &r);
            ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_LE(r.right, boxClient.right) << id;
        }
        Shoot(box, "clan_select.png");
        // Refused with a notice before any question is asked, so neither of the two prepared
        // answers is used up.
        dlg.PickClan(2);  // not playable
        // Row 0 must have a name before it is clicked; an empty first cell turns into -1 and stops
        // the driver at the next line.
        const int first = static_cast<int>(ZoTest::ListText(list, 0, 0) == "" ? -1 : 0);
        ASSERT_EQ(0, first);
        LVITEMA item = {};
        // The row's item data is the clan number. It is read here because the clan in row 0
        // depends on the sample map.
        item.mask = LVIF_PARAM;
        ::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        const int clan = static_cast<int>(item.lParam);
        SelectRow(list, 0);
        NotifyList(box, CClanSelectDlg::IDC_LIST, NM_CLICK);  // answered No: stays
        EXPECT_TRUE(::IsWindow(box));
        NotifyList(box, CClanSelectDlg::IDC_LIST, NM_CLICK);  // Yes
        // The choice is stored as soon as the question is answered, before DoModal returns.
        EXPECT_EQ(clan, dlg.m_Chosen);
    });
    EXPECT_EQ(IDOK, result);
    const std::vector<std::string> notices = ui.Texts(CGameUiRecorder::kNotice);
    // One notice, from the clan that cannot be played, and two questions, one for each click. The
    // clan in row 0 must therefore have no scenario text, or it would have asked through the
    // message window.
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("プレイヤーはこの大名家を担当することはできません", notices[0]);
    ASSERT_EQ(2u, ui.Texts(CGameUiRecorder::kYesNo).size());
    EXPECT_EQ(0u, ui.Texts(CGameUiRecorder::kYesNo)[0].find("プレイヤーは"));

    // A clan with a scenario text asks through the message window.
    TestClanSelect texted;
    result = RunModalBox([&] { return static_cast<int>(texted.DoModal()); }, VK_SHIFT,
                         [&](HWND, HWND) { texted.PickClan(0); });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, texted.m_Chosen);
    EXPECT_EQ((std::vector<std::string>{"プレイヤー担当大名家確認", "大名0家を担当します", "尾張の戦国大名。"}),
              texted.asked);

    CClanSelectDlg watch;
    result = RunModalBox([&] { return static_cast<int>(watch.DoModal()); }, VK_SHIFT, [&](HWND box, HWND) {
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(CClanSelectDlg::IDC_SPECTATOR, BN_CLICKED), 0);
    });
    EXPECT_EQ(IDOK, result);
    // Watching also ends with IDOK; -1 tells it from a chosen clan, so a caller has to look at
    // both.
    EXPECT_EQ(-1, watch.m_Chosen);
    CClanSelectDlg cancel;
    EXPECT_EQ(IDCANCEL, RunModalBox([&] { return static_cast<int>(cancel.DoModal()); }, VK_ESCAPE));
}

// A click on a castle's square picks the castle's province, also where the
// square stands over the border of the next province (castles close to a
// border do at the map's small scale).
TEST_F(ScreensTest, ClanSelectionClickOnACastleSquarePicksItsProvince)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // The first castle of province 1, searched for because the sample decides which castle lies
    // where.
    int castle = 0;
    while (castle < g_shiroCount && g_shiroInit[castle].kuni != 1)
        ++castle;
    ASSERT_LT(castle, g_shiroCount);
    // The castle moved two map pixels over its province's left border.
    int x = g_shiroInit[castle].x / 128;
    const int y = g_shiroInit[castle].y / 128;
    // Walks left along the castle's row to the first pixel outside province 1. With the castle at
    // pixel 40 and the province starting at 38, x stops at 37 and the castle goes to 36, two
    // pixels beyond the edge and stored as 36 * 128 = 4608.
    while (x > 0 && map.DetectKuni(CPoint(x, y)) == 1)
        --x;
    // The pixel under the moved castle must belong to province 0; otherwise a click decided by the
    // pixel alone could still give 1 and the test would show nothing.
    ASSERT_EQ(0, map.DetectKuni(CPoint(x - 1, y)));
    g_shiroInit[castle].x = (x - 1) * 128;
    CClanSelectDlg dlg;
    RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
        ::UpdateWindow(dlg.m_Map.m_hWnd);
        const POINT c = dlg.m_Map.ShiroCenter(castle);
        // ShiroCenter counts from the map's frame while mouse messages count from the window's
        // client corner, so the frame's offset is added.
        const LPARAM at = MAKELPARAM(c.x + dlg.m_Map.m_FrameRect.left, c.y + dlg.m_Map.m_FrameRect.top);
        ::SendMessageA(dlg.m_Map.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(dlg.m_Map.m_hWnd, WM_LBUTTONUP, 0, at);
        // The pixel under the mouse belongs to province 0, so a 1 can only come from the castle's
        // square.
        EXPECT_EQ(1, dlg.m_Map.m_ClickedKuni);
        EXPECT_GT(Rows(::GetDlgItem(box, CClanSelectDlg::IDC_LIST)), 0);
    });
}

TEST_F(ScreensTest, GeneralEventShowsBothTexts)
{
    CGeneralEventDlg dlg;
    dlg.m_Deaths = "武将3が病死しました";
    dlg.m_Appearances = "なし";
    const int result = RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN, [&](HWND box, HWND) {
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CGeneralEventDlg::IDC_APPEAR_TEXT)));
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CGeneralEventDlg::IDC_DEATH_TEXT)));
        // With a death text given, this control has to stay hidden.
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CGeneralEventDlg::IDC_DEATH_PLACE)));
        Shoot(box, "general_event.png");
    });
    EXPECT_EQ(IDOK, result);
}

// The generals list with the message window replaced by a recorder.
class TestGeneralList : public CGeneralListDlg {
public:
    // Records the general and his text in step: entry n of both lists belongs to the same call.
    void OpenBushouText(int bushou, const CString& text) override
    {
        opened.push_back(bushou);
        texts.push_back(static_cast<LPCSTR>(text));
    }
    std::vector<int> opened;
    std::vector<std::string> texts;
};

TEST_F(ScreensTest, GeneralListCheckBoxSortAndEnter)
{
    g_scenarioMessages.Add("武勇に優れる");
    // The text just added has index 1, after the clan text from SetUp. General 0 reaches it
    // through his bushouNo, which names entry 0 of the initial table.
    g_bushouInit[0].messageIndex = 1;
    g_bushou[0].bushouNo = 0;
    g_bushou[13].bushouNo = -1;  // made by the game
    LentIcons icons;
    TestGeneralList dlg;
    dlg.m_Daimyou = 0;
    dlg.m_pImageList = &icons.list;
    const int result = RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
        HWND list = ::GetDlgItem(box, CGeneralListDlg::IDC_LIST);
        EXPECT_EQ(6, Rows(list));  // head, four retainers, the vassal's guest
        ::CheckDlgButton(box, CGeneralListDlg::IDC_WITH_VASSALS, BST_CHECKED);
        // Click does not toggle the box, so the check was set first; the command then makes the
        // dialog read it and refill the list.
        Click(box, CGeneralListDlg::IDC_WITH_VASSALS);
        EXPECT_EQ(9, Rows(list));  // and the vassal's head and retainers
        NotifyList(box, CGeneralListDlg::IDC_LIST, LVN_COLUMNCLICK, 9);  // 武: the largest first
        // Valour 53 stands before 50: the vassal's head sorts ahead of the clan's own. General 0
        // is thereby in row 1, which the Enter check selects.
        EXPECT_EQ(CString("武将3"), ZoTest::ListText(list, 0, 0));
        EXPECT_EQ(CString("武将0"), ZoTest::ListText(list, 1, 0));
        Shoot(box, "general_list.png");
        // Enter on the list opens the selected general's text and never
        // closes the dialog.
        SelectRow(list, 1);
        ::SetFocus(list);
        // Handed straight to PreTranslateMessage, where the dialog catches Enter. TRUE means the
        // key was used up and goes no further, so it cannot press a default button.
        MSG msg = {list, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
        EXPECT_TRUE(::IsWindow(box));
        // A click on a general the game made opens nothing.
        for (int row = 0; row < Rows(list); ++row)
            if (ZoTest::ListText(list, row, 0) == "武将13")
                SelectRow(list, row);
        NotifyList(box, CGeneralListDlg::IDC_LIST, NM_CLICK);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(2, ImageList_GetImageCount(icons.handle));
    // A single entry: Enter opened general 0, and the click on general 13 added nothing.
    EXPECT_EQ(std::vector<int>{0}, dlg.opened);
    EXPECT_EQ(std::vector<std::string>{"武勇に優れる"}, dlg.texts);
    // TearDown empties the messages but does not touch this table, so the index is taken back
    // here.
    g_bushouInit[0].messageIndex = -1;
}

// The command panel shown under a top-level parent that records its traffic.
bool ShowPanel(ZoTest::CTestParent& parent, CCommandPanelDlg& panel)
{
    // The parent comes first because the panel is created as its child. False when either window
    // could not be made; callers assert on it before using the panel.
    if (!parent.CreateTop("panel", 300, 820) || !panel.Create(CCommandPanelDlg::IDD, &parent))
        return false;
    panel.ShowWindow(SW_SHOW);
    parent.ShowWindow(SW_SHOW);
    return true;
}

TEST_F(ScreensTest, CommandPanelForwardsAndMovesTheFocus)
{
    ZoTest::CTestParent parent;
    CCommandPanelDlg panel;
    ASSERT_TRUE(ShowPanel(parent, panel));
    panel.ApplyWords();
    panel.ShowKuniInfo(3);
    std::vector<GameClanRow> rows;
    // Twelve rows, two more than the panel keeps: StoreListedClans stores the first ten, so the
    // last stored entry, 9, is clan 9.
    for (int d = 0; d < 12; ++d)
        rows.push_back(GameClanRow{d, g_daimyou[d].name, d < 10 ? d : 10, "10万0000石"});
    panel.ShowRanking(rows);
    panel.StoreListedClans();
    EXPECT_EQ(10, g_colorCodedDaimyouCount);
    EXPECT_EQ(9, g_colorCodedDaimyou[9]);

    // Every button goes to the parent.
    for (int id : {1008, 1010, 1011, 1012, 1013, 1014, 1142, 1175, 1176, 1177, 1178, 1179, 1180, 1181, 1200, 1219,
                   1233, 1060, 1061, 1062, 1063, 1064}) {
        // Emptied for each button, so that exactly one command per click is proved, with the
        // button's ID in the low word.
        parent.commands.clear();
        Click(panel.m_hWnd, id);
        ASSERT_EQ(1u, parent.commands.size()) << id;
        EXPECT_EQ(static_cast<UINT>(id), parent.commands[0].first & 0xFFFF);
    }
    // The list's notifications too.
    parent.notes.clear();
    int notified = 0;
    // Counts only what comes from the clan list, since other controls may notify the parent as
    // well.
    parent.onNotify = [&](const NMHDR* hdr) {
        if (hdr->idFrom == CCommandPanelDlg::IDC_CLAN_LIST)
            ++notified;
    };
    NotifyList(panel.m_hWnd, CCommandPanelDlg::IDC_CLAN_LIST, NM_CLICK);
    EXPECT_EQ(1, notified);
    // Enter and Esc do not close the panel.
    panel.SendMessage(WM_COMMAND, IDOK, 0);
    // A dialog's default handling of OK and Cancel would end it, which hides a modeless dialog; so
    // the check is for a visible window.
    panel.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindowVisible(panel.m_hWnd));

    // Arrow keys over the grid.
    auto press = [&](UINT key) {
        // Offers the key to the panel as a message for the window that has the focus. The result
        // tells whether the panel used it; nothing is dispatched afterwards.
        MSG msg = {::GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
        return panel.PreTranslateMessage(&msg);
    };
    ::SetForegroundWindow(parent.m_hWnd);
    // Cells are given as column, then row: column 0, row 1 is button 1175. The parent was brought
    // to the foreground first, because the checks read the real keyboard focus.
    panel.SetFocusCell(0, 1);
    ASSERT_EQ(::GetDlgItem(panel.m_hWnd, 1175), ::GetFocus());
    // Disabled before the moves, to see that the arrows settle on enabled buttons only: Right from
    // 1176 gives 1062.
    panel.GetDlgItem(1064)->EnableWindow(FALSE);
    EXPECT_TRUE(press(VK_DOWN));
    EXPECT_EQ(::GetDlgItem(panel.m_hWnd, 1176), ::GetFocus());
    EXPECT_TRUE(press(VK_RIGHT));
    EXPECT_EQ(::GetDlgItem(panel.m_hWnd, 1062), ::GetFocus());
    panel.SetFocusCell(0, 8);
    EXPECT_TRUE(press(VK_RIGHT));  // same button, column 1 remembered
    EXPECT_EQ(::GetDlgItem(panel.m_hWnd, 1014), ::GetFocus());
    // Up follows the remembered column 1 and reaches 1010, although the focus was set to the
    // shared button through column 0.
    EXPECT_TRUE(press(VK_UP));
    EXPECT_EQ(::GetDlgItem(panel.m_hWnd, 1010), ::GetFocus());
    panel.GetDlgItem(1008)->EnableWindow(FALSE);
    panel.SetFocusCell(1, 1);
    EXPECT_TRUE(press(VK_UP));
    EXPECT_EQ(::GetDlgItem(panel.m_hWnd, 1060), ::GetFocus());
    // Tab goes round three stops: the grid, the color check box, the clan list, and back to the
    // grid at 1060, the button the focus left.
    EXPECT_TRUE(press(VK_TAB));
    EXPECT_EQ(::GetDlgItem(panel.m_hWnd, CCommandPanelDlg::IDC_COLOR_CODED), ::GetFocus());
    EXPECT_TRUE(press(VK_TAB));
    EXPECT_EQ(panel.m_ClanList.m_hWnd, ::GetFocus());
    EXPECT_TRUE(press(VK_RETURN));  // no selected row: nothing
    EXPECT_TRUE(press(VK_TAB));
    EXPECT_EQ(::GetDlgItem(panel.m_hWnd, 1060), ::GetFocus());
    // Enabled again so that the screenshot shows them in their usual state.
    panel.GetDlgItem(1008)->EnableWindow(TRUE);
    panel.GetDlgItem(1064)->EnableWindow(TRUE);
    panel.SetPhaseTitle("人事フェイズ");
    Shoot(parent.m_hWnd, "command_panel.png");
    panel.DestroyWindow();
    parent.DestroyWindow();
}

// The panel's buttons and province board are invalidated where they changed
// and only there: a new text, a button shown, new figures on the board.
TEST_F(ScreensTest, CommandPanelRepaintsWhatChanged)
{
    ZoTest::CTestParent parent;
    CCommandPanelDlg panel;
    ASSERT_TRUE(ShowPanel(parent, panel));
    // Paints only what is already waiting, since RDW_INVALIDATE is left out. Afterwards nothing is
    // pending, and anything found pending later was caused by the call under test.
    auto paintAll = [&] { ::RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); };
    // Asks whether the window has an update region, without validating or erasing it, so that
    // asking does not change the answer.
    auto pending = [](HWND w) { return ::GetUpdateRect(w, nullptr, FALSE) != FALSE; };
    auto commands = [](std::vector<std::string> texts) {
        GamePhaseCommands c;
        // Fills the first buttons and leaves the others at their defaults, which the panel shows
        // as hidden.
        for (size_t i = 0; i < texts.size(); ++i)
            c.buttons[i] = {texts[i], true, true};
        return c;
    };
    auto button = [&](int i) { return ::GetDlgItem(panel.m_hWnd, g_commandButtonIds[i]); };
    auto text = [](HWND w) {
        wchar_t t[64] = {};
        ::GetWindowTextW(w, t, 64);
        // Read as wide characters and narrowed, so that the text can be compared with the narrow
        // literals of this file.
        return std::string(AfxNarrow(t));
    };

    // Shows the commands once and paints them; the same commands again must then leave all twelve
    // buttons and the panel itself unmarked.
    panel.ShowCommands(commands({"徴兵", "鉄砲配備"}));
    paintAll();
    panel.ShowCommands(commands({"徴兵", "鉄砲配備"}));
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(pending(button(i))) << i;
    EXPECT_FALSE(pending(panel.m_hWnd));

    // One call with three kinds of change: button 0 gets a new text and must repaint, button 1
    // keeps its own and must not, and button 2 appears.
    panel.ShowCommands(commands({"城普請", "鉄砲配備", "兵糧補充"}));
    EXPECT_EQ("城普請", text(button(0)));
    EXPECT_TRUE(pending(button(0)));
    EXPECT_FALSE(pending(button(1)));
    EXPECT_TRUE(::IsWindowVisible(button(2)));
    EXPECT_EQ("兵糧補充", text(button(2)));
    EXPECT_FALSE(::IsWindowVisible(button(3)));
    paintAll();
    EXPECT_FALSE(pending(button(0)));

    int castle = 0;
    // A castle of province 3 is needed, because changing one of its figures has to change what the
    // board shows.
    while (castle < g_shiroCount && g_shiroInit[castle].kuni != 3)
        ++castle;
    ASSERT_LT(castle, g_shiroCount);
    panel.ShowKuniInfo(3);
    paintAll();
    panel.ShowKuniInfo(3);
    EXPECT_FALSE(pending(panel.m_KuniBoard.m_hWnd));
    // Province 3 is shown again after this with different figures; showing it twice with the same
    // ones left the board unmarked.
    g_shiro[castle].keizai += 5;
    panel.ShowKuniInfo(3);
    EXPECT_TRUE(pending(panel.m_KuniBoard.m_hWnd));
    paintAll();
    // No province: the figures disappear, which is a change and needs a repaint too.
    panel.ShowKuniInfo(-1);
    EXPECT_TRUE(pending(panel.m_KuniBoard.m_hWnd));
    panel.DestroyWindow();
    parent.DestroyWindow();
}

// The clan list with the information screen replaced by a recorder.
class TestClanList : public CClanListDlg {
public:
    // Records the clan instead of opening a second modal box over the list.
    void OpenClanInfo(int daimyou) override { opened.push_back(daimyou); }
    std::vector<int> opened;
};

TEST_F(ScreensTest, ClanListSortsAndOpensLines)
{
    TestClanList dlg;
    const int result = RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
        EXPECT_EQ(13, dlg.m_Grid.GetLineSize());
        // Plays the grid's notifications: code 6 is a click that sorts by the column, code 0 a
        // click that opens the line's clan.
        auto notify = [&](UINT code, int column, int line) {
            NM_CELLCTRL_POINT nm = {};
            nm.hdr.hwndFrom = dlg.m_Grid.m_hWnd;
            nm.hdr.idFrom = CClanListDlg::IDC_GRID;
            nm.hdr.code = code;
            nm.column = column;
            nm.line = line;
            ::SendMessageA(box, WM_NOTIFY, CClanListDlg::IDC_GRID, reinterpret_cast<LPARAM>(&nm));
        };
        notify(6, 11, 0);  // funds: the largest first
        // A line's data is the clan number, and clan 12 has the largest funds, 13000.
        EXPECT_EQ(12, dlg.m_Grid.GetLineData(0));
        notify(6, 32767, 0);  // the corner: nothing
        EXPECT_EQ(12, dlg.m_Grid.GetLineData(0));
        notify(0, 0, 1);
        notify(0, 0, 13);  // below the last line
        notify(0, 0, -1);  // the header
        EXPECT_EQ(std::vector<int>{dlg.m_Grid.GetLineData(1)}, dlg.opened);
        Shoot(box, "clan_list.png");
    });
    EXPECT_EQ(IDCANCEL, result);
}

TEST_F(ScreensTest, ClanInfoFillsTheMainWindowAndHasItsCommentary)
{
    ZoTest::CTestParent main;
    ASSERT_TRUE(main.CreateTop("main", 1100, 860));
    main.ShowWindow(SW_SHOW);
    // The test may run without an application object, so each use is guarded. The old main window
    // has to be put back before `main` goes out of scope, or the application would keep a pointer
    // to a dead object.
    CWnd* savedMain = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    if (AfxGetApp())
        AfxGetApp()->m_pMainWnd = &main;
    // Clan 0 has a scenario text and clan 1 has none, which decides whether the commentary button
    // is enabled.
    for (int d : {0, 1}) {
        CClanInfoDlg dlg(&main);
        dlg.m_Daimyou = d;
        RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
            RECT m, b;
            ::GetWindowRect(main.m_hWnd, &m);
            ::GetWindowRect(box, &b);
            // The screen fills the main window up to a margin of 8 pixels at the left, right and
            // bottom.
            EXPECT_EQ(m.left + 8, b.left);
            EXPECT_EQ(m.right - 8, b.right);
            EXPECT_EQ(m.bottom - 8, b.bottom);
            EXPECT_EQ(d == 0, ::IsWindowEnabled(::GetDlgItem(box, CClanInfoDlg::IDC_COMMENTARY)) != FALSE);
            RECT close;
            ::GetWindowRect(::GetDlgItem(box, IDOK), &close);
            // The close button has to follow the widened right edge, to within 30 pixels.
            EXPECT_GT(close.right, b.right - 30);
            if (d == 0)
                Shoot(box, "clan_info.png");
        });
    }
    if (AfxGetApp())
        AfxGetApp()->m_pMainWnd = savedMain;
    main.DestroyWindow();
}

// Every way to a clan's information (the clan list, the automatic run, the
// command panel, and the function the castle board is given) ends in a
// generals list that shows the program's small icons.
TEST_F(ScreensTest, ClanInfoFromEveryScreenGivesTheGeneralsListTheSmallIcons)
{
    LentIcons icons;
    LendSmallIcons(icons.handle);
    // Arms the drivers of the clan information and of its generals list
    // over `outer`, runs `open` and gives back the generals list's icons.
    auto iconsSeen = [](HWND outer, const std::function<void()>& open) {
        HIMAGELIST seen = nullptr;
        HWND info = nullptr;
        ZoTest::CInnerModal generals([&](HWND list) {
            seen = reinterpret_cast<HIMAGELIST>(
                ::SendMessageA(::GetDlgItem(list, CGeneralListDlg::IDC_LIST), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
            ::PostMessageA(list, WM_COMMAND, IDCANCEL, 0);
            ::PostMessageA(info, WM_COMMAND, IDOK, 0);
        });
        ZoTest::CInnerModal infoDriver([&](HWND box) {
            info = box;
            // Armed over the information box before the click, because Click does not return while
            // the generals list is open.
            generals.Arm(box);
            Click(box, CClanInfoDlg::IDC_GENERALS);
        });
        infoDriver.Arm(outer);
        open();
        // Without this, a generals list that never opened would look like one that has no icons.
        EXPECT_TRUE(generals.Done());
        return seen;
    };

    CClanListDlg clans;
    RunModalBox([&] { return static_cast<int>(clans.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
        EXPECT_EQ(icons.handle, iconsSeen(box, [&] {
                      NM_CELLCTRL_POINT nm = {};
                      nm.hdr.hwndFrom = clans.m_Grid.m_hWnd;
                      nm.hdr.idFrom = CClanListDlg::IDC_GRID;
                      nm.line = 0;
                      ::SendMessageA(box, WM_NOTIFY, CClanListDlg::IDC_GRID, reinterpret_cast<LPARAM>(&nm));
                  })) << "clan list";
    });

    FakeHost host;
    CAutoProgressDlg run;
    run.m_pMainDlg = &host;
    RunModalBox([&] { return static_cast<int>(run.DoModal()); }, VK_SHIFT, [&](HWND box, HWND) {
        SelectRow(::GetDlgItem(box, CAutoProgressDlg::IDC_LIST), 0);
        EXPECT_EQ(icons.handle, iconsSeen(box, [&] { NotifyList(box, CAutoProgressDlg::IDC_LIST, NM_CLICK); }))
            << "automatic run";
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });

    ZoTest::CTestParent parent;
    CCommandPanelDlg panel;
    ASSERT_TRUE(ShowPanel(parent, panel));
    panel.ShowRanking({GameClanRow{0, g_daimyou[0].name, 0, "10万0000石"}});
    // Enter opens the selected row's clan, so the row is selected and the list given the focus
    // before the key is offered.
    SelectRow(panel.m_ClanList.m_hWnd, 0);
    ::SetForegroundWindow(parent.m_hWnd);
    panel.m_ClanList.SetFocus();
    EXPECT_EQ(icons.handle, iconsSeen(parent.m_hWnd, [&] {
                  MSG msg = {panel.m_ClanList.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
                  panel.PreTranslateMessage(&msg);
              })) << "command panel";
    EXPECT_EQ(icons.handle, iconsSeen(parent.m_hWnd, [&] { OpenClanInfoScreen(&parent, 0); })) << "castle board";
    panel.DestroyWindow();
    parent.DestroyWindow();
    // Stops the lending before `icons` is destroyed at the end of the test, so that no later
    // screen is handed a dead list.
    LendSmallIcons(nullptr);
    EXPECT_EQ(nullptr, SmallIcons());
    EXPECT_EQ(2, ImageList_GetImageCount(icons.handle));
}

TEST_F(ScreensTest, BgmSettingsEnablesTheFileControls)
{
    CBgmSettingsDlg dlg;
    dlg.m_NormalPath = "C:\\music\\normal.mid";
    // With the standard music off, the file controls have to be enabled from the start.
    dlg.m_Standard = FALSE;
    const int result = RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_RETURN, [&](HWND box, HWND) {
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(box, CBgmSettingsDlg::IDC_NORMAL_FILE)));
        Shoot(box, "bgm_settings.png");
        ::CheckDlgButton(box, CBgmSettingsDlg::IDC_STANDARD, BST_CHECKED);
        Click(box, CBgmSettingsDlg::IDC_STANDARD);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(box, CBgmSettingsDlg::IDC_NORMAL_FILE)));
        // Clearing the paths works with the standard music checked as well, and OK carries the
        // empty path back to the member.
        Click(box, CBgmSettingsDlg::IDC_CLEAR);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(dlg.m_Standard);
    EXPECT_TRUE(dlg.m_NormalPath.IsEmpty());
}

// The system's graph under Wine: files that cannot play fail quietly and
// leave no events behind.
TEST(MediaPlayerWine, MissingAndNonMediaFilesFailQuietly)
{
    ZoTest::CTestParent parent;
    ASSERT_TRUE(parent.CreateTop("music", 200, 100));
    CMediaPlayer player;
    // Set before the first Play, so that any message from the graph has a window to go to and can
    // be counted below.
    player.m_NotifyWindow = parent.m_hWnd;
    EXPECT_FALSE(player.Play("Z:\\no\\such\\music.mp3"));
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // The ending promises music and the content is plain text, so the refusal has to come from
    // opening the file, not from its name.
    const std::string text = std::string(temp) + "zo_not_music.mp3";
    if (FILE* f = std::fopen(text.c_str(), "wb")) {
        std::fputs("this is not music\n", f);
        std::fclose(f);
    }
    EXPECT_FALSE(player.Play(text.c_str()));
    EXPECT_FALSE(player.IsPlaying());
    int graphMessages = 0;
    // Gives late messages 300 ms to arrive. The peek takes the messages of every window of this
    // thread, so those for the parent are among them.
    const DWORD until = ::GetTickCount() + 300;
    MSG msg;
    while (::GetTickCount() < until) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == MEDIA_GRAPH_MESSAGE)
                ++graphMessages;
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
    // A few leftovers are tolerated; a failed graph that keeps on reporting is not.
    EXPECT_LT(graphMessages, 5);
    // Closed before the file is deleted, since a file still held open may refuse to go.
    player.Close();
    ::DeleteFileA(text.c_str());
    parent.DestroyWindow();
}

}  // namespace

// The list writer rewrites changed rows, trims, and refills a list that was
// emptied behind its back instead of trusting what it wrote last.
TEST_F(ScreensTest, ListRowsWriteWhatChanged)
{
    // A popup that is never shown, serving only as the list's parent.
    CWnd host;
    ASSERT_TRUE(host.Attach(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                              ::GetModuleHandleW(nullptr), nullptr)));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 1));
    list.InsertColumn(0, "a", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "b", LVCFMT_LEFT, 100);
    // Writes the list out as first text, second text, icon and item data for each row, such as
    // "x,1,0,7;", so that one comparison covers all four fields and the number of rows.
    auto texts = [&list] {
        std::string all;
        for (int r = 0; r < list.GetItemCount(); ++r)
            all += std::string(list.GetItemText(r, 0)) + "," + std::string(list.GetItemText(r, 1)) + "," +
                   std::to_string(list.GetItemImage(r, 0)) + "," + std::to_string(list.GetItemData(r)) + ";";
        return all;
    };
    // What the writer put into the list last. It belongs to this one list and has to be passed to
    // every call, since changes are found by comparing with it.
    std::vector<ListRowView> shown;
    SetListRows(list, {{{"x", "1"}, 0, 7}, {{"y", "2"}, 0, 8}, {{"z", "3"}, 0, 9}}, shown);
    EXPECT_EQ(texts(), "x,1,0,7;y,2,0,8;z,3,0,9;");
    // The third row must go and only the second text of row 1 changes, from 2 to 5.
    SetListRows(list, {{{"x", "1"}, 0, 7}, {{"y", "5"}, 0, 8}}, shown);
    EXPECT_EQ(texts(), "x,1,0,7;y,5,0,8;");
    // `shown` still describes two rows while the list has none. The next call passes those same
    // two rows, so a plain comparison would find nothing to write.
    list.DeleteAllItems();
    SetListRows(list, {{{"x", "1"}, 0, 7}, {{"y", "5"}, 0, 8}}, shown);
    EXPECT_EQ(texts(), "x,1,0,7;y,5,0,8;");
    // Each field on its own: the first text, the icon, the item data, a
    // later column emptied, and a row that lost its later column.
    SetListRows(list, {{{"w", "1"}, 0, 7}, {{"y", "5"}, 2, 8}}, shown);
    EXPECT_EQ(texts(), "w,1,0,7;y,5,2,8;");
    SetListRows(list, {{{"w", "1"}, 0, 6}, {{"y", ""}, 2, 8}}, shown);
    EXPECT_EQ(texts(), "w,1,0,6;y,,2,8;");
    // Row 0 now has one text only, so the "1" left in its second column has to be cleared; in row
    // 1 every field changes at once.
    SetListRows(list, {{{"w"}, 0, 6}, {{"v", "4"}, 3, 5}}, shown);
    EXPECT_EQ(texts(), "w,,0,6;v,4,3,5;");
    ::DestroyWindow(host.Detach());
}
