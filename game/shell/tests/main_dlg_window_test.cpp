// The main dialog under Wine on its own small content (a two-province map
// and a two-clan scenario): the start menu, a new game reaching the main
// dialog, navigation by menus and map clicks, the commands' refusals and
// screens, the splitter, the phase-end button running a month, Enter and
// Escape, the small dialogs and a missing default province map.
#include "ClanInfoDlg.h"
#include "GameAboutDlg.h"
#include "GameApp.h"
#include "GameUiRecorder.h"
#include "MainAnimation.h"
#include "MainDlg.h"
#include "MapShellState.h"
#include "SettingsFile.h"
#include "WinText.h"
#include "PictureStore.h"
#include "ScenarioInfo.h"
#include "ScenarioInfoDlg.h"
#include "ShellGlobals.h"
#include "UtilityDlg.h"
#include "main_fixture.h"
#include "ScenarioReader.h"
#include "ScenarioTables.h"
#include "Screenshot.h"
#include "StartMenuDlg.h"
#include "../../../controls/tests/WindowTestHelpers.h"
#include "ControlBmp.h"
#include "CtrlDulMap.h"
#include "FieldBattleDlg.h"
#include "NavalBattleDlg.h"
#include "World.h"
#include "WorldSums.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The main dialog with a scripted start menu and clan choice.
class CTestMainDlg : public CMainDlg {
public:
    std::deque<int> choices;
    std::string scenario;
    int menuRuns = 0;
    // Start menus run while a return to the start menu waited in the queue
    // (the real menu's loop would run it: the game left once more).
    int menuRunsWithAReturnWaiting = 0;

    int RunStartMenu() override
    {
        ++menuRuns;
        MSG waiting;
        if (::PeekMessageA(&waiting, m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) &&
            LOWORD(waiting.wParam) == ID_RETURN_TO_MENU)
            ++menuRunsWithAReturnWaiting;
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
    // The screens the commands and menus open: their templates, in order;
    // none is run.
    std::vector<int> screens;
    std::vector<std::string> openings;
    std::vector<int> clansShown;  // the clans of the clan information screens
    int displayAnswer = IDCANCEL;
    bool displayZenkoku = true, displayKuni = true;
    bool realScreens = false;
    INT_PTR RunScreen(CDialog& dlg) override
    {
        screens.push_back(static_cast<int>(reinterpret_cast<UINT_PTR>(dlg.m_lpszTemplateName)));
        if (const CClanInfoDlg* info = dynamic_cast<const CClanInfoDlg*>(&dlg))
            clansShown.push_back(info->m_Daimyou);
        return realScreens ? CMainDlg::RunScreen(dlg) : IDCANCEL;
    }
    int OpenWarshipBuildScreen(int) override { openings.push_back("warship build"); return IDCANCEL; }
    int OpenGeneralMoveScreen(int, BYTE w) override { openings.push_back(w ? "move by water" : "move by land"); return IDCANCEL; }
    int OpenSortieScreen(int, BYTE w) override { openings.push_back(w ? "sortie by water" : "sortie by land"); return IDCANCEL; }
    void OpenGeneralListScreen(int) override { openings.push_back("general list"); }
    void OpenClanListScreen() override { openings.push_back("clan list"); }
    int OpenDisplaySettingsScreen(bool* zenkoku, bool* kuni) override
    {
        openings.push_back("display settings");
        *zenkoku = displayZenkoku;
        *kuni = displayKuni;
        return displayAnswer;
    }
    // A double click on the phase end: two clicks queued at once.
    void PostPhaseEndClicks()
    {
        HWND end = ::GetDlgItem(m_Panel.m_hWnd, CCommandPanelDlg::IDC_PHASE_END);
        RECT r;
        ::GetClientRect(end, &r);
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        for (int i = 0; i < 2; ++i) {
            ::PostMessageW(end, WM_LBUTTONDOWN, MK_LBUTTON, at);
            ::PostMessageW(end, WM_LBUTTONUP, 0, at);
        }
    }
    bool watch = false;  // the clan selection answers "watch only"
    int RunClanSelect(int* clan) override
    {
        *clan = -1;
        if (watch)
            return IDOK;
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
        folder = InstallMainFixture();
        ASSERT_TRUE(Exists(folder + "default.vmf"));
        g_programFolder = folder.c_str();
        dlg.m_Forward = &ui;
        dlg.scenario = folder + "small.snr";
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
    void Command(int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void EndPhase() { Command(CCommandPanelDlg::IDC_PHASE_END); }
    std::string LastNotice()
    {
        const auto texts = ui.Texts(CGameUiRecorder::kNotice);
        return texts.empty() ? std::string() : texts.back();
    }
    std::string folder;
    CGameUiRecorder ui;
    CTestMainDlg dlg;
};

// The items of a popup menu: "id text", "-" for a separator.
std::vector<std::string> MenuItems(HMENU menu)
{
    std::vector<std::string> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 127;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            items.push_back("-");
        else
            items.push_back(std::to_string(info.wID) + " " + static_cast<const char*>(AfxNarrow(text)));
    }
    return items;
}

// The コマンド menu of a phase in the player's hands.
std::vector<std::string> PhaseMenu(int phase)
{
    std::vector<std::string> items{"1008 フェイズ終了(&E)", "-"};
    for (int t = 0; t < 12; ++t)
        if (g_phaseCommands[phase][t])
            items.push_back(std::to_string(g_commandButtonIds[t]) + " " + g_phaseCommands[phase][t] + "(&" +
                            std::to_string(t + 1) + ")");
    items.push_back("-");
    items.push_back("1375 CPUに完全委任(&C)");
    return items;
}

// Opens a popup of the window's menu bar under its title, saves a screenshot
// of the window with the popup open and closes it again.
std::string g_menuShotPath;
HWND g_menuShotWnd = nullptr;
bool g_menuShotSaved = false;

void CALLBACK ShootMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_menuShotSaved)
        g_menuShotSaved = ZoSaveWindowScreenshot(g_menuShotWnd, g_menuShotPath);
    ::EndMenu();
}

