// The game's turn flow without a window: the start of a game after the
// new-game set-up, the six phases of a month, the month end with the world's
// own monthly steps and the uprisings of destroyed clans, and the benchmark
// run. The main window owns one and forwards its commands to it; every
// screen, notice and question goes through the game interface (GameUi.h).
//
// The flow is a chain of calls: a phase start runs the computer steps of
// the clans placed before the player's clan, the phase end runs the rest and
// starts the next phase, the end of phase 6 resolves the battles, advances
// the date and runs the month end, which starts phase 1 of the next month.
#pragma once

#include "Afx.h"
#include "EventEngine.h"
#include "GameUi.h"
#include "ShiroOwnerSums.h"

#include <memory>
#include <vector>

class CPersonnelAI;
class CArmamentAI;
class CDiplomacyAI;
class CDomesticAI;
class CStrategyAI;
class CMilitaryPhase;

// Phase names: 0 the month end ... 6, and 7 "通常".
extern const char* const g_phaseNames[8];
// The command names of the 12 buttons in phases 0-6 (null: no command).
extern const char* const g_phaseCommands[7][12];
// Button (and phase-menu item) ids in button order.
extern const int g_commandButtonIds[12];

class CGameFlow {
public:
    CGameFlow();
    virtual ~CGameFlow();
    CGameFlow(const CGameFlow&) = delete;
    CGameFlow& operator=(const CGameFlow&) = delete;

    // --- Game start ------------------------------------------------------
    // Builds a new game from the scenario read; a benchmark seeds the random
    // numbers with 0 first.
    void SetupGame(bool benchmark);
    // After the clan choice (-1: watch, also a benchmark): appends the
    // watcher slot and sets the player modes. False, with the notice shown,
    // when the clan table is already full (nothing changed).
    bool EnterGame(int daimyou, bool benchmark);
    // The player modes: the clan the player commands, or (-1) the watcher
    // slot, the last of the clan table, with the computer playing every clan.
    static void SetPlayerModes(int daimyou);
    // Runs the first month end, which leads into the personnel phase; a
    // benchmark sets the automatic-run flags first and then runs `years`
    // years (RunBenchmark).
    void BeginPlay(bool benchmark, int years);
    // A game loaded from a save resumes here: nothing runs again; the
    // player's turn of the saved phase begins, and the next phase end runs
    // the second half from the saved order position.
    void ResumeLoadedGame();
    // Ends the phases by itself until `years` years have passed or the game
    // is over, shows the speed and ends the program. Years below 1 run
    // nothing.
    void RunBenchmark(int years);
    // Ends phases by themselves (as a benchmark does) until `months` month
    // ends have passed, the game is over or the program was ended. Returns
    // the months that passed.
    int RunMonths(int months);
    // Leaves the running game: back to the state without a game; the start
    // menu runs again.
    void OnExit();

    // --- Phase machine ---------------------------------------------------
    void StartJinjiPhase() { StartPhase(1); }
    void StartGunbiPhase() { StartPhase(2); }
    void StartGaikouPhase() { StartPhase(3); }
    void StartNaiseiPhase() { StartPhase(4); }
    void StartSenryakuPhase() { StartPhase(5); }
    void StartShutsujinPhase() { StartPhase(6); }
    void EndJinjiPhase() { EndPhase(1); }
    void EndGunbiPhase() { EndPhase(2); }
    void EndGaikouPhase() { EndPhase(3); }
    void EndNaiseiPhase() { EndPhase(4); }
    void EndSenryakuPhase() { EndPhase(5); }
    void EndShutsujinPhase() { EndPhase(6); }
    // The phase-end command: the end step of the current phase (none in 0).
    void OnPhaseEnd();
    virtual void StartPhase(int phase);
    virtual void EndPhase(int phase);
    virtual void ShuffleDaimyouOrder();
    virtual void SetPhaseCommands(int phase);
    virtual void UpdateCaption();
    virtual void UpdateDaimyouStats();

    // --- Month end -------------------------------------------------------
    virtual void ProcessMonthEnd();
    // The map's season from the month, handed to the window.
    int SetSeason();
    virtual void ShowEnding(int daimyou);
    // The scenario's events through the event engine.
    virtual void RunTimedEvents();
    virtual int RunConditionEvents();
    virtual void DeliverTeppou();

    // --- Monthly world steps ---------------------------------------------
    virtual void DriftPrices();
    virtual void CountDownShiro();
    // Also leaves the number of generals of each clan after the deaths
    // (ClanGeneralsAfterIllness) for the reserve step.
    virtual void ProcessIllnessDeaths(CString& text);
    const std::vector<int>& ClanGeneralsAfterIllness() const { return m_clanGenerals; }
    virtual void RecordStrengthHistory();
    virtual void CompleteWarships();
    virtual void RaiseUprisings();

    // --- State the main dialog keeps -------------------------------------
    // The computer players (tests put recording ones in their place).
    std::unique_ptr<CPersonnelAI> m_personnelAI;
    std::unique_ptr<CArmamentAI> m_armamentAI;
    std::unique_ptr<CDiplomacyAI> m_diplomacyAI;
    std::unique_ptr<CDomesticAI> m_domesticAI;
    std::unique_ptr<CStrategyAI> m_strategyAI;
    std::unique_ptr<CMilitaryPhase> m_militaryPhase;
    // The scenario's event engine (the month's game-end request).
    CEventEngine m_eventEngine;

    bool m_playerLost = false;     // the player's clan fell and he watches on
    bool m_statsEnabled = true;    // UpdateDaimyouStats works
    bool m_exitRequested = false;  // an automatic run is to stop (game over)
    bool m_programEnded = false;   // the program was ended through the interface
    int m_endingDaimyou = -1;      // the clan whose ending was shown
    int m_colorByRanking = 0;      // the national map colours by ranking
    CString m_logText;             // the log's text

private:
    void RunFirstHalf(int phase);
    void RunSecondHalf(int phase);
    void RunDaimyouStep(int phase, int daimyou);
    void RunPlayerGundan(int phase);
    void CheckGundanLeaders();
    void EndGame(int daimyou);
    void ShowLogText(const CString& text);
    // Ends phases until the month index is reached at the start of a month
    // (or the game or program ended); a benchmark redraws the national map
    // before every phase end.
    bool RunPhasesUntil(int endMonthIndex, int* months, bool benchmark);

    // The clan ranking's last sort: its (key, clan) pairs in list order and
    // the clans in ranked order. The same list ranks the same way again.
    std::vector<int> m_rankingInput;
    std::vector<int> m_rankingOrder;
    // The rows last shown, and whether they still hold (shown again as they
    // are, without adding up the castles anew).
    std::vector<GameClanRow> m_rankingRows;
    bool m_rankingKept = false;
    // The koku each row's text was made from, and the format it was made with.
    std::vector<long long> m_rankingKoku;
    CString m_rankingKokuFormat;
    // How many generals serve each clan after the illness step (which counts
    // them as it groups them), for the reserve step right after it; empty
    // when the step did not run.
    std::vector<int> m_clanGenerals;
    // Castles and koku by owner, summed by a walk over the castles of the
    // month end for the ranking that follows with no castle changed in
    // between (the month end's own, and the personnel phase's first after
    // the economy's walk or September's koku growth); used once.
    SHIRO_OWNER_SUMS m_ownerSums;
    bool m_ownerSumsKept = false;
};
