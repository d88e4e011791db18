// The main dialog under Wine with the sample content installed beside the
// program: the start menu, a new game reaching the main dialog, the
// phase-end button running a month, Enter and Escape, and a missing
// default province map.
#include "GameAboutDlg.h"
#include "GameUiRecorder.h"
#include "MainDlg.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"
#include "Screenshot.h"
#include "StartMenuDlg.h"
#include "../../../controls/tests/WindowTestHelpers.h"
#include "CtrlDulMap.h"
#include "World.h"
#include "WorldSums.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of("\\/") + 1);
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The main dialog with a scripted start menu and clan choice.
class CTestMainDlg : public CMainDlg {
public:
    std::deque<int> choices;
    std::string scenario;
    int menuRuns = 0;

    int RunStartMenu() override
    {
        ++menuRuns;
        if (choices.empty())
            return CStartMenuDlg::QUIT;
        const int c = choices.front();
        choices.pop_front();
        if (c == CStartMenuDlg::NEW_GAME) {
            CScenarioReader reader;
            if (reader.LoadScenarioFile(scenario.c_str()) != 0)
                return CStartMenuDlg::QUIT;
        }
        return c;
    }
    int RunClanSelect(int* clan) override
    {
        *clan = -1;
        for (int i = 0; i < g_daimyouInitCount; ++i)
            if (!(g_daimyou[i].code & DAIMYOU_CODE_NOT_PLAYABLE)) {
                *clan = i;
                break;
            }
        return IDOK;
    }
};

class MainDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = ProgramFolder();
        if (!Exists(folder + "default.vmf") || !Exists(folder + "spring1560.snr"))
            GTEST_SKIP() << "no sample content beside the program";
        g_programFolder = folder.c_str();
        dlg.m_Forward = &ui;
        dlg.scenario = folder + "spring1560.snr";
    }
    void TearDown() override
    {
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
    }
    void Start()
    {
        dlg.choices.push_back(CStartMenuDlg::NEW_GAME);
        ASSERT_TRUE(dlg.Create(CMainDlg::IDD, nullptr));
        ZoTest::Pump(50);
    }
    std::string folder;
    CGameUiRecorder ui;
    CTestMainDlg dlg;
};

TEST_F(MainDlgTest, NewGameReachesThePlayerTurnWithMapPanelAndLog)
{
    Start();
    EXPECT_EQ(dlg.m_StartOutcome, CMainDlg::START_GAME);
    EXPECT_EQ(g_phase, 1);
    EXPECT_GE(g_playerDaimyou, 0);
    EXPECT_TRUE(dlg.m_NationalMap.IsWindowVisible());
    EXPECT_TRUE(dlg.m_Panel.IsWindowVisible());
    EXPECT_TRUE(dlg.m_Log.IsWindowVisible());
    CWnd* end = dlg.m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END);
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->IsWindowEnabled());
    ZoTest::BringToFront(dlg.m_hWnd);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ZoTest::Pump(200);
    EXPECT_TRUE(ZoSaveWindowScreenshot(dlg.m_hWnd, "main_dialog.png"));

    // The province menu: the national map, a separator, one popup a region.
    HMENU kuniMenu = ::GetSubMenu(::GetMenu(dlg.m_hWnd), CMainDlg::MENU_KUNI);
    ASSERT_NE(kuniMenu, nullptr);
    EXPECT_EQ(::GetMenuItemCount(kuniMenu), 2 + GetMapCtrl().m_RegionCount);
    // Navigation by the menu's province id: the province and its castle menu.
    int kuni = -1;
    for (int k = 0; k < g_kuniCount && kuni < 0; ++k)
        if (CountShiroInKuni(k) > 0)
            kuni = k;
    ASSERT_GE(kuni, 0);
    dlg.SendMessage(WM_COMMAND, 3000 + kuni, 0);
    EXPECT_TRUE(dlg.m_ProvinceMap.IsWindowVisible());
    EXPECT_EQ(dlg.m_SelectedKuni, kuni);
    HMENU shiroMenu = ::GetSubMenu(::GetMenu(dlg.m_hWnd), CMainDlg::MENU_SHIRO);
    EXPECT_EQ(::GetMenuItemCount(shiroMenu), CountShiroInKuni(kuni));
    ZoTest::Pump(50);
    EXPECT_TRUE(ZoSaveWindowScreenshot(dlg.m_hWnd, "main_dialog_province.png"));
    dlg.SendMessage(WM_COMMAND, CMainDlg::IDC_NATIONAL_MAP, 0);
    EXPECT_EQ(::GetMenuItemCount(shiroMenu), 0);
    dlg.ShowKuni(0);
    EXPECT_TRUE(dlg.m_ProvinceMap.IsWindowVisible());
    dlg.SendMessage(WM_COMMAND, CMainDlg::IDC_NATIONAL_MAP, 0);
    EXPECT_TRUE(dlg.m_NationalMap.IsWindowVisible());
    EXPECT_FALSE(dlg.m_ProvinceMap.IsWindowVisible());
}