void SaveMenuScreenshot(HWND wnd, int position, const char* path)
{
    ZoTest::BringToFront(wnd);
    RECT title = {};
    ::GetMenuItemRect(wnd, ::GetMenu(wnd), static_cast<UINT>(position), &title);
    g_menuShotPath = path;
    g_menuShotWnd = wnd;
    g_menuShotSaved = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, ShootMenu);
    ::TrackPopupMenuEx(::GetSubMenu(::GetMenu(wnd), position), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN,
                       title.left, title.bottom, wnd, nullptr);
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(g_menuShotSaved) << path;
}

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

// Ending a phase with a province shown returns to the national map, so the
// next turn does not start on the castles as they were before the computer's.
TEST_F(MainDlgTest, PhaseEndLeavesTheProvinceMap)
{
    Start();
    dlg.ShowKuni(0);
    ASSERT_TRUE(dlg.m_ProvinceMap.IsWindowVisible());
    EndPhase();
    ASSERT_EQ(g_phase, 2);
    EXPECT_FALSE(dlg.m_ProvinceShown);
    EXPECT_FALSE(dlg.m_ProvinceMap.IsWindowVisible());
    EXPECT_TRUE(dlg.m_NationalMap.IsWindowVisible());
}

// The コマンド menu is rebuilt for every phase: the phase end, the phase's
// commands and full delegation; under full delegation the phase end alone.
TEST_F(MainDlgTest, TheCommandMenuHoldsThePhasesCommands)
{
    Start();
    HMENU menu = ::GetSubMenu(::GetMenu(dlg.m_hWnd), CMainDlg::MENU_COMMAND);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuItems(menu), PhaseMenu(1));
    SaveMenuScreenshot(dlg.m_hWnd, CMainDlg::MENU_COMMAND, "command_menu.png");
    // Its first item ends the phase.
    Command(static_cast<int>(::GetMenuItemID(menu, 0)));
    ASSERT_EQ(g_phase, 2);
    EXPECT_EQ(MenuItems(menu), PhaseMenu(2));
    // Its last item hands the clan to the computer.
    ui.PushAnswer(IDOK);
    Command(static_cast<int>(::GetMenuItemID(menu, ::GetMenuItemCount(menu) - 1)));
    EXPECT_EQ(g_fullDelegation, 1);
    EXPECT_EQ(MenuItems(menu), std::vector<std::string>{"1008 フェイズ終了(&E)"});
}

