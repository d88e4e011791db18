// The clan ranking of the automatic-progress screen without its window: the
// three totals it keeps in g_daimyouStats, the rows of its list, the clans
// of the first ten places that colour the national map, the checks of the
// target date and of the benchmark's years, and the run itself (one phase
// per tick) against a narrow host that the main dialog implements.
#pragma once

#include "Afx.h"

#include <vector>

// The first ten clans of the last ranking and their colours (place 1 white,
// 2 yellow 0x00FFFF, ...), read when the national map is coloured by rank.
extern int g_topDaimyou[10];
extern int g_topDaimyouCount;
extern const COLORREF g_rankColors[10];

// The ranking's sort keys (the combo's entries).
enum { RANK_BY_SHIRO = 0, RANK_BY_KOKUDAKA = 1, RANK_BY_KOKUDAKA_WITH_VASSALS = 2 };

// "%d万%04d石" with the scenario's words: koku / 10000 and koku % 10000.
CString FormatKokudaka(int koku);

// Zeroes g_daimyouStats and fills its first three totals from the castles:
// castles owned, rice yield of the castles owned, rice yield with the
// vassals' (a vassal's castle counts for it and for its master). Castles
// without owner and clans outside the table are passed over.
void FillRankingStats();

struct RankingRow {
    int daimyou = -1;
    int icon = 0;  // min(place, 10), 11 for a vassal
    CString name;
    CString shiro;             // "%d"
    CString kokudaka;          // own castles
    CString kokudakaVassals;   // with the vassals'
};

// The living clans (head not -1) ranked by the key, largest first, from the
// totals FillRankingStats left; the first ten go to g_topDaimyou.
std::vector<RankingRow> BuildRanking(int sortKey);

// Why a target date cannot start a run.
enum AutoTargetCheck { AUTO_TARGET_OK, AUTO_TARGET_BAD_MONTH, AUTO_TARGET_YEAR_ZERO, AUTO_TARGET_NOT_LATER };
AutoTargetCheck CheckAutoTarget(int year, int month, int currentYear, int currentMonth);
// The notice for a refused target (nullptr for AUTO_TARGET_OK and for the
// month, which the dialog's own validation reports).
const char* AutoTargetMessage(AutoTargetCheck check);

// The benchmark's years: nullptr when accepted, else the notice.
const char* CheckBenchmarkYears(int years);

// What the automatic run needs of the main dialog.
class IAutoProgressHost {
public:
    virtual ~IAutoProgressHost() = default;
    // The national map coloured by ranking (the main dialog's flag).
    virtual int GetShowRanking() const = 0;
    virtual void SetShowRanking(int on) = 0;
    // The main dialog asked for the end of the game during the run.
    virtual bool EndRequested() const = 0;
    // Ends phase 1-6 as the phase-end command does (and starts the next).
    virtual void EndPhase(int phase) = 0;
    // Colours the national map's castles by g_topDaimyou and redraws it.
    virtual void PaintRanking() = 0;
};

// One automatic run's state and steps; the dialog adds the controls and
// the timer.
class CAutoProgressRun {
public:
    enum Tick { TICK_AGAIN, TICK_STOPPED, TICK_REACHED, TICK_END_REQUESTED, TICK_GAME_OVER };

    explicit CAutoProgressRun(IAutoProgressHost* host) : m_Host(host) {}

    // The dialog opens: the host's ranking mode is kept and switched on.
    void Open();
    // The ranking mode as it was when the dialog opened.
    void RestoreRanking();
    // Recomputes the ranking (m_Rows) and colours the map.
    void Refresh();
    // Starts a run to the target: AUTO_TARGET_OK when it started.
    AutoTargetCheck Start(int year, int month);
    // A stop request: the next tick ends the run.
    static void RequestStop();
    // One timer tick: ends the current phase and tells what follows.
    Tick Step();

    IAutoProgressHost* m_Host;
    int m_SortKey = RANK_BY_KOKUDAKA;
    int m_TargetYear = 0;
    int m_TargetMonth = 0;
    int m_SavedShowRanking = 0;
    std::vector<RankingRow> m_Rows;
};
