#include "MainDlg.h"

#include "BenchmarkDlg.h"
#include "ClanSelectDlg.h"
#include "CtrlDulMap.h"
#include "GameAboutDlg.h"
#include "GameHelp.h"
#include "MainDlgLayout.h"
#include "MciBgmDevices.h"
#include "MediaPlayer.h"
#include "MenuText.h"
#include "WinText.h"
#include "WordAssign.h"
#include "WorldSums.h"
#include "MapShellState.h"
#include "Random.h"
#include "SavedGame.h"
#include "ScenarioTables.h"
#include "ShellServices.h"
#include "StartMenuDlg.h"
#include "VariableListDlg.h"
#include "WinApp.h"
#include "World.h"

#include <ctime>

namespace {

const char* const kIntroText =
    "マウスの右ボタンドラッグでもスクロールが可能です\r\n"
    "全国マップで国を左クリックすると、国内表示に切り替わります\r\n"
    "（国を右ボタンクリックすると、国内表示せずに選択国を切り替えることができます）\r\n";

// The log is a multi-line edit: its lines end in CR LF.
std::string ToEditText(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n' && (p == text || p[-1] != '\r'))
            out += '\r';
        out += *p;
    }
    return out;
}

void SetLogText(CWnd& log, const char* text)
{
    if (!log.m_hWnd)
        return;
    const std::string edit = ToEditText(text);
    ::SetWindowTextA(log.m_hWnd, edit.c_str());
    const int length = ::GetWindowTextLengthA(log.m_hWnd);
    ::SendMessageA(log.m_hWnd, EM_SETSEL, length, length);
    ::SendMessageA(log.m_hWnd, EM_SCROLLCARET, 0, 0);
}

CMainDlg* s_mainDlg = nullptr;
// The years of the benchmark the start menu asked for.
int s_benchmarkYears = 1;

void AfterGameLoaded()
{
    if (s_mainDlg)
        s_mainDlg->m_Flow.ResumeLoadedGame();
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
    ON_WM_HELPINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(MM_MCINOTIFY, OnMciNotify)
    ON_MESSAGE(MEDIA_GRAPH_MESSAGE, OnGraphEvent)
END_MESSAGE_MAP()

CMainDlg::CMainDlg(CWnd* parent) : CDialog(IDD, parent) {}

CMainDlg::~CMainDlg()
{
    if (s_mainDlg == this) {
        SetGameUi(m_PreviousUi);
        s_mainDlg = nullptr;
        GetShellServices().afterGameLoaded = nullptr;
    }
}

BOOL CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_PreviousUi = SetGameUi(this);
    s_mainDlg = this;
    GetShellServices().afterGameLoaded = AfterGameLoaded;

    // Placement.
    CWinApp* app = AfxGetApp();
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
    wp.showCmd = place.stored && maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    SetWindowPlacement(&wp);
    m_LogHeight = ClampLogHeight(m_LogHeight, place.rect.bottom - place.rect.top);

    // The default province map.
    const CString mapPath = g_programFolder + "default.vmf";
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const int loaded = map.LoadDulMap(mapPath);
    const char* failure = nullptr;
    if (loaded == ZoDulMap::DULMAP_CANNOT_OPEN)
        failure = "デフォルトマップファイル(default.vmf)が開けません";
    else if (loaded == ZoDulMap::DULMAP_BAD_CONTENTS)
        failure = "デフォルトマップファイル(default.vmf)が異常です";
    else if (loaded != ZoDulMap::DULMAP_LOADED || map.m_KuniCount >= SHELL_KUNI_SLOTS)
        failure = "デフォルトマップファイル(default.vmf)の国数が多すぎます";
    if (failure) {
        Notice(failure);
        m_StartOutcome = START_NO_MAP;
        EndDialog(0);
        return TRUE;
    }
    map.TextureSetup();
    g_kuniCount = map.m_KuniCount;
    g_regionCount = map.m_RegionCount;

    // Children.
    const DWORD mapStyle = WS_CHILD | WS_HSCROLL | WS_VSCROLL;
    m_Log.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "",
                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                   CRect(0, 0, 100, m_LogHeight), this, IDC_LOG);
    SetLogText(m_Log, kIntroText);
    m_TitleBar.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE, CRect(0, 0, 500, 50),
                        this, IDC_TITLE_BAR);
    m_NationalMap.m_NoRefit = true;
    m_NationalMap.CreateEx(WS_EX_CLIENTEDGE, mapStyle | WS_VISIBLE, CRect(0, 0, 100, 100), this,
                           CNationalMapWnd::ID);
    m_ProvinceMap.CreateEx(WS_EX_CLIENTEDGE, mapStyle, CRect(0, 0, 100, 100), this, CProvinceMapWnd::ID);
    m_Splitter.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_SIZENS)), "",
                        WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), this, IDC_SPLITTER);
    m_Panel.Create(CCommandPanelDlg::IDD, this);
    m_Panel.ShowWindow(SW_SHOW);
    m_LaidOut = true;
    LayoutChildren();
    StartGameMusic(m_hWnd);
    m_NationalMap.FitMap(-1);
    m_NationalMap.ResetScrollSizes();

    g_mainMapRect = MAIN_MAP_RECT();
    MsSrand(static_cast<unsigned int>(std::time(nullptr) % 86400));
    g_playerDaimyou = -1;
    g_viewDaimyou = -1;
    g_phase = 0;
    ResetKuniViewCenters();
    m_Flow.SetPhaseCommands(1);
    m_ProvinceShown = false;
    m_SelectedKuni = -1;
    SetWindowText("Valdrimore");
    m_TitleBar.SetWindowText("Valdrimore");
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    if (!RunStartMenuLoop())
        return TRUE;
    return m_StartOutcome == START_LOADED ? FALSE : TRUE;
}