// The caption board takes the colours the flow gives: brown in the sortie
// phase, grey-green in the others.
TEST_F(MainDlgTest, TheSortiePhasesCaptionIsBrown)
{
    Start();
    // The board's own picture, a little inside its frame.
    auto colour = [&] {
        int w = 0, h = 0;
        const std::vector<DWORD> px =
            ZoTest::ReadBitmap(static_cast<HBITMAP>(dlg.m_Panel.m_TitleBoard.m_Board.GetSafeHandle()), &w, &h);
        return w > 6 && h > 6 ? px[static_cast<size_t>(6) * w + 6] : 0;
    };
    DWORD c = colour();  // 0xRRGGBB
    EXPECT_GT((c >> 8) & 0xFF, (c >> 16) & 0xFF) << std::hex << c;
    for (int i = 0; i < 5; ++i)
        EndPhase();
    ASSERT_EQ(g_phase, 6);
    c = colour();
    EXPECT_GT((c >> 16) & 0xFF, ((c >> 8) & 0xFF) + 15) << std::hex << c;
    EXPECT_GT((c >> 8) & 0xFF, (c & 0xFF) + 10) << std::hex << c;
    ZoTest::BringToFront(dlg.m_hWnd);
    ZoTest::FlushPaint();
    EXPECT_TRUE(ZoSaveWindowScreenshot(dlg.m_Panel.m_hWnd, "command_panel_sortie.png"));
}

// Enter on the phase end, which holds the focus between phases, ends no
// phase. A double click ends one: the second click waited in the queue while
// the next phase's computer turns ran, and is dropped.
TEST_F(MainDlgTest, EnterAndInputQueuedDuringTheComputersTurnsEndNoPhase)
{
    Start();
    EndPhase();
    ASSERT_EQ(g_phase, 2);
    ZoTest::BringToFront(dlg.m_hWnd);
    const HWND end = ::GetDlgItem(dlg.m_Panel.m_hWnd, CCommandPanelDlg::IDC_PHASE_END);
    ::SetFocus(end);
    ASSERT_EQ(::GetFocus(), end);
    for (int i = 0; i < 3; ++i)
        ZoTest::PressKey(VK_RETURN);
    ZoTest::Pump(100);
    EXPECT_EQ(g_phase, 2);
    EXPECT_EQ(::GetFocus(), end);

    dlg.PostPhaseEndClicks();
    ZoTest::Pump(100);
    EXPECT_EQ(g_phase, 3);
}

// The log is the tagged text view with its own Japanese font: at the
// default height its three lines of hints show; colour tags colour its text.
TEST_F(MainDlgTest, TheLogShowsItsLinesAndColours)
{
    Start();
    EXPECT_FALSE(dlg.m_Log.GetText().IsEmpty());
    EXPECT_EQ(std::string(dlg.m_Log.GetText()), std::string(dlg.m_Flow.m_logText));
    CRect client;
    dlg.m_Log.GetClientRect(&client);
    EXPECT_GE(client.Height(), 3 * 15 + 1);  // three lines of 15 pixels
    ZoTest::BringToFront(dlg.m_hWnd);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ZoTest::FlushPaint();
    EXPECT_TRUE(ZoSaveWindowScreenshot(dlg.m_hWnd, "main_log.png"));

    dlg.ShowLog("$color=0xFF0000$尾張の合戦\n");
    int w = 0, h = 0;
    const std::vector<DWORD> px = ZoTest::PaintedClient(dlg.m_Log.m_hWnd, &w, &h);
    int red = 0;
    for (DWORD p : px)
        if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80)
            ++red;
    EXPECT_GT(red, 20);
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

// Leaving a game for the start menu, by the menu or by the flow's own request
// (a game's end), runs the start menu once, with no further return waiting
// to be run by the menu's own loop; a new game started there goes on.
TEST_F(MainDlgTest, LeavingForTheStartMenuRunsItOnce)
{
    Start();
    for (bool byMenu : {true, false}) {
        const int runs = dlg.menuRuns;
        dlg.choices.push_back(CStartMenuDlg::NEW_GAME);
        if (byMenu) {
            ui.PushAnswer(IDOK);
            Command(CMainDlg::ID_EXIT_MENU);
        } else {
            Command(CMainDlg::ID_RETURN_TO_MENU);  // what the flow's request posts
        }
        EXPECT_EQ(0, dlg.menuRunsWithAReturnWaiting) << byMenu;
        EXPECT_EQ(runs + 1, dlg.menuRuns) << byMenu;
        EXPECT_EQ(CMainDlg::START_GAME, dlg.m_StartOutcome) << byMenu;
        EXPECT_EQ(1, g_phase) << byMenu;
    }
}

