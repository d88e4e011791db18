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
#include "NationalMapWnd.h"
#include "ProvinceMapWnd.h"

class CMainDlg : public CDialog, public IGameUi,
                 public IAutoProgressHost {
public:
    enum { IDD = 102 };
    enum { IDC_TITLE_BAR = 2000, IDC_LOG = 2003, IDC_SPLITTER = 2005 };
    enum { ID_DATA_LOAD = 32771, ID_DATA_SAVE = 32772, ID_EXIT_MENU = 32773, ID_HELP_TOPICS = 32775, ID_ABOUT = 32776,
           ID_SAVE_VIEW_ONLY = 32784, IDC_NATIONAL_MAP = 1014, ID_RETURN_TO_MENU = 0x7F00 };
    enum { ID_VARIABLE_LIST = 32785 };
    // How OnInitDialog ended the start-up.
    enum { START_GAME = 0, START_LOADED = 1, START_QUIT = 2, START_NO_MAP = 3 };

    explicit CMainDlg(CWnd* parent = nullptr);
    ~CMainDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;      // Enter does nothing
    void OnCancel() override;  // asks before ending the program
    void OnSize(UINT type, int cx, int cy);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnDestroy();
    // The music's notices (MIDI completion, media graph events).
    LRESULT OnMciNotify(WPARAM code, LPARAM device);
    LRESULT OnGraphEvent(WPARAM wParam, LPARAM lParam);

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
    // The province menu (regions with their provinces) and the castle menu
    // of a province (-1: empty).
    void BuildKuniMenu();
    void BuildShiroMenu(int kuni);
    // Positions of the menu bar's popups.
    enum { MENU_FILE = 0, MENU_COMMAND = 1, MENU_KUNI = 2, MENU_SHIRO = 3 };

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
    void ShowPhaseCommands(const GamePhaseCommands& commands) override;
    void ShowCaption(const GameCaption& caption) override;
    void ShowClanRanking(const std::vector<GameClanRow>& rows) override;
    void ShowLog(const char* text) override;
    void BeginMonthEnd(int season) override;
    void BeginPlayerTurn(int phase) override;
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
    CWnd m_TitleBar;
    CWnd m_Log;
    int m_LogHeight = 50;
    bool m_ProvinceShown = false;
    int m_SelectedKuni = -1;
    bool m_LaidOut = false;
    bool m_EmptyLogOnStart = false;  // a start menu run from a left game
    int m_StartOutcome = START_QUIT;

    DECLARE_MESSAGE_MAP()

private:
    void RebuildDisplay();
    void StartGame(int choice, int clan);
    IGameUi* m_PreviousUi = nullptr;
};