int CMainDlg::RunStartMenu()
{
    CStartMenuDlg menu(this);
    if (menu.DoModal() != IDOK)
        return CStartMenuDlg::QUIT;
    return menu.m_Result;
}

int CMainDlg::RunClanSelect(int* clan)
{
    CClanSelectDlg dlg(this);
    const int result = static_cast<int>(dlg.DoModal());
    *clan = dlg.m_Chosen;
    return result;
}

bool CMainDlg::RunStartMenuLoop()
{
    for (;;) {
        g_benchmarkRun = 0;
        const int choice = RunStartMenu();
        if (choice == CStartMenuDlg::NEW_GAME || choice == CStartMenuDlg::BENCHMARK) {
            if (choice == CStartMenuDlg::BENCHMARK) {
                CBenchmarkDlg years(this);
                if (years.DoModal() != IDOK)
                    continue;
                s_benchmarkYears = years.m_Years;
            }
            if (choice == CStartMenuDlg::BENCHMARK)
                MsSrand(0);
            m_ProvinceShown = false;
            m_SelectedKuni = -1;
            ShowKuni(-1);
            m_Flow.SetupGame(choice == CStartMenuDlg::BENCHMARK);
            int clan = -1;
            if (choice == CStartMenuDlg::NEW_GAME && RunClanSelect(&clan) != IDOK)
                continue;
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
            if (LoadGame() != 1)
                continue;
            m_StartOutcome = START_LOADED;
            RebuildDisplay();
            m_Panel.SetFocus();
            if (CWnd* end = m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END))
                end->SetFocus();
            return true;
        }
        m_StartOutcome = START_QUIT;
        KillTimer(1);
        EndDialog(IDOK);
        return false;
    }
}