// Both file dialogs start in the save folder until one was chosen; a load
// empties the log of the game left.
TEST_F(MainDlgTest, SaveAndLoadThroughTheMenu)
{
    ::DeleteFileA((folder + SETTINGS_FILE_NAME).c_str());
    g_saveFolder = ChooseSaveFolder(folder);
    Start();
    ASSERT_EQ(g_phase, 1);
    dlg.SendMessage(WM_COMMAND, CMainDlg::ID_DATA_LOAD, 0);  // cancelled
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "zo_main_dlg_test.vsv";
    ::DeleteFileA(path.c_str());
    const int month = g_year * 12 + g_month;
    ui.PushPath(path);
    dlg.SendMessage(WM_COMMAND, CMainDlg::ID_DATA_SAVE, 0);
    ASSERT_TRUE(Exists(path));
    std::vector<std::string> starts;
    for (const auto& e : ui.Entries())
        if (e.kind == CGameUiRecorder::kOpenFile || e.kind == CGameUiRecorder::kSaveFile)
            starts.push_back(e.file.folder);
    EXPECT_EQ(starts, (std::vector<std::string>{g_saveFolder, g_saveFolder}));
    g_saveFolder.clear();
    for (int i = 0; i < 6 && g_phase != 0; ++i)
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CCommandPanelDlg::IDC_PHASE_END, BN_CLICKED), 0);
    ASSERT_EQ(g_year * 12 + g_month, month + 1);
    dlg.WriteLog("去る月の報告\n");
    ui.PushPath(path);
    dlg.SendMessage(WM_COMMAND, CMainDlg::ID_DATA_LOAD, 0);
    EXPECT_EQ(g_year * 12 + g_month, month);
    EXPECT_TRUE(dlg.m_Log.GetText().IsEmpty());
    EXPECT_TRUE(dlg.m_Flow.m_logText.IsEmpty());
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

TEST_F(MainDlgTest, MapClicksNavigateAndProvincesWithoutCastlesAreRefused)
{
    Start();
    ASSERT_EQ(g_kuniCount, 2);
    // A left click on the national map shows the province.
    dlg.m_NationalMap.m_ClickedKuni = 1;
    dlg.SendMessage(WM_COMMAND, CNationalMapWnd::ID, reinterpret_cast<LPARAM>(dlg.m_NationalMap.m_hWnd));
    EXPECT_TRUE(dlg.m_ProvinceShown);
    EXPECT_EQ(dlg.m_SelectedKuni, 1);
    EXPECT_TRUE(dlg.m_ProvinceMap.IsWindowVisible());
    EXPECT_FALSE(dlg.m_TitleBar.IsWindowVisible());
    EXPECT_FALSE(dlg.m_Log.IsWindowVisible());
    // A castle clicked on the province map opens its information board.
    dlg.m_ProvinceMap.m_ClickedShiro = 1;
    dlg.SendMessage(WM_COMMAND, CProvinceMapWnd::ID, reinterpret_cast<LPARAM>(dlg.m_ProvinceMap.m_hWnd));
    ASSERT_EQ(dlg.screens.size(), 1u);
    EXPECT_EQ(dlg.screens[0], 140);
    // The castle menu likewise; an id beyond the castles does nothing.
    dlg.SendMessage(WM_COMMAND, 4000, 0);
    dlg.SendMessage(WM_COMMAND, 4000 + g_shiroCount, 0);
    EXPECT_EQ(dlg.screens.size(), 2u);
    // Back on the national map, a right click selects without showing.
    Command(CMainDlg::IDC_NATIONAL_MAP);
    EXPECT_FALSE(dlg.m_ProvinceShown);
    dlg.m_NationalMap.m_ClickedKuni = 0;
    NMHDR hdr = {dlg.m_NationalMap.m_hWnd, CNationalMapWnd::ID, static_cast<UINT>(NM_RCLICK)};
    dlg.SendMessage(WM_NOTIFY, CNationalMapWnd::ID, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(dlg.m_SelectedKuni, 0);
    EXPECT_FALSE(dlg.m_ProvinceShown);
    // Hovering over a province item previews it on the national map.
    dlg.SendMessage(WM_MENUSELECT, MAKEWPARAM(3001, 0), 0);
    EXPECT_EQ(dlg.m_SelectedKuni, 1);
    EXPECT_FALSE(dlg.m_ProvinceShown);
    // A province without castles: its message, the national map stays.
    g_shiroInit[1].kuni = 0;
    dlg.SendMessage(WM_COMMAND, 3001, 0);
    EXPECT_FALSE(dlg.m_ProvinceShown);
    EXPECT_EQ(LastNotice(), "このシナリオでは、" + std::string(GetMapCtrl().KuniName(1)) + "のデータはありません");
    g_shiroInit[1].kuni = 1;
}

TEST_F(MainDlgTest, CommandsRefuseBeforeTheirScreensAndOpenThem)
{
    Start();
    ASSERT_EQ(g_phase, 1);
    // Personnel: no prisoner held; the guest invitation opens its screen.
    Command(1175);
    EXPECT_EQ(LastNotice(), "現在、当家には捕虜がいません");
    Command(1064);
    ASSERT_EQ(dlg.screens.size(), 1u);
    EXPECT_EQ(dlg.screens[0], 241);
    // The phase menu's items run the same commands.
    EXPECT_EQ(CommandOfButton(1, 2), CMD_KYAKUSHOU_SHOUSEI);
    // Armament: conscription needs a province, then opens its screen.
    EndPhase();
    ASSERT_EQ(g_phase, 2);
    dlg.m_SelectedKuni = -1;
    const size_t notices = ui.Texts(CGameUiRecorder::kNotice).size();
    Command(1175);
    EXPECT_EQ(LastNotice(), "国を選択してください");
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kNotice).size(), notices + 1);
    EXPECT_EQ(dlg.screens.size(), 1u);
    dlg.ShowKuni(0);
    Command(1175);
    ASSERT_EQ(dlg.screens.size(), 2u);
    EXPECT_EQ(dlg.screens[1], 144);
    // Corps formation needs nothing.
    Command(1176);
    EXPECT_EQ(dlg.screens.back(), 179);
    // Diplomacy: the alliance talks open their screen; the allegiance
    // commands of an independent clan are refused.
    EndPhase();
    ASSERT_EQ(g_phase, 3);
    Command(1175);
    EXPECT_EQ(dlg.screens.back(), 157);
    Command(1176);
    EXPECT_EQ(LastNotice(), "当家は既に独立大名家です");
    // Domestic: the war-ship building screen is one call.
    EndPhase();
    ASSERT_EQ(g_phase, 4);
    dlg.ShowKuni(0);
    Command(1062);
    ASSERT_EQ(dlg.openings.size(), 1u);
    EXPECT_EQ(dlg.openings[0], "warship build");
    // Strategy and sortie: moves and sorties by land and by water.
    EndPhase();
    ASSERT_EQ(g_phase, 5);
    dlg.ShowKuni(0);
    Command(1060);
    EndPhase();
    ASSERT_EQ(g_phase, 6);
    dlg.ShowKuni(0);
    Command(1175);
    EXPECT_EQ(dlg.openings, (std::vector<std::string>{"warship build", "move by water", "sortie by land"}));
    // The animation timer runs again after the screens.
    const unsigned frames = dlg.m_FrameCounter;
    ZoTest::Pump(400);
    EXPECT_GT(dlg.m_FrameCounter, frames);
}