TEST_F(MainDlgTest, PhaseEndRunsAMonth)
{
    Start();
    ASSERT_EQ(g_phase, 1);
    const int month = g_year * 12 + g_month;
    for (int i = 0; i < 6 && g_phase != 0; ++i)
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommandPanelDlg::IDC_PHASE_END, BN_CLICKED), 0);
    EXPECT_EQ(g_phase, 1);
    EXPECT_EQ(g_year * 12 + g_month, month + 1);
}

TEST_F(MainDlgTest, EnterDoesNothingEscapeAsksAndNoKeepsTheGame)
{
    Start();
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(ui.Texts(CGameUiRecorder::kYesNo).empty());
    ui.PushAnswer(IDNO);
    dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(ui.Texts(CGameUiRecorder::kYesNo).size(), 1u);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kYesNo)[0], "ゲームを終了します");
    EXPECT_TRUE(ui.Entries().back().focusSecond);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(g_phase, 1);
}

TEST_F(MainDlgTest, ExitMenuAsksAndReturnsToTheStartMenu)
{
    Start();
    // Cancel (the focused answer) keeps the game.
    dlg.SendMessage(WM_COMMAND, CMainDlg::ID_EXIT_MENU, 0);
    EXPECT_EQ(dlg.menuRuns, 1);
    EXPECT_EQ(g_phase, 1);
    ui.PushAnswer(IDOK);
    dlg.SendMessage(WM_COMMAND, CMainDlg::ID_EXIT_MENU, 0);
    ASSERT_EQ(ui.Texts(CGameUiRecorder::kOkCancel).size(), 2u);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kOkCancel)[1], "ゲームを終了します");
    // The start menu ran again; its quit choice ends the dialog.
    EXPECT_EQ(dlg.menuRuns, 2);
    EXPECT_EQ(g_phase, 0);
    EXPECT_EQ(g_playerDaimyou, -1);
    EXPECT_EQ(dlg.m_StartOutcome, CMainDlg::START_QUIT);
}

TEST_F(MainDlgTest, SaveAndLoadThroughTheMenu)
{
    Start();
    ASSERT_EQ(g_phase, 1);
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "zo_main_dlg_test.vsv";
    ::DeleteFileA(path.c_str());
    const int month = g_year * 12 + g_month;
    ui.PushPath(path);
    dlg.SendMessage(WM_COMMAND, CMainDlg::ID_DATA_SAVE, 0);
    ASSERT_TRUE(Exists(path));
    for (int i = 0; i < 6 && g_phase != 0; ++i)
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommandPanelDlg::IDC_PHASE_END, BN_CLICKED), 0);
    ASSERT_EQ(g_year * 12 + g_month, month + 1);
    ui.PushPath(path);
    dlg.SendMessage(WM_COMMAND, CMainDlg::ID_DATA_LOAD, 0);
    EXPECT_EQ(g_year * 12 + g_month, month);
    EXPECT_EQ(g_phase, 1);
    CWnd* end = dlg.m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END);
    EXPECT_TRUE(end->IsWindowEnabled());
    // A cancelled choice changes nothing.
    dlg.SendMessage(WM_COMMAND, CMainDlg::ID_DATA_LOAD, 0);
    EXPECT_EQ(g_year * 12 + g_month, month);
    ::DeleteFileA(path.c_str());
}

TEST_F(MainDlgTest, MissingDefaultMapShowsItsMessageAndEnds)
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    g_programFolder = (std::string(temp) + "zo_no_map_here\\").c_str();
    dlg.choices.push_back(CStartMenuDlg::NEW_GAME);
    dlg.Create(CMainDlg::IDD, nullptr);
    EXPECT_EQ(dlg.m_StartOutcome, CMainDlg::START_NO_MAP);
    ASSERT_EQ(ui.Texts(CGameUiRecorder::kNotice).size(), 1u);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice)[0], "デフォルトマップファイル(default.vmf)が開けません");
    EXPECT_EQ(dlg.menuRuns, 0);
}

TEST(StartMenu, ShowsItsButtonsAndQuits)
{
    CStartMenuDlg menu;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(menu.DoModal()); }, VK_SHIFT,
                                           [](HWND box, HWND) {
                                               EXPECT_NE(::GetDlgItem(box, 1087), nullptr);
                                               ZoTest::BringToFront(box);
                                               ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                                               EXPECT_TRUE(ZoSaveWindowScreenshot(box, "start_menu.png"));
                                               ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(1039, BN_CLICKED), 0);
                                           });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(menu.m_Result, CStartMenuDlg::QUIT);
}

TEST(GameAbout, ShowsTheVersionAndClosesWithEnter)
{
    CGameAboutDlg about;
    std::string version;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(about.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
                                               char text[64] = {};
                                               ::GetDlgItemTextA(box, CGameAboutDlg::IDC_VERSION, text, 64);
                                               version = text;
                                               ZoTest::BringToFront(box);
                                               ::RedrawWindow(box, nullptr, nullptr,
                                                              RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                                               EXPECT_TRUE(ZoSaveWindowScreenshot(box, "about.png"));
                                           });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(version, "Version 1.00");
}

}  // namespace
