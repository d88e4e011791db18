/*
 * Runs the main window: builds its children, loops through the start menu, sends commands to
 * handlers and animates the maps on one timer. Installed as the game's IGameUi, it forwards
 * dialogs to m_Forward, mostly with the timer paused, and shows log, caption and ranking itself.
 * Turns are played by m_Flow: OnPhaseEnd stops the timer and hands over, and BeginPlayerTurn opens
 * the next phase for input and starts the timer again. Handlers share g_phase (0 while no game is
 * on), the clan in view, m_ProvinceShown and m_SelectedKuni, so these must be set before a redraw
 * or menu build that reads them.
 */
#include "MainDlg.h"
#include "ScreenTimes.h"

#include "BenchmarkDlg.h"
#include "CastleInfoDlg.h"
#include "ClanInfoDlg.h"
#include "ClanSelectDlg.h"
#include "CtrlDulMap.h"
#include "GameAboutDlg.h"
#include "GameApp.h"
#include "GameHelp.h"
#include "MainAnimation.h"
#include "MainDlgLayout.h"
#include "MciBgmDevices.h"
#include "MediaPlayer.h"
#include "MapPixels.h"
#include "MenuText.h"
#include "ShellDlgUtil.h"
#include "UtilityDlg.h"
#include "WinText.h"
#include "WordAssign.h"
#include "WorldSums.h"
#include "MapShellState.h"
#include "Random.h"
#include "SavedGame.h"
#include "PictureStore.h"
#include "ScenarioTables.h"
#include "SettingsFile.h"
#include "ShellServices.h"
#include "StartMenuDlg.h"
#include "VariableListDlg.h"
#include "WinApp.h"
#include "World.h"

#include <cstring>
#include <ctime>
#include <mmsystem.h>

namespace {

const char* const kIntroText =
    "マウスの右ボタンドラッグでもスクロールが可能です\n"
    "全国マップで国を左クリックすると、国内表示に切り替わります\n"
    "（国を右ボタンクリックすると、国内表示せずに選択国を切り替えることができます）\n";

// The dialog that the plain functions below can reach. OnInitDialog sets it and OnDestroy or the
// destructor, whichever comes first, clears it, so it is null outside that time.
CMainDlg* s_mainDlg = nullptr;
// The years of the benchmark the start menu asked for.
int s_benchmarkYears = 1;

// Keys and clicks that arrived while the computer's turns ran (the window
// took no input then) belonged to the phase that has passed: a second click
// on the phase end, or Enter pressed again, must not end the new phase too.
void DiscardQueuedInput()
{
    MSG msg;
    // A null window takes the messages of every window of this thread, the panel's buttons
    // included. Just the key and mouse ranges are removed; posted commands, such as the return to
    // the start menu, stay in the queue.
    while (::PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

// The status board's title before a game starts.
const char* const kProductTitle = "Valdrimore  戦国の覇者たち";

void AfterGameLoaded()
{
    if (s_mainDlg)
        s_mainDlg->m_Flow.ResumeLoadedGame();
}

// The start menu's utility dialog: true when its benchmark was chosen.
bool RunUtilityDialog(CWnd* parent)
{
    CUtilityDlg utility(parent);
    // Both tests are needed: the dialog can be closed with OK without its benchmark having been
    // chosen.
    return utility.DoModal() == IDOK && utility.m_Benchmark != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
    ON_WM_HELPINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
    ON_MESSAGE(MEDIA_GRAPH_MESSAGE, OnGraphEvent)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MENUSELECT()
END_MESSAGE_MAP()

CMainDlg::CMainDlg(CWnd* parent) : CDialog(IDD, parent) {}

CMainDlg::~CMainDlg()
{
    // The wrapper lets go of the handle first, so that the list destroyed on the next lines has a
    // single owner.
    m_RankingImageList.Detach();
    if (m_RankingImages)
        ImageList_Destroy(m_RankingImages);
    for (HBITMAP b : m_RankingBitmaps)
        if (b)
            ::DeleteObject(b);
    // OnDestroy normally does this already and leaves s_mainDlg null, which makes this a second
    // chance and not a second restore. The comparison also keeps this dialog from removing hooks
    // that belong to another one.
    if (s_mainDlg == this) {
        SetGameUi(m_PreviousUi);
        s_mainDlg = nullptr;
        GetShellServices().afterGameLoaded = nullptr;
        GetShellServices().runUtility = nullptr;
    }
}

// Builds the whole window and then runs the start menu from inside itself, so a game may already
// be under way when it returns. The children must exist before they are laid out, and be laid out
// before the national map is fitted to its window. TRUE lets the dialog manager choose the first
// focus; FALSE, after a loaded game, keeps the focus that RunStartMenuLoop put on the phase end
// button.
BOOL CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    m_LargeIcon = static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(128), IMAGE_ICON, 32, 32, 0));
    m_SmallIcon = static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(129), IMAGE_ICON, 16, 16, 0));
    if (m_LargeIcon)
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_LargeIcon));
    if (m_SmallIcon)
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_SmallIcon));
    m_PreviousUi = SetGameUi(this);
    s_mainDlg = this;
    GetShellServices().afterGameLoaded = AfterGameLoaded;
    GetShellServices().runUtility = RunUtilityDialog;

    // Placement.
    CWinApp* app = AfxGetApp();
    // -1 on a side means that the profile holds no value for it. PlaceMainWindow gets the four
    // sides as they are and reports in place.stored whether they were used.
    RECT stored = {-1, -1, -1, -1};
    int maximized = 0;
    if (app) {
        stored.left = static_cast<int>(app->GetProfileInt("Window", "Left", -1));
        stored.top = static_cast<int>(app->GetProfileInt("Window", "Top", -1));
        stored.right = static_cast<int>(app->GetProfileInt("Window", "Right", -1));
        stored.bottom = static_cast<int>(app->GetProfileInt("Window", "Bottom", -1));
        maximized = static_cast<int>(app->GetProfileInt("Window", "Maximized", 0));
        m_LogHeight = static_cast<int>(app->GetProfileInt("Window", "LogWindowHeight", 50));
    }
    const MainPlacement place =
        PlaceMainWindow(stored, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    wp.rcNormalPosition = place.rect;
    // The maximized flag counts only together with a stored rectangle that was accepted. The
    // normal rectangle is set in either case, so leaving the maximized state returns to it.
    wp.showCmd = place.stored && maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    SetWindowPlacement(&wp);
    // Clamped after the placement because the limit depends on the height of the window just
    // placed.
    m_LogHeight = ClampLogHeight(m_LogHeight, place.rect.bottom - place.rect.top);

    // The default province map.
    const CString mapPath = g_programFolder + "default.vmf";
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const int loaded = map.LoadDulMap(mapPath);
    // Results other than the two named failures end in the last message unless the map loaded and
    // its count is below SHELL_KUNI_SLOTS. A count equal to SHELL_KUNI_SLOTS is already refused.
    const char* failure = nullptr;
    if (loaded == ZoDulMap::DULMAP_CANNOT_OPEN)
        failure = "デフォルトマップファイル(default.vmf)が開けません";
    else if (loaded == ZoDulMap::DULMAP_BAD_CONTENTS)
        failure = "デフォルトマップファイル(default.vmf)が異常です";
    else if (loaded != ZoDulMap::DULMAP_LOADED || map.m_KuniCount >= SHELL_KUNI_SLOTS)
        failure = "デフォルトマップファイル(default.vmf)の国数が多すぎます";
    if (failure) {
        Notice(failure);
        // Leaves before any child is created. m_LaidOut is still false then, so a size message on
        // the way out lays nothing out.
        m_StartOutcome = START_NO_MAP;
        EndDialog(0);
        return TRUE;
    }
    map.TextureSetup();
    // ShowKuni, OnKuniMenu and OnMenuSelect check their province numbers against this copy of the
    // count, so it has to follow each change of the map.
    g_kuniCount = map.m_KuniCount;
    g_regionCount = map.m_RegionCount;

    BuildRankingImages();

    // Children.
    const DWORD mapStyle = WS_CHILD | WS_HSCROLL | WS_VSCROLL;
    m_Log.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                   CRect(0, 0, 100, m_LogHeight), this, IDC_LOG);
    // The log begins with the hints; the game's lines follow them.
    m_Flow.m_logText = ReplaceWordZenkoku(kIntroText);
    // m_Flow.m_logText holds the full log and the window shows a copy. WriteLog appends to that
    // text and hands it over whole.
    m_Log.SetText(m_Flow.m_logText, false, true);
    m_TitleBar.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), "TitleBar",
                        WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 50), this, IDC_TITLE_BAR);
    m_NationalMap.m_NoRefit = true;
    m_NationalMap.CreateEx(WS_EX_CLIENTEDGE, mapStyle | WS_VISIBLE, CRect(0, 0, 100, 100), this,
                           CNationalMapWnd::ID);
    // Created without WS_VISIBLE: the national map is the first view, and ShowKuni swaps the two
    // windows later.
    m_ProvinceMap.CreateEx(WS_EX_CLIENTEDGE, mapStyle, CRect(0, 0, 100, 100), this, CProvinceMapWnd::ID);
    m_Splitter.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_SIZENS)), "",
                        WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), this, IDC_SPLITTER);
    // Set before Create, so the image list is there when the panel's own setup runs.
    m_Panel.m_pImageList = &m_RankingImageList;
    m_Panel.Create(CCommandPanelDlg::IDD, this);
    ::CheckDlgButton(m_Panel.m_hWnd, IDC_CLAN_NAMES, BST_CHECKED);  // clan names shown
    m_Panel.ShowWindow(SW_SHOW);
    // Size messages can arrive before this point, for instance from SetWindowPlacement above.
    // OnSize and LayoutChildren ignore them until the flag says that the children exist.
    m_LaidOut = true;
    LayoutChildren();
    StartGameMusic(m_hWnd);
    m_NationalMap.FitMap(-1);
    m_NationalMap.ResetScrollSizes();
    // Copied after FitMap and before DrawCloud, so the clean picture has no clouds in it.
    // RestoreCleanBmp relies on that: clouds in the copy would stay behind as the drawn ones
    // drift.
    MapPixels::CopyBitmap(m_NationalMap.m_CleanBmp, m_NationalMap.m_Bmp);
    m_NationalMap.DrawCloud();

    // The user settings and the display settings of the profile.
    LoadSettingsFile();
    if (app) {
        g_cloudZenkoku = app->GetProfileInt("Settings", "CloudZenkoku", 1) != 0;
        g_cloudKuni = app->GetProfileInt("Settings", "CloudKuni", 1) != 0;
    }

    g_mainMapRect = MAIN_MAP_RECT();
    // The seconds within the day, 0 to 86399, so games started at different times differ. A
    // benchmark replaces this seed with 0.
    MsSrand(static_cast<unsigned int>(std::time(nullptr) % 86400));
    g_playerDaimyou = -1;
    g_viewDaimyou = -1;
    g_phase = 0;
    ResetKuniViewCenters();
    m_Flow.SetPhaseCommands(1);
    m_ProvinceShown = false;
    m_SelectedKuni = -1;
    SetWindowText("Valdrimore");
    ShowWindow(SW_SHOW);
    // Painted at once, because the start menu opens from inside this method and the window should
    // be complete behind it.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DrawStatusBoard(kProductTitle, false);

    // False means that the player quit and EndDialog has been called; there is no focus to look
    // after.
    if (!RunStartMenuLoop())
        return TRUE;
    return m_StartOutcome == START_LOADED ? FALSE : TRUE;
}