TEST_F(MainDlgTest, AClickInThePanelsClanListOpensTheSelectedClan)
{
    Start();
    CListCtrl& list = dlg.m_Panel.m_ClanList;
    ASSERT_GE(list.GetItemCount(), 2);
    auto click = [&] {
        NMITEMACTIVATE nm = {};
        nm.hdr.hwndFrom = list.m_hWnd;
        nm.hdr.idFrom = CCommandPanelDlg::IDC_CLAN_LIST;
        nm.hdr.code = NM_CLICK;
        nm.iItem = -1;
        dlg.m_Panel.SendMessage(WM_NOTIFY, CCommandPanelDlg::IDC_CLAN_LIST, reinterpret_cast<LPARAM>(&nm));
    };
    list.SetItemState(0, 0, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    click();
    EXPECT_EQ(dlg.screens, std::vector<int>{CClanInfoDlg::IDD});
    EXPECT_EQ(dlg.clansShown, std::vector<int>{static_cast<int>(list.GetItemData(1))});
    // No line selected: nothing opens.
    list.SetItemState(1, 0, LVIS_SELECTED);
    click();
    EXPECT_EQ(dlg.screens.size(), 1u);
    EXPECT_TRUE(dlg.m_TimerArmed);
}

TEST_F(MainDlgTest, TheChangeOfClanButtonShowsOnlyInAGameBegunWatching)
{
    for (bool watch : {false, true}) {
        dlg.watch = watch;
        if (!dlg.m_hWnd)
            Start();
        else {
            dlg.choices.push_back(CStartMenuDlg::NEW_GAME);
            Command(CMainDlg::ID_RETURN_TO_MENU);
        }
        ASSERT_EQ(g_phase, 1) << watch;
        CWnd* change = dlg.m_Panel.GetDlgItem(CCommandPanelDlg::IDC_CHANGE_CLAN);
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->IsWindowVisible() != FALSE, watch) << watch;
    }
    // A watcher who took a clan and then delegated it fully can change no
    // more: the button goes.
    dlg.watch = false;
    Command(CMainDlg::IDC_CHANGE_DAIMYOU);
    ASSERT_EQ(g_fullDelegation, 0);
    ui.PushAnswer(IDOK);
    Command(CMainDlg::ID_FULL_DELEGATION);
    EXPECT_FALSE(dlg.m_Panel.GetDlgItem(CCommandPanelDlg::IDC_CHANGE_CLAN)->IsWindowVisible());
}

