/*
 * Computes the clan ranking and drives the automatic run. FillRankingStats totals the castles into
 * g_daimyouStats, BuildRanking sorts clans by one of those totals and records the leaders in
 * g_topDaimyou, and the host paints the map from them; Refresh keeps this order, as each step
 * reads what the one before left. Start checks the target and sets the run flags, then Step is
 * called once per tick until it returns something other than TICK_AGAIN.
 */
#include "ClanRanking.h"

#include "DaimyouStats.h"
#include "ShellGlobals.h"
#include "SortList.h"
#include "WordAssign.h"
#include "World.h"

#include <cstring>

int g_topDaimyou[10] = {};
int g_topDaimyouCount = 0;
// COLORREF values hold blue, green, red from the high byte down, so 0x4080FF is red 255, green
// 128, blue 64: an orange.
const COLORREF g_rankColors[10] = {0xFFFFFF, 0x00FFFF, 0xFFFF00, 0x00FF00, 0x4080FF,
                                   0xFF00FF, 0xFF94A2, 0xFF8000, 0x408040, 0x004080};

namespace {

// The number indexes both g_daimyouStats and g_daimyou, so it must lie below both limits.
bool IsClanSlot(int d) { return d >= 0 && d < SHELL_DAIMYOU_SLOTS && d < DAIMYOU_MAX; }

}  // namespace

CString FormatKokudaka(int koku)
{
    CString text;
    text.Format(ReplaceWordKoku("%d万%04d石"), koku / 10000, koku % 10000);
    return text;
}

void FillRankingStats()
{
    std::memset(g_daimyouStats, 0, sizeof g_daimyouStats);
    for (int i = 0; i < g_shiroCount; ++i) {
        const int d = g_shiro[i].daimyou;
        if (!IsClanSlot(d))
            continue;
        const int koku = g_shiro[i].kokudaka;
        g_daimyouStats[d][0] += 1;
        g_daimyouStats[d][1] += koku;
        const bool vassal = g_daimyou[d].type == DAIMYOU_SHINJUU;
        // Example: a master's castle yields 500 and his vassal's 300. The master ends with 500 own
        // and 800 with vassals, the vassal with 300 in both. The yield rises one level only, not
        // on to a master's master.
        const int top = vassal ? g_daimyou[d].shuka : d;
        if (IsClanSlot(top))
            g_daimyouStats[top][2] += koku;
        // The test top != d prevents counting the yield twice when a vassal is entered as its own
        // master.
        if (vassal && top != d)
            g_daimyouStats[d][2] += koku;
    }
}

std::vector<RankingRow> BuildRanking(int sortKey)
{
    CSortList list(SHELL_DAIMYOU_SLOTS);
    list.count = 0;
    // An unknown key falls back to field 1, the clan's own yield.
    const int field = sortKey == RANK_BY_SHIRO ? 0 : sortKey == RANK_BY_KOKUDAKA_WITH_VASSALS ? 2 : 1;
    for (int k = 0; k < g_daimyouCount && k < SHELL_DAIMYOU_SLOTS; ++k) {
        if (g_daimyou[k].toushu < 0)
            continue;
        list.values[list.count] = k;
        list.keys[list.count] = g_daimyouStats[k][field];
        ++list.count;
    }
    list.SortTopLarge();

    g_topDaimyouCount = 0;
    std::vector<RankingRow> rows(static_cast<size_t>(list.count));
    for (int p = 0; p < list.count; ++p) {
        const int c = list.values[p];
        RankingRow& row = rows[static_cast<size_t>(p)];
        row.daimyou = c;
        // p counts from 0. A vassal shows icon 11 but still uses up its place: with a vassal at p
        // = 2, the next independent clan gets icon 3. Vassals enter g_topDaimyou as well.
        row.icon = g_daimyou[c].type == DAIMYOU_SHINJUU ? 11 : (p < 10 ? p : 10);
        if (g_topDaimyouCount < 10)
            g_topDaimyou[g_topDaimyouCount++] = c;
        row.name = g_daimyou[c].name;
        row.shiro.Format("%d", g_daimyouStats[c][0]);
        row.kokudaka = FormatKokudaka(g_daimyouStats[c][1]);
        row.kokudakaVassals = FormatKokudaka(g_daimyouStats[c][2]);
    }
    return rows;
}

AutoTargetCheck CheckAutoTarget(int year, int month, int currentYear, int currentMonth)
{
    if (month < 1 || month > 12)
        return AUTO_TARGET_BAD_MONTH;
    if (year == 0)
        return AUTO_TARGET_YEAR_ZERO;
    // The current month itself is refused: in month 5, a target of month 5 of the same year fails
    // and month 6 passes.
    if (year < currentYear || (year == currentYear && currentMonth >= month))
        return AUTO_TARGET_NOT_LATER;
    return AUTO_TARGET_OK;
}

const char* AutoTargetMessage(AutoTargetCheck check)
{
    switch (check) {
    case AUTO_TARGET_YEAR_ZERO:
        return "0年は指定できません";
    case AUTO_TARGET_NOT_LATER:
        return "現在よりも後の年月を入力してください";
    default:
        return nullptr;
    }
}

const char* CheckBenchmarkYears(int years)
{
    return years < 1 ? "実行する年数は1以上で入力してください" : nullptr;
}

void CAutoProgressRun::Open()
{
    // Must run before RestoreRanking, which would otherwise write back the initial 0.
    m_SavedShowRanking = m_Host->GetShowRanking();
    m_Host->SetShowRanking(1);
}

void CAutoProgressRun::RestoreRanking()
{
    m_Host->SetShowRanking(m_SavedShowRanking);
}

void CAutoProgressRun::Refresh()
{
    FillRankingStats();
    m_Rows = BuildRanking(m_SortKey);
    m_Host->PaintRanking();
}

AutoTargetCheck CAutoProgressRun::Start(int year, int month)
{
    const AutoTargetCheck check = CheckAutoTarget(year, month, g_year, g_month);
    // A refused target leaves the earlier target and the run flags untouched.
    if (check != AUTO_TARGET_OK)
        return check;
    m_TargetYear = year;
    m_TargetMonth = month;
    g_autoRunning = 1;
    g_autoStopRequest = 0;
    return check;
}

void CAutoProgressRun::RequestStop()
{
    g_autoStopRequest = 1;
}

CAutoProgressRun::Tick CAutoProgressRun::Step()
{
    // Tested before the phase is ended, so no further phase is played once a stop was requested.
    if (g_autoStopRequest) {
        g_autoRunning = 0;
        return TICK_STOPPED;
    }
    if (g_phase >= 1 && g_phase <= 6)
        m_Host->EndPhase(g_phase);
    // Asked after EndPhase, so a request that comes up while the phase ends is seen in the same
    // tick, before the ranking is rebuilt.
    if (m_Host->EndRequested()) {
        RestoreRanking();
        return TICK_END_REQUESTED;
    }
    Refresh();
    if (g_gameOver) {
        RestoreRanking();
        return TICK_GAME_OVER;
    }
    // Tests for equality, so the run ends on the first tick that finds the calendar in the target
    // month. The ranking mode stays on here, unlike at game over.
    if (g_year == m_TargetYear && g_month == m_TargetMonth) {
        g_autoRunning = 0;
        return TICK_REACHED;
    }
    return TICK_AGAIN;
}