void CMainDlg::RebuildDisplay()
{
    BuildKuniMenu();
    m_NationalMap.FitMap(-1);
    m_NationalMap.ResetScrollSizes();
    m_NationalMap.PaintShiroByDaimyou(g_viewDaimyou, RGB(60, 70, 255));
    m_ProvinceShown = false;
    m_SelectedKuni = -1;
    ShowKuni(-1);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CMainDlg::StartGame(int choice, int /*clan*/)
{
    RebuildDisplay();
    m_Flow.BeginPlay(choice == CStartMenuDlg::BENCHMARK, s_benchmarkYears);
}

void CMainDlg::OnOK() {}

void CMainDlg::OnCancel()
{
    if (AskYesNo("ゲームを終了します", true) == IDYES) {
        KillTimer(1);
        EndDialog(IDCANCEL);
    }
}

BOOL CMainDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const HWND from = reinterpret_cast<HWND>(lParam);
    if (id == CNationalMapWnd::ID && from && from == m_NationalMap.m_hWnd) {
        if (g_phase != 0 && m_NationalMap.m_ClickedKuni >= 0)
            ShowKuni(m_NationalMap.m_ClickedKuni);
        return TRUE;
    }
    if (id == CProvinceMapWnd::ID && from && from == m_ProvinceMap.m_hWnd)
        return TRUE;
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
        if (g_phase != 0)
            SaveViewOnly();
        return TRUE;
    case ID_RETURN_TO_MENU:
        OnExit();
        return TRUE;
    case ID_VARIABLE_LIST: {
        CVariableListDlg variables(nullptr);
        variables.DoModal();
        return TRUE;
    }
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
        KillTimer(1);
        CGameAboutDlg about(this);
        about.DoModal();
        return TRUE;
    }
    default:
        break;
    }
    if (id >= 3000 && id < 3000 + SHELL_KUNI_SLOTS) {
        if (g_phase != 0)
            ShowKuni(id - 3000);
        return TRUE;
    }
    if (id >= 4000 && id < 4000 + SHIRO_MAX) {
        const int shiro = id - 4000;
        if (g_phase != 0 && shiro < g_shiroCount)
            ShowKuni(g_shiroInit[shiro].kuni);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMainDlg::OnPhaseEnd()
{
    if (g_phase < 1 || g_phase > 6)
        return;
    if (CWnd* end = m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END))
        end->EnableWindow(FALSE);
    m_Flow.OnPhaseEnd();
}

void CMainDlg::OnExitMenu()
{
    if (AskOkCancel("ゲームを終了します", true) == IDOK)
        OnExit();
}

void CMainDlg::OnExit()
{
    KillTimer(1);
    GameBgm().StopBgm();
    m_Flow.OnExit();
    g_playerDaimyou = g_viewDaimyou = -1;
    g_year = g_startYear;
    g_month = g_startMonth;
    g_phase = 0;
    ResetKuniViewCenters();
    ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_EmptyLogOnStart = true;
    RunStartMenuLoop();
    m_EmptyLogOnStart = false;
}

void CMainDlg::OnDataLoad()
{
    KillTimer(1);
    if (LoadGame() == 1) {
        RebuildDisplay();
        if (CWnd* end = m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END))
            end->SetFocus();
    }
}

void CMainDlg::OnDataSave()
{
    if (g_phase == 0)
        return;
    SaveGame();
}

void CMainDlg::ShowKuni(int kuni)
{
    if (!m_NationalMap.m_hWnd)
        return;
    if (kuni < 0 || kuni >= g_kuniCount) {
        m_ProvinceShown = false;
        m_SelectedKuni = -1;
        m_ProvinceMap.ShowWindow(SW_HIDE);
        m_NationalMap.ShowWindow(SW_SHOW);
        m_NationalMap.Invalidate();
        BuildShiroMenu(-1);
        return;
    }
    m_SelectedKuni = kuni;
    m_ProvinceShown = true;
    m_ProvinceMap.ShowKuni(kuni);
    m_NationalMap.ShowWindow(SW_HIDE);
    m_ProvinceMap.ShowWindow(SW_SHOW);
    m_ProvinceMap.Invalidate();
    BuildShiroMenu(kuni);
}