int CMainDlg::RunStartMenu()
{
    CStartMenuDlg menu(this);
    // Closing the menu in another way than OK counts as quitting.
    if (menu.DoModal() != IDOK)
        return CStartMenuDlg::QUIT;
    return menu.m_Result;
}

// Writes the chosen clan even when the dialog was cancelled, so the caller has to test the result
// before it uses the clan.
int CMainDlg::RunClanSelect(int* clan)
{
    CClanSelectDlg dlg(this);
    const int result = static_cast<int>(dlg.DoModal());
    *clan = dlg.m_Chosen;
    return result;
}

// Shows the start menu again and again until a game runs or the player quits. A cancelled dialog,
// a clan that cannot be entered or a load that fails leads back to the menu by continue. Returns
// true with a game started or loaded, and false after EndDialog. OnInitDialog and OnExit both call
// it, so it must not depend on the first start.
bool CMainDlg::RunStartMenuLoop()
{
    for (;;) {
        // Cleared on each round, so the mark of an earlier benchmark does not carry over to the
        // next choice.
        g_benchmarkRun = 0;
        const int choice = RunStartMenu();
        if (choice == CStartMenuDlg::NEW_GAME || choice == CStartMenuDlg::BENCHMARK) {
            if (choice == CStartMenuDlg::BENCHMARK) {
                CBenchmarkDlg years(this);
                if (years.DoModal() != IDOK)
                    continue;
                s_benchmarkYears = years.m_Years;
            }
            // A fixed seed, set after the years dialog and before the game is set up, gives each
            // benchmark the same random sequence from the setup on.
            if (choice == CStartMenuDlg::BENCHMARK)
                MsSrand(0);
            m_ProvinceShown = false;
            m_SelectedKuni = -1;
            ShowKuni(-1);
            m_Flow.SetupGame(choice == CStartMenuDlg::BENCHMARK);
            int clan = -1;
            // The question comes after SetupGame because the clans to choose from belong to the
            // new game. Cancelling leaves that game unused and returns to the menu, where the next
            // start sets up another. A benchmark is not asked and keeps clan -1.
            if (choice == CStartMenuDlg::NEW_GAME && RunClanSelect(&clan) != IDOK)
                continue;
            // Set by OnExit for a return from a finished game. At the first start it is false, and
            // the hints stay at the top of the log.
            if (m_EmptyLogOnStart) {
                m_Flow.m_logText.Empty();
                ShowLog("");
            }
            if (!m_Flow.EnterGame(clan, choice == CStartMenuDlg::BENCHMARK))
                continue;
            if (choice == CStartMenuDlg::BENCHMARK)
                m_Flow.m_colorByRanking = 1;
            m_StartOutcome = START_GAME;
            StartGame(choice, clan);
            return true;
        }
        if (choice == CStartMenuDlg::LOAD) {
            // 1 is the one result that means a game was loaded.
            if (LoadGame() != 1)
                continue;
            m_StartOutcome = START_LOADED;
            RebuildDisplay();
            StartTimer(50);
            // The panel gets the focus first, so it keeps it should the button not be found.
            m_Panel.SetFocus();
            if (CWnd* end = m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END))
                end->SetFocus();
            return true;
        }
        m_StartOutcome = START_QUIT;
        StopTimer();
        ::Sleep(200);
        EndDialog(IDOK);
        return false;
    }
}