TEST_F(MainDlgTest, ThePanelsCommandsOpenTheRealScreens)
{
    Start();
    dlg.realScreens = true;
    EndPhase();
    ASSERT_EQ(g_phase, 2);
    dlg.ShowKuni(0);
    // Conscription in the province shown, closed with Escape: nothing raised.
    const int kiba = g_choubeiKibaLeft;
    const int result = ZoTest::RunModalBox(
        [&] {
            Command(1175);
            return 0;
        },
        VK_ESCAPE, [](HWND box, HWND) {
            ZoTest::BringToFront(box);
            ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_TRUE(ZoSaveWindowScreenshot(box, "conscription_from_panel.png"));
        });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(dlg.screens.size(), 1u);
    EXPECT_EQ(dlg.screens[0], 144);
    EXPECT_EQ(g_choubeiKibaLeft, kiba);
    // The game goes on: the timer runs and the phase can end.
    ZoTest::Pump(200);
    EndPhase();
    EXPECT_EQ(g_phase, 3);
}

TEST_F(MainDlgTest, SplitterDragSizesTheLogWithinItsBounds)
{
    Start();
    CRect bar;
    dlg.m_Splitter.GetWindowRect(&bar);
    dlg.ScreenToClient(&bar);
    CRect client;
    dlg.GetClientRect(&client);
    const int before = dlg.m_LogHeight;
    const CPoint start(bar.left + 20, bar.top + 1);
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x, start.y - 40));
    EXPECT_EQ(dlg.m_LogHeight, before + 40);
    CRect log;
    dlg.m_Log.GetWindowRect(&log);
    EXPECT_EQ(log.Height(), before + 40);
    // Far down: 16 high at least.
    dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x, client.bottom + 500));
    EXPECT_EQ(dlg.m_LogHeight, 16);
    // The button released: the drag ends at the next move.
    dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(start.x, 10));
    dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x, 10));
    EXPECT_EQ(dlg.m_LogHeight, 16);
}

TEST_F(MainDlgTest, StatusBoardColouringAndDelegation)
{
    Start();
    const int player = g_playerDaimyou;
    // Colouring by ranking: the player's castle in its place's colour.
    ASSERT_FALSE(dlg.m_Ranking.empty());
    dlg.m_Flow.m_colorByRanking = 1;
    dlg.RestoreAndRedrawNationalMap();
    int place = -1;
    for (size_t i = 0; i < dlg.m_Ranking.size(); ++i)
        if (dlg.m_Ranking[i] == player)
            place = static_cast<int>(i);
    ASSERT_GE(place, 0);
    int shiro = -1;
    for (int i = 0; i < g_shiroCount; ++i)
        if (g_shiro[i].daimyou == player)
            shiro = i;
    ASSERT_GE(shiro, 0);
    const POINT c = dlg.m_NationalMap.ShiroCenter(shiro);
    int w = 0, h = 0;
    const std::vector<DWORD> px = ZoTest::ReadBitmap(dlg.m_NationalMap.m_Bmp.GetHbmp(), &w, &h);
    ASSERT_TRUE(c.x >= 0 && c.y >= 0 && c.x < w && c.y < h);
    const COLORREF want = RankingColour(place);
    const DWORD rgb = (GetRValue(want) << 16) | (GetGValue(want) << 8) | GetBValue(want);
    EXPECT_EQ(px[static_cast<size_t>(c.y) * w + c.x], rgb);
    dlg.m_Flow.m_colorByRanking = 0;
    dlg.RestoreAndRedrawNationalMap();

    // Display settings: cancelled or unchanged change nothing.
    g_cloudZenkoku = g_cloudKuni = true;
    Command(CMainDlg::ID_DISPLAY_SETTINGS);
    dlg.displayAnswer = IDOK;
    dlg.displayKuni = false;
    Command(CMainDlg::ID_DISPLAY_SETTINGS);
    EXPECT_TRUE(g_cloudZenkoku);
    EXPECT_FALSE(g_cloudKuni);
    g_cloudKuni = true;

    // Full delegation, cancelled, then confirmed: the player moves to the
    // watcher slot and the command buttons are disabled; the clan stays in view.
    ui.PushAnswer(IDCANCEL);
    Command(CMainDlg::ID_FULL_DELEGATION);
    EXPECT_EQ(g_playerDaimyou, player);
    ui.PushAnswer(IDOK);
    Command(CMainDlg::ID_FULL_DELEGATION);
    EXPECT_EQ(g_fullDelegation, 1);
    EXPECT_EQ(g_playerDaimyou, g_daimyouCount - 1);
    EXPECT_EQ(g_viewDaimyou, player);
    CWnd* first = dlg.m_Panel.GetDlgItem(1175);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsWindowEnabled());
    const size_t screens = dlg.screens.size();
    Command(1064);
    EXPECT_EQ(dlg.screens.size(), screens);
    // The view-only save is now allowed to ask.
    Command(CMainDlg::ID_SAVE_VIEW_ONLY);
    EXPECT_EQ(ui.Texts(CGameUiRecorder::kOkCancel).size(), 3u);

    // The title bar paints its picture everywhere but its last column and
    // row, which take the button face.
    CRect bar;
    dlg.m_TitleBar.GetClientRect(&bar);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ZoTest::PaintedPixel(dlg.m_TitleBar.m_hWnd, CPoint(bar.right - 1, 20)), face);
    EXPECT_EQ(ZoTest::PaintedPixel(dlg.m_TitleBar.m_hWnd, CPoint(200, bar.bottom - 1)), face);
    EXPECT_NE(ZoTest::PaintedPixel(dlg.m_TitleBar.m_hWnd, CPoint(bar.right - 2, 20)), face);

    // The status board with the date, and the whole window.
    ZoTest::BringToFront(dlg.m_hWnd);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ZoTest::FlushPaint();
    EXPECT_TRUE(ZoSaveWindowScreenshot(dlg.m_TitleBar.m_hWnd, "status_board.png"));
    EXPECT_TRUE(ZoSaveWindowScreenshot(dlg.m_Panel.m_hWnd, "command_panel.png"));
}