namespace {

void AppendText(HMENU menu, UINT flags, UINT_PTR id, const std::string& text)
{
    ::AppendMenuW(menu, flags | MF_STRING, id, AfxWide(text.c_str()).c_str());
}

void EmptyMenu(HMENU menu)
{
    while (::GetMenuItemCount(menu) > 0)
        ::DeleteMenu(menu, 0, MF_BYPOSITION);  // destroys the item's popup too
}

}  // namespace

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
            AppendText(region, CountShiroInKuni(k) == 0 ? MF_GRAYED : 0, 3000 + k,
                       MenuAccelText(map.KuniName(k), n++));
        }
        AppendText(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(region), MenuAccelText(map.RegionName(j), j));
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
    if (kuni >= 0) {
        int n = 0;
        for (int s = 0; s < g_shiroCount; ++s)
            if (g_shiroInit[s].kuni == kuni)
                AppendText(popup, 0, 4000 + s, MenuAccelText(g_shiroInit[s].name, n++));
    }
    ::DrawMenuBar(m_hWnd);
}

void CMainDlg::LayoutChildren()
{
    if (!m_LaidOut || !m_Panel.m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const MainLayout l = LayoutMainChildren(client.Width(), client.Height(), m_Panel.Width(), m_LogHeight);
    m_Panel.MoveWindow(&l.panel);
    m_TitleBar.MoveWindow(&l.titleBar);
    m_NationalMap.MoveWindow(&l.map);
    m_ProvinceMap.MoveWindow(&l.map);
    m_Splitter.MoveWindow(&l.splitter);
    m_Log.MoveWindow(&l.log);
}

BOOL CMainDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}

void CMainDlg::OnSize(UINT, int, int)
{
    LayoutChildren();
}

void CMainDlg::OnDestroy()
{
    KillTimer(1);
    EndGameMusic();
    if (s_mainDlg == this) {
        SetGameUi(m_PreviousUi);
        s_mainDlg = nullptr;
        GetShellServices().afterGameLoaded = nullptr;
    }
    if (m_Panel.m_hWnd)
        m_Panel.DestroyWindow();
}

// --- IGameUi ---------------------------------------------------------------