// Brings menus and maps in line with a game just started or loaded, since a scenario can have its
// own words and its own castles. The province menu is built here because it greys provinces by
// their castle count; the castle menu is emptied by ShowKuni(-1).
void CMainDlg::RebuildDisplay()
{
    ApplyWordAssign();
    BuildKuniMenu();
    RefitNationalMap(-1, true);
    m_ProvinceShown = false;
    // Cleared before ShowKuni(-1), which fits the national map around m_SelectedKuni; a province
    // selected in the previous game would otherwise be picked out again.
    m_SelectedKuni = -1;
    ShowKuni(-1);
    m_Panel.ShowChangeClanButton();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CMainDlg::StartGame(int choice, int /*clan*/)
{
    RebuildDisplay();
    const bool benchmark = choice == CStartMenuDlg::BENCHMARK;
    // Timing begins after RebuildDisplay, which keeps the one-time rebuild out of the benchmark's
    // figures.
    if (benchmark)
        ScreenTimes::Begin();
    m_Flow.BeginPlay(benchmark, s_benchmarkYears);
    if (benchmark)
        ScreenTimes::End("benchmark");
}

// Enter in a dialog ends up here, and the inherited version would close the window. Left empty, it
// keeps the game open.
void CMainDlg::OnOK() {}

// Escape and the close box arrive here. The question opens with the focus on No, so a stray Enter
// does not end the game.
void CMainDlg::OnCancel()
{
    if (AskYesNo("ゲームを終了します", true) == IDYES) {
        StopTimer();
        ::Sleep(200);
        EndDialog(IDCANCEL);
    }
}

// Sends menu items, panel buttons and map clicks to their handlers. A known command returns TRUE
// even when the state of the game forbids it, so it is dropped here and does not reach the base
// class. Most game commands need a nonzero g_phase.
BOOL CMainDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const HWND from = reinterpret_cast<HWND>(lParam);
    // Menu commands carry a zero lParam. Asking for the window's handle as well as its id keeps a
    // menu item with the same number from passing for a click on the map.
    if (id == CNationalMapWnd::ID && from && from == m_NationalMap.m_hWnd) {
        OnNationalMapClick();
        return TRUE;
    }
    if (id == CProvinceMapWnd::ID && from && from == m_ProvinceMap.m_hWnd) {
        OnProvinceMapClick();
        return TRUE;
    }
    // Negative for an id that is no command button; such an id goes on to the switch below.
    const int button = CommandButtonOfId(id);
    if (button >= 0) {
        // Orders can be given in phases 1 to 6 by a player who is neither just viewing nor has
        // delegated everything.
        if (g_phase >= 1 && g_phase <= 6 && !g_viewOnly && !g_fullDelegation)
            OnCmd(button);
        return TRUE;
    }
    const bool playing = g_phase != 0;
    switch (id) {
    case CCommandPanelDlg::IDC_PHASE_END:
        OnPhaseEnd();
        return TRUE;
    case IDC_NATIONAL_MAP:
        ShowKuni(-1);
        return TRUE;
    case ID_DATA_LOAD:
        OnDataLoad();
        return TRUE;
    case ID_DATA_SAVE:
        OnDataSave();
        return TRUE;
    case ID_SAVE_VIEW_ONLY:
        if (playing)
            SaveViewOnly();
        return TRUE;
    // Returns without a question; ReturnToStartMenu posts this id when the flow asks for the menu.
    // ID_EXIT_MENU below asks first.
    case ID_RETURN_TO_MENU:
        OnExit();
        return TRUE;
    case ID_EXIT_MENU:
        OnExitMenu();
        return TRUE;
    case ID_HELP_TOPICS:
        ShowGameHelp(m_hWnd);
        return TRUE;
    case BGM_SETTINGS_COMMAND:
        RunBgmSettings(this, GameBgm());
        return TRUE;
    case ID_ABOUT: {
        StopTimer();
        CGameAboutDlg about(this);
        RunScreen(about);
        // With no game on, the timer stays off after the screen closes.
        if (playing)
            StartTimer(50);
        return TRUE;
    }
    case ID_CLAN_LIST:
    case IDC_CLAN_LIST_BUTTON:
        if (playing)
            OnClanList();
        return TRUE;
    case ID_TRADE_SHIP_LIST:
    case IDC_TRADE_SHIP_LIST_BUTTON:
        if (playing)
            OnTradeShipList();
        return TRUE;
    case ID_GENERAL_LIST:
    case IDC_GENERAL_LIST_BUTTON:
        if (playing)
            OnGeneralList();
        return TRUE;
    case IDC_WARSHIP_LIST_BUTTON:
        if (playing)
            OnWarshipList();
        return TRUE;
    case ID_SCENARIO_INFO:
        if (playing)
            OnScenarioInfo();
        return TRUE;
    case ID_VARIABLE_INFO:
        if (playing)
            OnVariableInfo();
        return TRUE;
    case ID_DISPLAY_SETTINGS:
        OnDisplaySettings();
        return TRUE;
    case IDC_CLAN_NAMES:
        return TRUE;
    // This button and the full delegation item below have opposite conditions: one works while
    // delegation is on, the other while it is off. Neither works in view-only mode.
    case IDC_AUTO:
        if (playing && g_fullDelegation && !g_viewOnly)
            OnAuto();
        return TRUE;
    case ID_FULL_DELEGATION:
        if (playing && !g_fullDelegation && !g_viewOnly)
            OnFullDelegation();
        return TRUE;
    case IDC_COLOUR_BY_RANK:
        OnColourByRank();
        return TRUE;
    case IDC_CHANGE_DAIMYOU:
        if (playing)
            OnChangeDaimyou();
        return TRUE;
    default:
        break;
    }
    // Province ids are 3000 plus the province number and castle ids 4000 plus the castle number,
    // as the two menu builders give them: 3012 is province 12 and 4012 castle 12. SHELL_KUNI_SLOTS
    // must not exceed 1000, or this range would swallow castle ids.
    if (id >= 3000 && id < 3000 + SHELL_KUNI_SLOTS) {
        if (playing)
            OnKuniMenu(id);
        return TRUE;
    }
    if (id >= 4000 && id < 4000 + SHIRO_MAX) {
        if (playing)
            OnShiroMenu(id);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CMainDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notification codes are negative numbers kept in an unsigned field, hence the cast. The
    // sender's handle is compared too, since an id is unique only within one parent.
    if (hdr && hdr->idFrom == CNationalMapWnd::ID && hdr->code == static_cast<UINT>(NM_RCLICK) &&
        hdr->hwndFrom == m_NationalMap.m_hWnd) {
        OnNationalMapRClick();
        *result = 0;
        return TRUE;
    }
    // A click in the command panel's clan list opens the selected clan.
    if (hdr && hdr->idFrom == CCommandPanelDlg::IDC_CLAN_LIST && hdr->code == static_cast<UINT>(NM_CLICK) &&
        hdr->hwndFrom == m_Panel.m_ClanList.m_hWnd) {
        OnClanListClick();
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// Hands the turn over to the flow. Timer and phase end button are switched off first, so a second
// click cannot end the phase again while the computer plays; BeginPlayerTurn switches both on.
void CMainDlg::OnPhaseEnd()
{
    if (g_phase < 1 || g_phase > 6)
        return;
    StopTimer();
    EnablePhaseEnd(false);
    // Back to the national map: the province map would keep showing the
    // castles as they were before the computer's turns.
    if (m_ProvinceShown)
        ShowKuni(-1);
    m_Flow.OnPhaseEnd();
}

void CMainDlg::OnExitMenu()
{
    if (AskOkCancel("ゲームを終了します", true) == IDOK)
        OnExit();
}

void CMainDlg::OnExit()
{
    StopTimer();
    // Stays off until RefitNationalMap next runs, which happens as soon as another game is set up
    // or loaded.
    m_AnimateMaps = false;
    GameBgm().StopBgm();
    // The flow asks to return to the start menu as it resets: that is this
    // very return, not one more (a posted one ran inside the start menu's
    // loop, left again and again until the stack overflowed).
    m_LeavingGame = true;
    m_Flow.OnExit();
    m_LeavingGame = false;
    // The clans, the date and the phase go back to their values before a game. With g_phase at 0,
    // OnCommand turns down the commands that need a running game while the start menu is open.
    g_playerDaimyou = g_viewDaimyou = -1;
    g_year = g_startYear;
    g_month = g_startMonth;
    g_phase = 0;
    ResetKuniViewCenters();
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DrawStatusBoard(kProductTitle, false);
    m_EmptyLogOnStart = true;
    // The menu runs inside this handler, so OnExit returns only when another game has started or
    // the player has quit. The result is not needed: on quitting, the loop has already called
    // EndDialog. The flag around the call empties the log for the next new game.
    RunStartMenuLoop();
    m_EmptyLogOnStart = false;
}

void CMainDlg::OnDataLoad()
{
    StopTimer();
    if (LoadGame() == 1) {
        RebuildDisplay();
        m_Panel.SetFocus();
        if (CWnd* end = m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END))
            end->SetFocus();
    }
    // Runs after a cancelled or failed load too: the game still in play needs its animation back.
    if (g_phase != 0)
        StartTimer(50);
}

void CMainDlg::OnDataSave()
{
    if (g_phase == 0)
        return;
    SaveGame();
}

// Switches between the two maps. A number from 0 to g_kuniCount - 1 opens that province; any
// other, by habit -1, shows the national map. The way back leaves m_SelectedKuni alone, so the
// national map is fitted around the province just left.
void CMainDlg::ShowKuni(int kuni)
{
    if (!m_NationalMap.m_hWnd)
        return;
    const ScreenTimes::Scope timed(ScreenTimes::NATIONAL_SHOW);
    if (kuni < 0 || kuni >= g_kuniCount) {
        // Fitted while still hidden and without a repaint; the map is painted once, after the
        // windows have changed places.
        RefitNationalMap(m_SelectedKuni, false);
        m_NationalMap.ShowWindow(SW_SHOW);
        m_ProvinceMap.ShowWindow(SW_HIDE);
        m_TitleBar.ShowWindow(SW_SHOW);
        m_Log.ShowWindow(SW_SHOW);
        m_Splitter.ShowWindow(SW_SHOW);
        if (CWnd* back = m_Panel.GetDlgItem(IDC_NATIONAL_MAP))
            back->ShowWindow(SW_HIDE);
        if (CWnd* names = m_Panel.GetDlgItem(IDC_CLAN_NAMES))
            names->ShowWindow(SW_HIDE);
        m_ProvinceShown = false;
        {
            const ScreenTimes::Scope paint(ScreenTimes::NATIONAL_PAINT);
            m_NationalMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        // The castle menu lists the castles of the province on show, so the national map leaves it
        // empty.
        BuildShiroMenu(-1);
        return;
    }
    // The province is drawn and its clean copy taken before the window appears, so the province
    // shown last is not seen for a moment. OnTimer needs that copy to undo clouds and blinking.
    m_ProvinceMap.ShowKuni(kuni);
    MapPixels::CopyBitmap(m_ProvinceMap.m_CleanBmp, m_ProvinceMap.m_Bmp);
    m_ProvinceMap.ShowWindow(SW_SHOW);
    m_TitleBar.ShowWindow(SW_HIDE);
    m_NationalMap.ShowWindow(SW_HIDE);
    m_Log.ShowWindow(SW_HIDE);
    m_Splitter.ShowWindow(SW_HIDE);
    if (CWnd* back = m_Panel.GetDlgItem(IDC_NATIONAL_MAP))
        back->ShowWindow(SW_SHOW);
    if (CWnd* names = m_Panel.GetDlgItem(IDC_CLAN_NAMES))
        names->ShowWindow(SW_HIDE);
    // Selection and view are set before the panel is refreshed, so the refresh meets the new
    // province.
    m_SelectedKuni = kuni;
    m_ProvinceShown = true;
    RefreshCommandPanel();
    m_ProvinceMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    BuildShiroMenu(kuni);
}

// Draws the national map afresh in layers: the map itself, the clean copy, the clouds, then the
// castles. Pass repaint as false when the caller paints the window itself, as ShowKuni does.
void CMainDlg::RefitNationalMap(int kuni, bool repaint)
{
    if (!m_NationalMap.m_hWnd)
        return;
    // Animation and window painting are both held back, so neither shows a half-built picture.
    m_AnimateMaps = false;
    m_NationalMap.SetRedraw(FALSE);
    {
        const ScreenTimes::Scope timed(ScreenTimes::NATIONAL_FIT);
        m_NationalMap.FitMap(kuni);
        m_NationalMap.ResetScrollSizes();
    }
    {
        const ScreenTimes::Scope timed(ScreenTimes::NATIONAL_CLEAN);
        MapPixels::CopyBitmap(m_NationalMap.m_CleanBmp, m_NationalMap.m_Bmp);
    }
    {
        const ScreenTimes::Scope timed(ScreenTimes::NATIONAL_CLOUDS);
        m_NationalMap.DrawCloud();
    }
    RedrawNationalMap(false);
    // Switched on whatever it was before. This is also what starts the national animation again
    // after OnExit.
    m_AnimateMaps = true;
    m_NationalMap.SetRedraw(TRUE);
    if (repaint) {
        const ScreenTimes::Scope timed(ScreenTimes::NATIONAL_PAINT);
        m_NationalMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

bool CMainDlg::KuniHasShiro(int kuni) const
{
    // The range is checked first, so -1 and other numbers outside the map are simply false and
    // never reach the castle count.
    return kuni >= 0 && kuni < g_kuniCount && CountShiroInKuni(kuni) > 0;
}

void CMainDlg::OnKuniMenu(int id)
{
    const int kuni = id - 3000;
    if (kuni < 0 || kuni >= g_kuniCount)
        return;
    // A scenario need not have castles in every province of the map; one without castles gets a
    // notice and the view stays as it is.
    if (KuniHasShiro(kuni)) {
        ShowKuni(kuni);
        return;
    }
    CString text;
    text.Format("このシナリオでは、%sのデータはありません", static_cast<LPCSTR>(GetMapCtrl().KuniName(kuni)));
    Notice(text);
}

void CMainDlg::OnShiroMenu(int id)
{
    const int shiro = id - 4000;
    if (shiro < 0 || shiro >= g_shiroCount)
        return;
    // The timer rests while the castle screen is open, so no frames are drawn behind it.
    StopTimer();
    CCastleInfoDlg dlg;
    dlg.m_Shiro = shiro;
    // The image list is optional; without one the dialog gets a null handle.
    CImageList* icons = SmallIcons();
    dlg.m_SmallImages = icons ? icons->GetSafeHandle() : nullptr;
    dlg.m_OpenClanInfo = OpenClanInfoScreen;
    RunScreen(dlg);
    StartTimer(50);
}

void CMainDlg::OnNationalMapClick()
{
    // The map window records what was hit, and a negative number means no province. Going through
    // OnKuniMenu gives a click the same checks and notice as the menu.
    const int kuni = m_NationalMap.m_ClickedKuni;
    if (kuni >= 0)
        OnKuniMenu(3000 + kuni);
}

void CMainDlg::OnNationalMapRClick()
{
    if (m_ProvinceShown)
        return;
    const int kuni = m_NationalMap.m_ClickedKuni;
    // Selecting the same province again would only repeat the costly refit.
    if (!KuniHasShiro(kuni) || kuni == m_SelectedKuni)
        return;
    m_SelectedKuni = kuni;
    RefitNationalMap(kuni, true);
    RefreshCommandPanel();
}

void CMainDlg::OnProvinceMapClick()
{
    // A castle takes precedence over the province it stands in. Otherwise the click opens another
    // province, provided that it has castles.
    const int shiro = m_ProvinceMap.m_ClickedShiro;
    if (shiro >= 0) {
        OnShiroMenu(4000 + shiro);
        return;
    }
    const int kuni = m_ProvinceMap.m_ClickedKuni;
    if (kuni != -1 && kuni != m_SelectedKuni && KuniHasShiro(kuni))
        ShowKuni(kuni);
}

void CMainDlg::ApplyWordAssign()
{
    HMENU bar = ::GetMenu(m_hWnd);
    if (!bar)
        return;
    // The item's own popup is handed back in together with the new text, so the title changes and
    // the castle list below it stays attached.
    const CString shiro = ReplaceWordShiro("城情報(&S)");
    ::ModifyMenuW(bar, MENU_SHIRO, MF_BYPOSITION | MF_POPUP | MF_STRING,
                  reinterpret_cast<UINT_PTR>(::GetSubMenu(bar, MENU_SHIRO)), AfxWide(shiro).c_str());
    HMENU info = ::GetSubMenu(bar, MENU_INFO);
    const struct {
        UINT id;
        CString text;
    } items[] = {{ID_TRADE_SHIP_LIST, ReplaceWordKouekisen("交易船一覧(&T)")},
                 {ID_CLAN_LIST, ReplaceWordDaimyouke("大名家一覧(&D)")},
                 {ID_GENERAL_LIST, ReplaceWordBushou("武将一覧(&B)")}};
    // Found by command id and not by position, so the order of the items in the menu does not
    // matter.
    for (const auto& item : items)
        if (info)
            ::ModifyMenuW(info, item.id, MF_BYCOMMAND | MF_STRING, item.id, AfxWide(item.text).c_str());
    ::DrawMenuBar(m_hWnd);
}

namespace {

void AppendText(HMENU menu, UINT flags, UINT_PTR id, const std::string& text)
{
    ::AppendMenuW(menu, flags | MF_STRING, id, AfxWide(text.c_str()).c_str());
}

void EmptyMenu(HMENU menu)
{
    // Deleting moves the rest up, so position 0 is right each time. For an invalid menu the count
    // is -1 and the loop does not start.
    while (::GetMenuItemCount(menu) > 0)
        ::DeleteMenu(menu, 0, MF_BYPOSITION);  // destroys the item's popup too
}

// Whether the menu holds these items already, in order: the same separators,
// texts and ids.
bool MenuHolds(HMENU menu, const std::vector<GamePhaseCommands::MenuItem>& items)
{
    if (::GetMenuItemCount(menu) != static_cast<int>(items.size()))
        return false;
    for (size_t i = 0; i < items.size(); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        // One less than the buffer, which leaves room for the terminator. A longer text arrives
        // cut, compares as different and so leads to a rebuild.
        info.cch = 255;
        // The phase commands form a flat list, so an item with a popup cannot be one of them.
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || info.hSubMenu)
            return false;
        const GamePhaseCommands::MenuItem& item = items[i];
        // An empty text stands for a separator in the flow's item list; BuildCommandMenu reads it
        // the same way.
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        if (separator != item.text.empty())
            return false;
        if (!separator && (info.wID != static_cast<UINT>(item.id) || AfxWide(item.text.c_str()) != text))
            return false;
    }
    return true;
}

}  // namespace

// Sorts the provinces into one popup for each region, below an entry for the national map. It
// depends on the map and on the scenario's castles and must run again when either changes.
void CMainDlg::BuildKuniMenu()
{
    HMENU bar = ::GetMenu(m_hWnd);
    HMENU popup = bar ? ::GetSubMenu(bar, MENU_KUNI) : nullptr;
    if (!popup)
        return;
    EmptyMenu(popup);
    const CString national = ReplaceWordZenkoku("全国マップ(&W)");
    AppendText(popup, 0, IDC_NATIONAL_MAP, static_cast<const char*>(national));
    ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    // One popup for every region, however many the map has.
    for (int j = 0; j < map.m_RegionCount; ++j) {
        HMENU region = ::CreatePopupMenu();
        int n = 0;
        for (int k = 0; k < map.m_KuniCount && k < SHELL_KUNI_SLOTS; ++k) {
            if (map.m_pKuni[k].Region != j)
                continue;
            // The id comes from the number on the map, while n counts the entries of this region
            // alone and gives each popup its own run of access keys. The third entry may thus be
            // province 41 with id 3041. Provinces without castles are greyed.
            AppendText(region, CountShiroInKuni(k) == 0 ? MF_GRAYED : 0, 3000 + k,
                       MenuAccelText(map.KuniName(k), n++));
        }
        // The main popup takes over the region's popup here, and EmptyMenu destroys it with its
        // item.
        AppendText(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(region), MenuAccelText(map.RegionName(j), j));
    }
    ::DrawMenuBar(m_hWnd);
}

void CMainDlg::BuildCommandMenu(const std::vector<GamePhaseCommands::MenuItem>& items)
{
    HMENU bar = ::GetMenu(m_hWnd);
    HMENU popup = bar ? ::GetSubMenu(bar, MENU_COMMAND) : nullptr;
    // Each phase gives its menu again; only a changed one is built and the
    // menu bar drawn (which redraws the window's frame).
    if (!popup || MenuHolds(popup, items))
        return;
    EmptyMenu(popup);
    for (const GamePhaseCommands::MenuItem& item : items) {
        if (item.text.empty())
            ::AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        else
            AppendText(popup, 0, static_cast<UINT_PTR>(item.id), item.text);
    }
    ::DrawMenuBar(m_hWnd);
}

void CMainDlg::BuildShiroMenu(int kuni)
{
    HMENU bar = ::GetMenu(m_hWnd);
    HMENU popup = bar ? ::GetSubMenu(bar, MENU_SHIRO) : nullptr;
    if (!popup)
        return;
    EmptyMenu(popup);
    // With -1 the menu stays empty. The id carries the castle's number in the whole scenario, not
    // its place in this list, because OnShiroMenu and OnMenuSelect take it back as that number.
    if (kuni >= 0) {
        int n = 0;
        for (int s = 0; s < g_shiroCount; ++s)
            if (g_shiroInit[s].kuni == kuni)
                AppendText(popup, 0, 4000 + s, MenuAccelText(g_shiroInit[s].name, n++));
    }
    ::DrawMenuBar(m_hWnd);
}

// Places the children for the present client size and log height. The panel keeps its own width,
// and LayoutMainChildren divides the rest.
void CMainDlg::LayoutChildren()
{
    if (!m_LaidOut || !m_Panel.m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const MainLayout l = LayoutMainChildren(client.Width(), client.Height(), m_Panel.Width(), m_LogHeight);
    m_Panel.MoveWindow(&l.panel);
    m_Log.MoveWindow(&l.log);
    m_Splitter.MoveWindow(&l.splitter);
    m_TitleBar.MoveWindow(&l.titleBar);
    // The board's picture depends on its width, so it is drawn again from the title and date flag
    // kept by the last call.
    DrawStatusBoard(m_StatusText.c_str(), m_StatusWithDate);
    // Moved without a repaint: callers refit the national map afterwards, or it is hidden behind
    // the province map.
    m_NationalMap.MoveWindow(l.map.left, l.map.top, l.map.right - l.map.left, l.map.bottom - l.map.top, FALSE);
    m_ProvinceMap.MoveWindow(&l.province);
}

BOOL CMainDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}

void CMainDlg::OnSize(UINT, int, int)
{
    Default();
    if (!m_LaidOut)
        return;
    LayoutChildren();
    // While a province is shown the national map is hidden, and ShowKuni(-1) fits it to the new
    // size on the way back.
    if (!m_ProvinceShown)
        RefitNationalMap(m_SelectedKuni, true);
}

// Stores the placement under the names OnInitDialog reads, while the windows still exist to be
// measured, and then removes the hooks.
void CMainDlg::OnDestroy()
{
    StopTimer();
    EndGameMusic();
    if (CWinApp* app = AfxGetApp()) {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof wp;
        if (GetWindowPlacement(&wp)) {
            // The normal position is the rectangle the window returns to, even while it is
            // maximized; that is why the maximized state has a value of its own.
            app->WriteProfileInt("Window", "Left", wp.rcNormalPosition.left);
            app->WriteProfileInt("Window", "Top", wp.rcNormalPosition.top);
            app->WriteProfileInt("Window", "Right", wp.rcNormalPosition.right);
            app->WriteProfileInt("Window", "Bottom", wp.rcNormalPosition.bottom);
            app->WriteProfileInt("Window", "Maximized", ::IsZoomed(m_hWnd) ? 1 : 0);
        }
        // When start-up ended at the map file there is no log window, and the stored height stays
        // as it was.
        if (m_Log.m_hWnd) {
            CRect log;
            m_Log.GetWindowRect(&log);
            app->WriteProfileInt("Window", "LogWindowHeight", log.Height());
        }
    }
    // Taken out before the window is gone, so the game no longer calls into it. Clearing s_mainDlg
    // makes the destructor skip the same work.
    if (s_mainDlg == this) {
        SetGameUi(m_PreviousUi);
        s_mainDlg = nullptr;
        GetShellServices().afterGameLoaded = nullptr;
        GetShellServices().runUtility = nullptr;
    }
    if (m_Panel.m_hWnd)
        m_Panel.DestroyWindow();
}

// --- IGameUi ---------------------------------------------------------------

void CMainDlg::Notice(const char* text)
{
    // The time the player takes to answer is booked as waiting and not as work.
    const ScreenTimes::Scope timed(ScreenTimes::WAIT);
    ScreenTimes::Note(text);
    m_Forward->Notice(text);
}
int CMainDlg::AskYesNo(const char* text, bool focusNo) { return m_Forward->AskYesNo(text, focusNo); }
int CMainDlg::AskOkCancel(const char* text, bool focusCancel) { return m_Forward->AskOkCancel(text, focusCancel); }
void CMainDlg::DebugNotice(const char* text) { m_Forward->DebugNotice(text); }
bool CMainDlg::ChooseOpenFile(const GameFileChoice& c, std::string* path) { return m_Forward->ChooseOpenFile(c, path); }
bool CMainDlg::ChooseSaveFile(const GameFileChoice& c, std::string* path) { return m_Forward->ChooseSaveFile(c, path); }
int CMainDlg::AskRecruit(int reserveIndex, const char* q)
{
    // Stops the animation timer for as long as the screen is open. It is a local object, so the
    // timer starts again only after the answer has been taken. The other forwarded screens that
    // use ScreenPause work the same way.
    const ScreenPause pause(*this);
    return m_Forward->AskRecruit(reserveIndex, q);
}
int CMainDlg::AskEnvoyVisit(const char* caption, int mode, int daimyou, bool* hostage)
{
    const ScreenPause pause(*this);
    return m_Forward->AskEnvoyVisit(caption, mode, daimyou, hostage);
}
int CMainDlg::ChooseHostage(int daimyou, int* reserveIndex)
{
    const ScreenPause pause(*this);
    return m_Forward->ChooseHostage(daimyou, reserveIndex);
}
void CMainDlg::ShowSurrender(int count, const int* bushou)
{
    const ScreenPause pause(*this);
    m_Forward->ShowSurrender(count, bushou);
}
int CMainDlg::ChooseTaxLevel(const std::vector<signed char>& crops)
{
    const ScreenPause pause(*this);
    return m_Forward->ChooseTaxLevel(crops);
}
void CMainDlg::ShowIncomeReport(const GameIncomeReport& report)
{
    const ScreenPause pause(*this);
    m_Forward->ShowIncomeReport(report);
}
void CMainDlg::ShowTradeShipReturn(const std::vector<GameTradeShipRow>& rows)
{
    const ScreenPause pause(*this);
    m_Forward->ShowTradeShipReturn(rows);
}
void CMainDlg::ShowGunAcquired(const GameGunNotice& notice)
{
    const ScreenPause pause(*this);
    m_Forward->ShowGunAcquired(notice);
}
void CMainDlg::EventMessage(const char* title, const char* text)
{
    const ScreenPause pause(*this);
    m_Forward->EventMessage(title, text);
}
void CMainDlg::TimedEventWindow(int event, const BYTE* hits)
{
    const ScreenPause pause(*this);
    m_Forward->TimedEventWindow(event, hits);
}
int CMainDlg::AskChoice(const char* question, const std::vector<std::string>& choices)
{
    const ScreenPause pause(*this);
    return m_Forward->AskChoice(question, choices);
}
double CMainDlg::AskNumber(const char* question)
{
    const ScreenPause pause(*this);
    return m_Forward->AskNumber(question);
}
bool CMainDlg::ChooseBlockadeCrews(int shiro, std::vector<int>* chosen)
{
    const ScreenPause pause(*this);
    return m_Forward->ChooseBlockadeCrews(shiro, chosen);
}
bool CMainDlg::FightSiegeInPerson(IGameSiegeTurns& siege, GameSiegeResult* result)
{
    const ScreenPause pause(*this);
    return m_Forward->FightSiegeInPerson(siege, result);
}
bool CMainDlg::FightBattleInPerson(int kind, IGameBattleTurns& battle)
{
    const ScreenPause pause(*this);
    return m_Forward->FightBattleInPerson(kind, battle);
}
bool CMainDlg::DeployArmy(GameDeployment* deployment)
{
    const ScreenPause pause(*this);
    return m_Forward->DeployArmy(deployment);
}
bool CMainDlg::ChooseSeaFightNavy(int shiro, bool withGarrison, int* ships, std::vector<int>* generals)
{
    const ScreenPause pause(*this);
    return m_Forward->ChooseSeaFightNavy(shiro, withGarrison, ships, generals);
}
void CMainDlg::ShowBattleResults(const char* battles, const char* fates)
{
    const ScreenPause pause(*this);
    m_Forward->ShowBattleResults(battles, fates);
}
void CMainDlg::ReportFault(const char* message, const char* details)
{
    const ScreenPause pause(*this);
    m_Forward->ReportFault(message, details);
}
void CMainDlg::ShowGeneralEvents(const char* deaths, const char* appearances)
{
    const ScreenPause pause(*this);
    m_Forward->ShowGeneralEvents(deaths, appearances);
}

void CMainDlg::WriteLog(const char* text)
{
    // The text is kept in full, and ShowLog replaces the window's contents with it instead of
    // adding a line.
    m_Flow.m_logText += text;
    ShowLog(m_Flow.m_logText);
}

void CMainDlg::ShowVassalSuccess(const char* text)
{
    const ScreenPause pause(*this);
    m_Forward->ShowVassalSuccess(text);
}

// Panel and command menu are filled from the same set, so both offer the same orders. The menu
// does not need the panel to exist.
void CMainDlg::ShowPhaseCommands(const GamePhaseCommands& commands)
{
    const ScreenTimes::Scope timed(ScreenTimes::PANEL);
    if (m_Panel.m_hWnd)
        m_Panel.ShowCommands(commands);
    BuildCommandMenu(commands.menu);
}

void CMainDlg::ShowCaption(const GameCaption& caption)
{
    if (m_Panel.m_hWnd) {
        const ScreenTimes::Scope timed(ScreenTimes::PANEL);
        m_Panel.ShowCaption(caption);
    }
    // A scenario without a title shows the program's own. From here on the date and the clan's
    // figures are wanted too; LayoutChildren repeats that choice after a resize.
    DrawStatusBoard(g_title.IsEmpty() ? kProductTitle : static_cast<LPCSTR>(g_title), true);
    RefreshCommandPanel();
}

void CMainDlg::ShowClanRanking(const std::vector<GameClanRow>& rows)
{
    const ScreenTimes::Scope timed(ScreenTimes::RANKING);
    // Two lists of equal length, read by one index in RedrawNationalMap: the clan and the number
    // of its ranking colour. They must be filled together.
    m_Ranking.clear();
    m_RankingImage.clear();
    for (const GameClanRow& row : rows) {
        m_Ranking.push_back(row.daimyou);
        m_RankingImage.push_back(row.image);
    }
    if (m_Panel.m_hWnd)
        m_Panel.ShowRanking(rows);
}

void CMainDlg::ShowLog(const char* text)
{
    const ScreenTimes::Scope timed(ScreenTimes::LOG);
    // An unchanged log is left as it is (and where the player scrolled it).
    if (m_Log.m_hWnd && std::strcmp(m_Log.GetText(), text) != 0)
        m_Log.SetText(text, true, true);
}

void CMainDlg::BeginMonthEnd(int /*season*/)
{
    StopTimer();
    {
        const ScreenTimes::Scope timed(ScreenTimes::MUSIC);
        GameBgm().PlayBgm(0);
    }
    // The month's end plays on the national map, so an open province is closed first.
    ShowKuni(-1);
    if (g_benchmarkRun)
        ScreenTimes::Snapshot("benchmark so far");
}

void CMainDlg::BeginPlayerTurn(int /*phase*/)
{
    if (!m_NationalMap.m_hWnd)
        return;
    // An automatic run goes on by itself: a click on its stop button that
    // came while a phase ran is the one that is to stop it.
    if (!g_autoRunning)
        DiscardQueuedInput();
    // Undoes what OnPhaseEnd switched off, once the old input has been thrown away. In the other
    // order a click still queued could meet an enabled button.
    RefreshCommandPanel();
    EnablePhaseEnd(true);
    // With the focus here, Enter ends the phase.
    if (CWnd* end = m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END))
        end->SetFocus();
    StartTimer(50);
}

void CMainDlg::RedrawBeforePhaseEnd() { RedrawNationalMap(true); }

// Posted and not called, because the flow is still at work when it asks. OnExit runs only after
// the flow has returned to the message loop. During OnExit itself the request is ignored.
void CMainDlg::ReturnToStartMenu()
{
    if (!m_LeavingGame)
        PostMessage(WM_COMMAND, ID_RETURN_TO_MENU, 0);
}

void CMainDlg::EndProgram()
{
    StopTimer();
    EndDialog(IDOK);
}

// --- Animation, colouring, status board ----------------------------------------

void CMainDlg::BuildRankingImages()
{
    m_RankingImages = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 12, 12);
    m_RankingImageList.Attach(m_RankingImages);
    HDC screen = ::GetDC(nullptr);
    for (int i = 0; i < RANKING_COLOUR_COUNT; ++i) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = 16;
        // A negative height puts row 0 at the top, so y * 16 + x is the pixel at (x, y).
        bi.bmiHeader.biHeight = -16;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_RankingBitmaps[i] = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Without pixel memory there is nothing to draw into; the other colours are still made.
        if (!m_RankingBitmaps[i] || !bits)
            continue;
        DWORD* px = static_cast<DWORD*>(bits);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const COLORREF c = RankingSwatchPixel(i, x, y);
                // A COLORREF keeps red in its lowest byte, a 32-bit bitmap blue, so the two change
                // places: RGB(255, 128, 64), 0x004080FF as a COLORREF, is stored as 0x00FF8040.
                px[y * 16 + x] = GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16);
            }
        // The mask colour occurs in no swatch, so no pixel turns transparent. A new ranking colour
        // must not be this one.
        if (m_RankingImages)
            ImageList_AddMasked(m_RankingImages, m_RankingBitmaps[i], RGB(0, 0, 128));
    }
    ::ReleaseDC(nullptr, screen);
}