TEST_F(MainDlgTest, ScenarioInformationCountsTheScenario)
{
    Start();
    const ScenarioInfoTexts texts = MakeScenarioInfo();
    CScenarioInfoDlg info;
    info.m_Title = texts.title.c_str();
    info.m_Castles = texts.castles.c_str();
    info.m_Clans = texts.clans.c_str();
    info.m_Generals = texts.generals.c_str();
    info.m_Partners = texts.partners.c_str();
    std::string clans, partners, castles, label;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(info.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
                                               char text[64] = {};
                                               ::GetDlgItemTextA(box, CScenarioInfoDlg::IDC_CLANS, text, 64);
                                               clans = text;
                                               ::GetDlgItemTextA(box, CScenarioInfoDlg::IDC_PARTNERS, text, 64);
                                               partners = text;
                                               ::GetDlgItemTextA(box, CScenarioInfoDlg::IDC_CASTLES, text, 64);
                                               castles = text;
                                               ::GetDlgItemTextA(box, CScenarioInfoDlg::IDC_CLANS_LABEL, text, 64);
                                               label = text;
                                               ZoTest::BringToFront(box);
                                               ::RedrawWindow(box, nullptr, nullptr,
                                                              RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                                               EXPECT_TRUE(ZoSaveWindowScreenshot(box, "scenario_info.png"));
                                           });
    EXPECT_EQ(result, IDOK);
    // Two clans (the watcher slot left out); the first trading partner is
    // not a foreign country.
    EXPECT_EQ(clans, "2");
    ASSERT_GE(g_tradingPartnerCount, 1);
    EXPECT_EQ(partners, std::to_string(g_tradingPartnerCount - 1));
    EXPECT_EQ(castles, "2");
    EXPECT_EQ(label, "大名家数");
    // The menu item opens it.
    Command(CMainDlg::ID_SCENARIO_INFO);
    EXPECT_EQ(dlg.screens.back(), 190);
}

// A game interface that notes whether the animation ran while its screen was open.
class CPeekUi : public CGameUiRecorder {
public:
    CMainDlg* dlg = nullptr;
    bool armedDuring = true;
    void ShowBattleResults(const char*, const char*) override { armedDuring = dlg->m_TimerArmed; }
};

TEST_F(MainDlgTest, ScreensOfTheGameStopTheAnimationWhileOpen)
{
    Start();
    ASSERT_TRUE(dlg.m_TimerArmed);
    CPeekUi peek;
    peek.dlg = &dlg;
    dlg.m_Forward = &peek;
    dlg.ShowBattleResults("battles", "fates");
    EXPECT_FALSE(peek.armedDuring);
    EXPECT_TRUE(dlg.m_TimerArmed);
    // During the month end (timer stopped) a screen leaves it stopped.
    dlg.StopTimer();
    dlg.ShowBattleResults("battles", "fates");
    EXPECT_FALSE(dlg.m_TimerArmed);
    dlg.m_Forward = &ui;
}