void CMainDlg::Notice(const char* text) { m_Forward->Notice(text); }
int CMainDlg::AskYesNo(const char* text, bool focusNo) { return m_Forward->AskYesNo(text, focusNo); }
int CMainDlg::AskOkCancel(const char* text, bool focusCancel) { return m_Forward->AskOkCancel(text, focusCancel); }
void CMainDlg::DebugNotice(const char* text) { m_Forward->DebugNotice(text); }
bool CMainDlg::ChooseOpenFile(const GameFileChoice& c, std::string* path) { return m_Forward->ChooseOpenFile(c, path); }
bool CMainDlg::ChooseSaveFile(const GameFileChoice& c, std::string* path) { return m_Forward->ChooseSaveFile(c, path); }
int CMainDlg::AskRecruit(int reserveIndex, const char* q) { return m_Forward->AskRecruit(reserveIndex, q); }
int CMainDlg::AskEnvoyVisit(const char* caption, int mode, int daimyou, bool* hostage)
{
    return m_Forward->AskEnvoyVisit(caption, mode, daimyou, hostage);
}
int CMainDlg::ChooseHostage(int daimyou, int* reserveIndex) { return m_Forward->ChooseHostage(daimyou, reserveIndex); }
void CMainDlg::ShowSurrender(int count, const int* bushou) { m_Forward->ShowSurrender(count, bushou); }
int CMainDlg::ChooseTaxLevel(const std::vector<signed char>& crops) { return m_Forward->ChooseTaxLevel(crops); }
void CMainDlg::ShowIncomeReport(const GameIncomeReport& report) { m_Forward->ShowIncomeReport(report); }
void CMainDlg::ShowTradeShipReturn(const std::vector<GameTradeShipRow>& rows) { m_Forward->ShowTradeShipReturn(rows); }
void CMainDlg::ShowGunAcquired(const GameGunNotice& notice) { m_Forward->ShowGunAcquired(notice); }
void CMainDlg::EventMessage(const char* title, const char* text) { m_Forward->EventMessage(title, text); }
void CMainDlg::TimedEventWindow(int event, const BYTE* hits) { m_Forward->TimedEventWindow(event, hits); }
int CMainDlg::AskChoice(const char* question, const std::vector<std::string>& choices)
{
    return m_Forward->AskChoice(question, choices);
}
double CMainDlg::AskNumber(const char* question) { return m_Forward->AskNumber(question); }
bool CMainDlg::ChooseBlockadeCrews(int shiro, std::vector<int>* chosen) { return m_Forward->ChooseBlockadeCrews(shiro, chosen); }
bool CMainDlg::FightSiegeInPerson(IGameSiegeTurns& siege, GameSiegeResult* result)
{
    return m_Forward->FightSiegeInPerson(siege, result);
}
bool CMainDlg::FightBattleInPerson(int kind, IGameBattleTurns& battle)
{
    return m_Forward->FightBattleInPerson(kind, battle);
}
bool CMainDlg::DeployArmy(GameDeployment* deployment) { return m_Forward->DeployArmy(deployment); }
bool CMainDlg::ChooseSeaFightNavy(int shiro, bool withGarrison, int* ships, std::vector<int>* generals)
{
    return m_Forward->ChooseSeaFightNavy(shiro, withGarrison, ships, generals);
}
void CMainDlg::ShowBattleResults(const char* battles, const char* fates) { m_Forward->ShowBattleResults(battles, fates); }
void CMainDlg::ReportFault(const char* message, const char* details) { m_Forward->ReportFault(message, details); }
void CMainDlg::ShowGeneralEvents(const char* deaths, const char* appearances)
{
    m_Forward->ShowGeneralEvents(deaths, appearances);
}

void CMainDlg::WriteLog(const char* text)
{
    m_Flow.m_logText += text;
    ShowLog(m_Flow.m_logText);
}

void CMainDlg::ShowPhaseCommands(const GamePhaseCommands& commands)
{
    if (m_Panel.m_hWnd)
        m_Panel.ShowCommands(commands);
}

void CMainDlg::ShowCaption(const GameCaption& caption)
{
    if (m_Panel.m_hWnd)
        m_Panel.ShowCaption(caption);
    if (m_TitleBar.m_hWnd)
        m_TitleBar.SetWindowText(caption.text.c_str());
}

void CMainDlg::ShowClanRanking(const std::vector<GameClanRow>& rows)
{
    if (m_Panel.m_hWnd)
        m_Panel.ShowRanking(rows);
}

void CMainDlg::ShowLog(const char* text) { SetLogText(m_Log, text); }

void CMainDlg::BeginMonthEnd(int /*season*/)
{
    GameBgm().PlayBgm(0);
    ShowKuni(-1);
}

void CMainDlg::BeginPlayerTurn(int /*phase*/)
{
    if (!m_NationalMap.m_hWnd)
        return;
    m_NationalMap.FitMap(m_SelectedKuni);
    m_NationalMap.PaintShiroByDaimyou(g_viewDaimyou, RGB(60, 70, 255));
    m_NationalMap.Invalidate();
    if (CWnd* end = m_Panel.GetDlgItem(CCommandPanelDlg::IDC_PHASE_END)) {
        end->EnableWindow(TRUE);
        end->SetFocus();
    }
}

void CMainDlg::ReturnToStartMenu()
{
    PostMessage(WM_COMMAND, ID_RETURN_TO_MENU, 0);
}

void CMainDlg::EndProgram()
{
    KillTimer(1);
    EndDialog(IDOK);
}
