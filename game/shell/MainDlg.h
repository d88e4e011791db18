// The game's main dialog (dialog 102, menu 170): the title bar, the national
// and province map windows, the splitter bar, the log and the command panel.
// It owns the turn flow and is the game interface while it runs: notices,
// questions and file choices go to the Windows interface (or whatever a
// test puts in m_Forward); the flow's screens land in its children.
// Windows only.
#pragma once

#include "AfxWin.h"
#include "ClanRanking.h"
#include "CommandPanelDlg.h"
#include "GameFlow.h"
#include "GameUiWin.h"
#include "MapCursorWnd.h"
#include "MultiTextCtrl.h"
#include "NationalMapWnd.h"
#include "PlayerCommands.h"
#include "ProvinceMapWnd.h"
#include "TexturePanel.h"

#include <commctrl.h>
#include <vector>

class CMainDlg : public CDialog, public IGameUi,
                 public IAutoProgressHost {
public:
    enum { IDD = 102 };
    enum { IDC_TITLE_BAR = 2000, IDC_LOG = 2003, IDC_SPLITTER = 2005 };
    enum { ID_DATA_LOAD = 32771, ID_DATA_SAVE = 32772, ID_EXIT_MENU = 32773, ID_HELP_TOPICS = 32775, ID_ABOUT = 32776,
           ID_SAVE_VIEW_ONLY = 32784, IDC_NATIONAL_MAP = 1014, ID_RETURN_TO_MENU = 0x7F00,
           ID_CLAN_LIST = 32774, ID_TRADE_SHIP_LIST = 32777, ID_GENERAL_LIST = 32778, ID_SCENARIO_INFO = 32779,
           ID_BGM_SETTINGS = 32780, ID_DISPLAY_SETTINGS = 32783, ID_VARIABLE_INFO = 32785,
           ID_FULL_DELEGATION = 1375 };
    // The command panel's buttons and check boxes the main dialog answers.
    enum { IDC_CLAN_LIST_BUTTON = 1010, IDC_TRADE_SHIP_LIST_BUTTON = 1011, IDC_GENERAL_LIST_BUTTON = 1012,
           IDC_WARSHIP_LIST_BUTTON = 1013, IDC_CLAN_NAMES = 1142, IDC_AUTO = 1200, IDC_COLOUR_BY_RANK = 1219,
           IDC_CHANGE_DAIMYOU = 1233, IDC_FUNDS_VALUE = 1065 };
    // How OnInitDialog ended the start-up.
    enum { START_GAME = 0, START_LOADED = 1, START_QUIT = 2, START_NO_MAP = 3 };

    explicit CMainDlg(CWnd* parent = nullptr);
    ~CMainDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;      // Enter does nothing
    void OnCancel() override;  // asks before ending the program
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnDestroy();
    // The music's notices (MIDI completion, media graph events).
    LRESULT OnMciNotify(WPARAM code, LPARAM device);
    LRESULT OnGraphEvent(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);

    // The start-menu loop; false when the program is to end.
    bool RunStartMenuLoop();
    // The start menu's choice (0 new game, 1 load, 2 quit, 3 benchmark).
    virtual int RunStartMenu();
    // The clan choice after a new game was set up: IDOK with the clan in
    // *clan (-1 watch), else IDCANCEL.
    virtual int RunClanSelect(int* clan);

    void OnPhaseEnd();
    void OnExitMenu();
    void OnExit();
    void OnDataLoad();
    void OnDataSave();
    void ShowKuni(int kuni);
    void LayoutChildren();

    // --- Animation, colouring and status board ---------------------------
    void StartTimer(int ms);
    void StopTimer();
    void RedrawNationalMap(bool repaint);
    // The castles recoloured on the clean picture (with its clouds), repainted.
    void RestoreAndRedrawNationalMap();
    void OnColourByRank();
    void DrawStatusBoard(const char* text, bool withDate);

    // --- Navigation ------------------------------------------------------
    void OnKuniMenu(int id);
    void OnShiroMenu(int id);
    void OnNationalMapClick();
    void OnNationalMapRClick();
    // A click in the command panel's clan list: the selected clan's information.
    void OnClanListClick();
    void OnProvinceMapClick();

    // --- Commands --------------------------------------------------------
    void OnCmd(int button);  // OnCmd1 to OnCmd12: the command of the phase
    void RefreshCommandPanel();
    void OnChangeDaimyou();
    void CmdHoryoShoguu();
    void CmdHoryoKoukan();
    void CmdKyakushouShousei();
    void CmdHitojichiShoguu();
    void CmdChoubei();
    void CmdTeppouHaibi();
    void CmdShiroFushin();
    void CmdHyourouHojuu();
    void CmdGundanHensei();
    void CmdGundanShiji();
    void CmdGundanShoryou();
    void CmdGundanShisan();
    void CmdFusenDoumei();
    void CmdJuuzokuYoukyuu();
    void CmdShinjuuYoukyuu();
    void CmdGaikouHaki();
    void CmdDokuritsu();
    void CmdShukaKuragae();
    void CmdJuuzokuShigan();
    void CmdShinjuuShigan();
    void CmdRakuichi();
    void CmdKaikon();
    void CmdKouzanKaihatsu();
    void CmdKouekisenHaken();
    void CmdKouekisenKenzou();
    void CmdGunsenKenzou();
    void CmdTeppouSeisan();
    void CmdTeppouKounyuu();
    void CmdRikuroIdou();
    void CmdSuiroIdou();
    void CmdRikuroShutsujin();
    void CmdSuiroShutsujin();

    // --- Menus and panel lists -------------------------------------------
    void OnTradeShipList();
    void OnGeneralList();
    void OnWarshipList();
    void OnClanList();
    void OnScenarioInfo();
    void OnVariableInfo();
    void OnAuto();
    void OnFullDelegation();
    void OnDisplaySettings();
    void EnablePhaseEnd(bool allowed);
    // The gun figures of a new game (the new-game set-up's markets).
    static void ResetTeppouFigures();

    // Runs one of the game's screens modally (tests record it instead).
    virtual INT_PTR RunScreen(CDialog& dlg);
    // Screens of other parts of the game that are not built yet: each is one
    // call here, answered as cancelled until its screen lands.
    virtual int OpenWarshipBuildScreen(int kuni);
    virtual int OpenGeneralMoveScreen(int kuni, BYTE byWater);
    virtual int OpenSortieScreen(int kuni, BYTE byWater);
    virtual void OpenWarshipListScreen(int daimyou);
    virtual void OpenGeneralListScreen(int daimyou);
    virtual void OpenClanListScreen();
    virtual void OpenVariableListScreen();
    virtual void OpenAutoProgressScreen();
    virtual int OpenDisplaySettingsScreen(bool* cloudZenkoku, bool* cloudKuni);
    // The province menu (regions with their provinces) and the castle menu
    // of a province (-1: empty).
    void BuildKuniMenu();
    void BuildShiroMenu(int kuni);
    // The コマンド popup: the phase's items (an empty text is a separator).
    void BuildCommandMenu(const std::vector<GamePhaseCommands::MenuItem>& items);
    // Positions of the menu bar's popups.
    enum { MENU_FILE = 0, MENU_COMMAND = 1, MENU_KUNI = 2, MENU_SHIRO = 3, MENU_INFO = 4 };
    // Renames the menu items that carry the scenario's words.
    void ApplyWordAssign();
    bool KuniHasShiro(int kuni) const;

    // --- IGameUi ---------------------------------------------------------
    void Notice(const char* text) override;
    int AskYesNo(const char* text, bool focusNo) override;
    int AskOkCancel(const char* text, bool focusCancel) override;
    void DebugNotice(const char* text) override;
    bool ChooseOpenFile(const GameFileChoice& choice, std::string* path) override;
    bool ChooseSaveFile(const GameFileChoice& choice, std::string* path) override;
    int AskRecruit(int reserveIndex, const char* question) override;
    // The rules' screens are the dialogs of their subsystems.
    int AskEnvoyVisit(const char* caption, int mode, int daimyou, bool* hostage) override;
    int ChooseHostage(int daimyou, int* reserveIndex) override;
    void ShowSurrender(int count, const int* bushou) override;
    int ChooseTaxLevel(const std::vector<signed char>& crops) override;
    void ShowIncomeReport(const GameIncomeReport& report) override;
    void ShowTradeShipReturn(const std::vector<GameTradeShipRow>& rows) override;
    void ShowGunAcquired(const GameGunNotice& notice) override;
    void EventMessage(const char* title, const char* text) override;
    void TimedEventWindow(int event, const BYTE* hits) override;
    int AskChoice(const char* question, const std::vector<std::string>& choices) override;
    double AskNumber(const char* question) override;
    bool ChooseBlockadeCrews(int shiro, std::vector<int>* chosen) override;
    bool FightSiegeInPerson(IGameSiegeTurns& siege, GameSiegeResult* result) override;
    bool FightBattleInPerson(int kind, IGameBattleTurns& battle) override;
    bool DeployArmy(GameDeployment* deployment) override;
    bool ChooseSeaFightNavy(int shiro, bool withGarrison, int* ships, std::vector<int>* generals) override;
    void ShowBattleResults(const char* battles, const char* fates) override;
    void ReportFault(const char* message, const char* details) override;
    void ShowGeneralEvents(const char* deaths, const char* appearances) override;
    void WriteLog(const char* text) override;
    void ShowVassalSuccess(const char* text) override;
    void ShowPhaseCommands(const GamePhaseCommands& commands) override;
    void ShowCaption(const GameCaption& caption) override;
    void ShowClanRanking(const std::vector<GameClanRow>& rows) override;
    void ShowLog(const char* text) override;
    void BeginMonthEnd(int season) override;
    void BeginPlayerTurn(int phase) override;
    void RedrawBeforePhaseEnd() override;
    void ReturnToStartMenu() override;
    void EndProgram() override;

    // --- IAutoProgressHost (the automatic-progress screen) ---------------
    int GetShowRanking() const override;
    void SetShowRanking(int on) override;
    bool EndRequested() const override;
    void EndPhase(int phase) override;
    void PaintRanking() override;

    CGameFlow m_Flow;
    CGameUiWin m_WinUi;
    IGameUi* m_Forward = &m_WinUi;
    CNationalMapWnd m_NationalMap;
    CProvinceMapWnd m_ProvinceMap;
    CMapCursorWnd m_Splitter;
    CCommandPanelDlg m_Panel;
    CTexturePanel m_TitleBar;
    CMultiTextCtrl m_Log;
    int m_LogHeight = 50;
    bool m_ProvinceShown = false;
    int m_SelectedKuni = -1;
    bool m_LaidOut = false;
    bool m_EmptyLogOnStart = false;  // a start menu run from a left game
    bool m_LeavingGame = false;      // OnExit is resetting the flow: its return request is this return
    int m_StartOutcome = START_QUIT;

    // Animation (one-shot timer frames).
    bool m_AnimateMaps = true;
    bool m_TimerArmed = false;
    int m_BlinkStep = 0;
    int m_ShiroBlinkCounter = 0;
    int m_MarkerFrame = 0;
    int m_FrameDivider = 0;
    unsigned m_FrameCounter = 0;
    // The ranking images (16 x 16, 12 swatches) and their bitmaps.
    HIMAGELIST m_RankingImages = nullptr;
    CImageList m_RankingImageList;   // m_RankingImages for the screens that take a CImageList
    HBITMAP m_RankingBitmaps[12] = {};
    // The clans of the ranking list, first place first.
    std::vector<int> m_Ranking;
    std::vector<int> m_RankingImage;  // each clan's ranking image
    // The status board's last title and whether it showed the date.
    std::string m_StatusText;
    bool m_StatusWithDate = false;
    // What the status board's picture shows now (empty: to be drawn).
    std::string m_StatusShown;
    HICON m_LargeIcon = nullptr;
    HICON m_SmallIcon = nullptr;
    // Splitter drag: the start point ((-1, -1) idle) and the log height then.
    CPoint m_DragStart = CPoint(-1, -1);
    int m_DragLogHeight = 0;
    // The auto-progress screen's sort choice, kept between runs.
    int m_AutoSort = 2;

    DECLARE_MESSAGE_MAP()

private:
    void RebuildDisplay();
    void StartGame(int choice, int clan);
    void BuildRankingImages();
    void RefitNationalMap(int kuni, bool repaint);
    bool Refused(PlayerCommand command);
    void RedrawProvinceMap();
    void AfterDiplomacy(const DiplomacyOutcome& outcome);
    void RunEnvoyCommand(PlayerCommand command, int mode);
    void RunAllianceCommand(PlayerCommand command, const char* title, int mode);
    template <class Dlg>
    INT_PTR RunKuniScreen(Dlg& dlg);
    IGameUi* m_PreviousUi = nullptr;
    // A screen of the game interface: the animation stops while it is open
    // and starts again afterwards when it was running.
    class ScreenPause {
    public:
        explicit ScreenPause(CMainDlg& dlg);
        ~ScreenPause();
    private:
        CMainDlg& m_Dlg;
        bool m_Rearm;
    };
};