void CMainDlg::StartTimer(int ms)
{
    if (m_hWnd) {
        // Setting a timer with an id already in use replaces it, so repeated calls change the
        // interval and never add a second timer. The flag lets ScreenPause know whether one was
        // running.
        SetTimer(MAIN_ANIMATION_TIMER, static_cast<UINT>(ms));
        m_TimerArmed = true;
    }
}

void CMainDlg::StopTimer()
{
    if (m_hWnd)
        KillTimer(MAIN_ANIMATION_TIMER);
    m_TimerArmed = false;
}

// Remembers whether the timer was running and stops it; the member is initialised before StopTimer
// clears the flag. Pauses can nest: an inner one finds the timer off and leaves it off, and the
// outermost starts it again.
CMainDlg::ScreenPause::ScreenPause(CMainDlg& dlg) : m_Dlg(dlg), m_Rearm(dlg.m_TimerArmed)
{
    m_Dlg.StopTimer();
}

CMainDlg::ScreenPause::~ScreenPause()
{
    if (m_Rearm)
        m_Dlg.StartTimer(50);
}

// Draws one animation frame for the map on show. The timer works as a single shot: it is stopped
// here and set again at the end for the time that is left, so a slow frame does not bring the next
// one in while it is being drawn.
void CMainDlg::OnTimer(UINT_PTR id)
{
    if (id != MAIN_ANIMATION_TIMER) {
        Default();
        return;
    }
    StopTimer();
    const ScreenTimes::Scope timed(ScreenTimes::TIMER);
    ::timeBeginPeriod(1);
    // Taken with the timer resolution raised to 1 ms; a coarser clock would blur the few
    // milliseconds a frame takes. The matching timeEndPeriod must run on each way out.
    const DWORD start = ::timeGetTime();
    ++m_FrameCounter;
    const int cloudWidth = g_pictureStore.GetCloudWidth();
    if (m_AnimateMaps && !m_ProvinceShown && m_NationalMap.m_hWnd) {
        m_BlinkStep = NextBlinkStep(m_BlinkStep);
        // The blink moves on each frame, the siege marker on every second one. Six blink steps and
        // three marker frames of two steps each both repeat after six frames, about 600 ms at 100
        // ms a frame.
        const bool turn = ++m_FrameDivider >= 2;
        if (turn) {
            m_FrameDivider = 0;
            m_MarkerFrame = (m_MarkerFrame + 1) % 3;
        }
        // Without clouds the clean picture is needed just when the marker changes. Drifting clouds
        // have to be wiped and drawn in a new place on each frame.
        if (!g_cloudZenkoku) {
            if (turn)
                m_NationalMap.RestoreCleanBmp();
        } else {
            m_NationalMap.RestoreCleanBmp();
            m_NationalMap.DrawCloud();
            // Moved after drawing, so the new offset shows in the next frame.
            m_NationalMap.m_CloudOffsetX = NextCloudOffset(m_NationalMap.m_CloudOffsetX, cloudWidth, 1);
        }
        // Castles and siege frames go on top of the clouds. The window is painted once, when the
        // picture is complete.
        RedrawNationalMap(false);
        m_NationalMap.FrameBesiegedShiro(g_viewDaimyou, 0, MarkerColour(m_MarkerFrame));
        m_NationalMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (m_ProvinceShown && m_ProvinceMap.m_hWnd) {
        // A count of frames during which the province picture is left alone. The timer goes on,
        // which is what brings the count down to 0.
        if (m_ProvinceMap.m_SkipFrames > 0) {
            --m_ProvinceMap.m_SkipFrames;
        } else {
            m_ProvinceMap.RestoreCleanBmp();
            if (m_ProvinceMap.m_SelectedShiro >= 0) {
                // The castle blinks on every second frame: at 70 ms a frame a step takes about 140
                // ms and the six steps about 840.
                if (m_FrameCounter & 1) {
                    m_ShiroBlinkCounter = NextBlinkStep(m_ShiroBlinkCounter);
                    m_ProvinceMap.m_BlinkStep = BlinkLevel(m_ShiroBlinkCounter);
                }
                m_ProvinceMap.DrawObjects(true);
            }
            // Drawn after the castles, so here the clouds pass over them, unlike on the national
            // map.
            if (g_cloudKuni) {
                m_ProvinceMap.DrawCloud();
                m_ProvinceMap.m_CloudOffsetX = NextCloudOffset(m_ProvinceMap.m_CloudOffsetX, cloudWidth, 2);
            }
            m_ProvinceMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    // Unsigned subtraction gives the right difference even when the clock wraps round to 0 between
    // the two readings.
    const int elapsed = static_cast<int>(::timeGetTime() - start);
    ::timeEndPeriod(1);
    StartTimer(NextFrameInterval(m_ProvinceShown, elapsed));
}

// Colours the castles in the national picture. The ranking colours come first when they are on;
// otherwise the clan in view blinks, and with no clan in view the call is made with -1 and white.
// With repaint false the change stays in the picture until the caller paints the window.
void CMainDlg::RedrawNationalMap(bool repaint)
{
    if (!m_NationalMap.m_hWnd)
        return;
    const ScreenTimes::Scope timed(ScreenTimes::NATIONAL_CASTLES);
    if (m_Flow.m_colorByRanking) {
        int leaders[10];
        COLORREF colours[10];
        int n = 0;
        // Stops after ten clans or at the end of the ranking: with 25 clans the first ten get
        // colours, with four n ends at 4.
        for (size_t i = 0; i < m_Ranking.size() && n < 10; ++i, ++n) {
            leaders[n] = m_Ranking[i];
            colours[n] = RankingColour(m_RankingImage[i]);
        }
        m_NationalMap.PaintShiroByList(leaders, colours, n);
    } else if (g_viewDaimyou != -1) {
        // Step 4 gives level 2 and so RGB(190, 190, 255).
        m_NationalMap.PaintShiroByDaimyou(g_viewDaimyou, BlinkColour(BlinkLevel(m_BlinkStep)));
    } else {
        m_NationalMap.PaintShiroByDaimyou(-1, RGB(255, 255, 255));
    }
    if (repaint) {
        const ScreenTimes::Scope paint(ScreenTimes::NATIONAL_PAINT);
        m_NationalMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CMainDlg::OnColourByRank()
{
    m_Flow.m_colorByRanking = m_Panel.m_hWnd && m_Panel.IsDlgButtonChecked(IDC_COLOUR_BY_RANK) ? 1 : 0;
    // The statistics are brought up to date before the redraw, which takes its colours from the
    // stored ranking.
    m_Flow.UpdateDaimyouStats();
    RestoreAndRedrawNationalMap();
}

// Builds the picture in the timer's order, clean map, clouds, castles, but leaves the cloud offset
// alone, so the clouds do not jump when the colours change.
void CMainDlg::RestoreAndRedrawNationalMap()
{
    m_NationalMap.RestoreCleanBmp();
    m_NationalMap.DrawCloud();
    RedrawNationalMap(true);
}

// Draws the title and, if wanted, the date and the figures of the clan in view. It is called
// often, also when nothing has changed, so it compares a description of the board with the one
// drawn last and leaves early when they match.
void CMainDlg::DrawStatusBoard(const char* text, bool withDate)
{
    // Kept even when there is no board window yet, so LayoutChildren can draw the same text later.
    m_StatusText = text ? text : "";
    m_StatusWithDate = withDate;
    if (!m_TitleBar.m_hWnd)
        return;
    const ScreenTimes::Scope timed(ScreenTimes::STATUS_BOARD);
    const int view = g_viewDaimyou;
    struct Item {
        int x;
        std::string text;
    };
    std::vector<Item> items;
    // With no clan in view, or a number outside the clans, the board shows its title alone.
    if (withDate && view >= 0 && view < g_daimyouCount)
        items = {{20, StatusDateText(g_year, g_month)},
                 {140, g_daimyou[view].name},
                 {332, StatusKokuText(SumChokkatsuKokudaka(view))},
                 {484, StatusShiroText(CountChokkatsuShiro(view))}};
    // The board is drawn again only when something on it changed: its size,
    // the font of the title, the title or an item.
    CRect client;
    m_TitleBar.GetClientRect(&client);
    // Whatever changes the picture belongs in this string, or the board would keep its old look.
    // An 800 by 50 board in language 1 begins with "800x50 1"; the line breaks keep neighbouring
    // texts from running together.
    std::string shown = std::to_string(client.Width()) + 'x' + std::to_string(client.Height()) + ' ' +
                        std::to_string(g_language) + '\n' + m_StatusText;
    for (const Item& item : items)
        shown += '\n' + item.text;
    // A board without a bitmap is drawn even if its text is the same.
    if (shown == m_StatusShown && m_TitleBar.m_Bevel.GetHbmp())
        return;
    m_TitleBar.ResetBevel();
    ZoBmp::CControlBmp& bmp = m_TitleBar.m_Bevel;
    // Leaves before m_StatusShown is set, so the next call tries again instead of taking the board
    // as drawn.
    if (!bmp.GetHbmp())
        return;
    m_StatusShown = shown;
    CFont title;
    if (g_language == 1)
        title.CreateFont(16, 8, 0, 0, 500, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH, "");
    else
        title.CreateFont(18, 0, 0, 0, 600, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH, "ＭＳ 明朝");
    const UINT format = DT_SINGLELINE | DT_NOPREFIX;
    // Black goes first, one pixel right and down, and the white title over it, which gives the
    // title a shadow.
    RECT shadow = {11, 7, bmp.GetWidth() + 1, 25};
    bmp.DrawTextA(m_StatusText.c_str(), &shadow, RGB(0, 0, 0), &title, format);
    RECT face = {10, 6, bmp.GetWidth(), 24};
    bmp.DrawTextA(m_StatusText.c_str(), &face, RGB(255, 255, 255), &title, format);
    if (!items.empty()) {
        CFont font;
        font.CreateFont(16, 0, 0, 0, 700, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH, "ＭＳ ゴシック");
        for (const Item& item : items) {
            // The light copy goes one pixel right and down and the dark text over it, so the items
            // look engraved. The right edge is fixed at about 560 whatever the width of the board.
            RECT back = {item.x + 1, 28, 561, 44};
            bmp.DrawTextA(item.text.c_str(), &back, RGB(217, 209, 202), &font, format);
            RECT front = {item.x, 27, 560, 43};
            bmp.DrawTextA(item.text.c_str(), &front, RGB(41, 36, 29), &font, format);
        }
    }
    // Painted before the call returns, so the board changes even while the computer's turns keep
    // the message loop waiting.
    m_TitleBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// --- Window handlers -----------------------------------------------------------

void CMainDlg::OnPaint()
{
    // Only a minimized window with an icon is drawn by hand; anything else takes the default path
    // and must not call BeginPaint here first.
    if (!::IsIconic(m_hWnd) || !m_LargeIcon) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawIcon(dc, (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
               (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2, m_LargeIcon);
    ::EndPaint(m_hWnd, &ps);
}

HCURSOR CMainDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_LargeIcon); }

// Nothing is drawn behind the children, which would flicker at each step of a dragged log.
BOOL CMainDlg::OnEraseBkgnd(CDC*) { return FALSE; }

void CMainDlg::OnLButtonDown(UINT flags, CPoint point)
{
    // The splitter is hidden while a province is shown, and no drag can begin then.
    if (m_Splitter.m_hWnd && m_Splitter.IsWindowVisible()) {
        CRect bar;
        m_Splitter.GetWindowRect(&bar);
        // The window rectangle is in screen coordinates and the click in client coordinates; they
        // have to match before the test.
        ScreenToClient(&bar);
        if (bar.PtInRect(point) && m_Log.m_hWnd) {
            CRect log;
            m_Log.GetWindowRect(&log);
            // Start point and starting height are kept for the whole drag, and OnMouseMove works
            // out each height from them. Adding up small moves would lose track once the height
            // meets its limit.
            m_DragStart = point;
            m_DragLogHeight = log.Height();
            // Keeps the moves coming when the mouse leaves the window.
            SetCapture();
        }
    }
    CDialog::OnLButtonDown(flags, point);
}

void CMainDlg::OnMouseMove(UINT flags, CPoint point)
{
    // There is no handler for releasing the button: the first move without it ends the drag. An x
    // of -1 means that no drag is going on.
    if (!(flags & MK_LBUTTON)) {
        if (m_DragStart.x != -1 && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_DragStart = CPoint(-1, -1);
    } else if (m_DragStart.x != -1) {
        CRect client;
        GetClientRect(&client);
        // The children are placed again before the refit, since the national map's height follows
        // from the log's.
        m_LogHeight = DragLogHeight(m_DragLogHeight, m_DragStart.y, point.y, client.Height());
        LayoutChildren();
        RefitNationalMap(m_SelectedKuni, true);
    }
    CDialog::OnMouseMove(flags, point);
}

// Follows the highlight through the menus and previews what it rests on. Titles of popups and the
// closing of a menu give -1, which falls outside both number ranges below.
void CMainDlg::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    Default();
    // For a popup the item is a position and not an id, so it must not be read as one. 0xFFFF with
    // no menu is the message sent when a menu closes.
    const bool popup = (flags & MF_POPUP) != 0 || (flags == 0xFFFF && !menu);
    const int id = popup ? -1 : static_cast<int>(item);
    // The castle menu highlights its castle on the province map.
    if (m_ProvinceShown && m_ProvinceMap.m_hWnd) {
        const int shiro = id - 4000;
        if (shiro >= 0 && shiro < g_shiroCount) {
            if (shiro != m_ProvinceMap.m_SelectedShiro) {
                m_ProvinceMap.m_BlinkStep = 0;
                m_ProvinceMap.RestoreCleanBmp();
                m_ProvinceMap.m_SelectedShiro = shiro;
                // The blink begins at step 3, the brightest level, so the castle stands out as
                // soon as the highlight reaches it.
                m_ShiroBlinkCounter = 3;
                m_ProvinceMap.m_BlinkStep = BlinkLevel(m_ShiroBlinkCounter);
            }
        } else if (m_ProvinceMap.m_SelectedShiro >= 0) {
            // The highlight has left the castles or the menu has closed, so the clean picture
            // comes back at once and does not wait for the next frame.
            m_ProvinceMap.m_BlinkStep = 0;
            m_ProvinceMap.m_SelectedShiro = -1;
            m_ProvinceMap.RestoreCleanBmp();
            m_ProvinceMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    // The province menu previews its province on the national map.
    const int kuni = id - 3000;
    // Works just while a game is on and the national map is shown. The province stays selected
    // after the menu closes, as it does after a right click.
    if (!m_ProvinceShown && kuni >= 0 && kuni < g_kuniCount && kuni != m_SelectedKuni && g_phase != 0) {
        m_SelectedKuni = kuni;
        RefitNationalMap(kuni, true);
        RefreshCommandPanel();
    }
}