class CTestUtilityDlg : public CUtilityDlg {
public:
    std::vector<int> modes;
    void RunCipher(BYTE mode) override { modes.push_back(mode); }
};

TEST(Utility, CipherButtonsKeepItOpenAndTheBenchmarkClosesIt)
{
    CTestUtilityDlg utility;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(utility.DoModal()); }, VK_SHIFT,
                                           [&](HWND box, HWND) {
                                               ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(CUtilityDlg::IDC_ENCIPHER, BN_CLICKED), 0);
                                               ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(CUtilityDlg::IDC_DECIPHER, BN_CLICKED), 0);
                                               EXPECT_TRUE(::IsWindowVisible(box));
                                               ZoTest::BringToFront(box);
                                               ::RedrawWindow(box, nullptr, nullptr,
                                                              RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                                               EXPECT_TRUE(ZoSaveWindowScreenshot(box, "utility.png"));
                                               ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(CUtilityDlg::IDC_BENCHMARK, BN_CLICKED), 0);
                                           });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(utility.m_Benchmark, 1);
    EXPECT_EQ(utility.modes, (std::vector<int>{0, 1}));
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

// The battle screens' scene (static 1195, sized by its picture) over the
// sample content's backgrounds ends above the sides' boards (1286, 1287, the
// lists below them) and inside the screen.
TEST(BattleScreens, SampleBackgroundsLeaveTheBoardsAndListsFree)
{
    struct Case {
        int dialog;
        const char* picture;
    } cases[] = {{CFieldBattleDlg::IDD, "YasenSpring.jpg"}, {CFieldBattleDlg::IDD, "YasenWinter.jpg"},
                 {CNavalBattleDlg::IDD, "KaisenBackGround.jpg"}};
    for (const Case& c : cases) {
        const std::string path = std::string("..\\..\\bin\\picture\\") + c.picture;
        if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << "the build made no sample content";
        ZoBmp::CControlBmp background;
        ASSERT_TRUE(background.LoadImageFile(path.c_str(), true)) << c.picture;
        HWND box = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.dialog), nullptr,
                                        [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
        ASSERT_NE(nullptr, box) << c.dialog;
        HWND scene = ::GetDlgItem(box, 1195);
        ::SendMessageW(scene, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(background.GetHbmp()));
        auto place = [&](HWND w) {
            RECT r;
            ::GetWindowRect(w, &r);
            ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        const RECT s = place(scene);
        RECT client;
        ::GetClientRect(box, &client);
        EXPECT_EQ(background.GetWidth(), s.right - s.left) << c.picture;
        EXPECT_LE(s.right, client.right) << c.picture;
        for (int id : {1286, 1287})  // the two sides' boards, the lists below them
            EXPECT_LE(s.bottom, place(::GetDlgItem(box, id)).top) << c.picture;
        ::ShowWindow(box, SW_SHOW);
        ZoTest::BringToFront(box);
        ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(ZoSaveWindowScreenshot(box, (std::string("battle_") + c.picture + ".png").c_str()));
        ::DestroyWindow(box);
    }
}

// The about box shows the sample content's banner whole, above the version.
TEST(GameAbout, ShowsTheBannerAndTheVersionAndClosesWithEnter)
{
    const CString savedFolder = g_programFolder;
    g_programFolder = "..\\..\\bin\\";
    const bool content = g_pictureStore.SetPictureFolder();
    g_programFolder = savedFolder;
    if (!content)
        GTEST_SKIP() << "the build made no sample content";
    CGameAboutDlg about;
    std::string version;
    const int result = ZoTest::RunModalBox([&] { return static_cast<int>(about.DoModal()); }, VK_RETURN,
                                           [&](HWND box, HWND) {
                                               char text[64] = {};
                                               ::GetDlgItemTextA(box, CGameAboutDlg::IDC_VERSION, text, 64);
                                               version = text;
                                               ZoTest::ExpectWholePicture(box, CGameAboutDlg::IDC_BANNER,
                                                                          about.m_Banner.GetWidth(),
                                                                          about.m_Banner.GetHeight());
                                               ZoTest::BringToFront(box);
                                               ::RedrawWindow(box, nullptr, nullptr,
                                                              RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                                               EXPECT_TRUE(ZoSaveWindowScreenshot(box, "about.png"));
                                           });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(version, "Version 1.00");
    EXPECT_GT(about.m_Banner.GetWidth(), 0);
}

}  // namespace
