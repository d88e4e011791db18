// The month end of the turn flow: everything that happens between two
// months, in its fixed order, and the ending screen.
#include "GameFlow.h"

#include "BushouLifecycle.h"
#include "ControlBmp.h"
#include "EmbeddedFile.h"
#include "EndingPicture.h"
#include "GameUi.h"
#include "GeneralPlacement.h"
#include "MonthEndRules.h"
#include "MonthlyEconomy.h"
#include "PersonnelAI.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "ShellGlobals.h"
#include "TeppouDelivery.h"
#include "TurnFlowUtil.h"
#include "Treaties.h"
#include "World.h"
#include "WorldFormulas.h"
#include "WorldStepRules.h"
#include "WorldSums.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The realm head of the unification test: the master of a subordinate or a
// vassal, else the clan itself; -1 for a castle without owner.
int RealmHead(int owner)
{
    if (owner < 0 || owner >= DAIMYOU_MAX)
        return -1;
    const CDaimyou& d = g_daimyou[owner];
    return d.type == DAIMYOU_JUUZOKU || d.type == DAIMYOU_SHINJUU ? d.shuka : owner;
}

void MoveOrDrop(int bushou)
{
    if (!MoveBushouToShiro(bushou, g_bushou[bushou].shiro, true, false))
        DropBushou(bushou);
}

int TopOfShiro(int shiro)
{
    if (shiro < 0 || shiro >= g_shiroCount)
        return -1;
    return GetTopDaimyou(g_shiro[shiro].daimyou);
}

void SettleMonthlyCounters()
{
    for (int i = 0; i < g_bushouCount; ++i) {
        CBushou& b = g_bushou[i];
        if (b.flags & BUSHOU_FLAG_WITHDREW) {
            b.flags &= static_cast<WORD>(~BUSHOU_FLAG_WITHDREW);
            const int castle = b.shiro;
            const bool besieged = castle >= 0 && castle < g_shiroCount && g_shiro[castle].houiBushouCount > 0;
            if (besieged || TopOfShiro(castle) != GetTopDaimyou(b.daimyou)) {
                if (!MoveBushouToNeighbourShiro(i, b.originShiro, false) &&
                    !MoveBushouToShiro(i, b.shiro, true, false))
                    DropBushou(i);
            }
        }
        if (b.refusal != 0 && b.refusal != 127)
            --b.refusal;
        if (b.daimyou >= 0) {
            const int cap = std::min(20 * b.chibou, 255);
            b.chargeA = static_cast<BYTE>(std::min(b.chargeA + b.chibou, cap));
            b.chargeB = static_cast<BYTE>(std::min(b.chargeB + b.chibou, cap));
            if (b.waitA > 0)
                --b.waitA;
            if (b.waitB > 0)
                --b.waitB;
        }
    }
}

void FreeClansWhoseMasterFell(int activeCount)
{
    for (int c = 0; c < activeCount; ++c) {
        CDaimyou& dc = g_daimyou[c];
        if (!IsDaimyouAlive(c) || (dc.type != DAIMYOU_JUUZOKU && dc.type != DAIMYOU_SHINJUU) || IsDaimyouAlive(dc.shuka))
            continue;
        for (int d = 0; d < activeCount; ++d) {
            if (!IsDaimyouAlive(d))
                continue;
            const int code = RelationCode(dc.relation[d]);
            if (code == REL_JUUZOKU_DOUSHUKA || code == REL_SHINJUU_DOUSHUKA) {
                dc.SetRelation(d, REL_FUSEN);
                g_daimyou[d].SetRelation(c, REL_FUSEN);
            }
        }
        dc.type = DAIMYOU_INDEPENDENT;
        dc.shuka = c;
        for (int i = 0; i < g_bushouCount; ++i) {
            CBushou& b = g_bushou[i];
            if (b.daimyou != c)
                continue;
            b.status = BUSHOU_NORMAL;
            if (!(b.flags & BUSHOU_FLAG_BESIEGING) && TopOfShiro(b.shiro) != c)
                MoveOrDrop(i);
        }
        if (!g_autoRunning) {
            CString text;
            text.Format("%sは主家が滅亡したため独立しました\n（謀反による独立ではないため、旧同盟関係はそのまま維持されます）",
                        dc.name);
            GameUi().Notice(text);
        }
    }
}

// The realm head holding every castle, or -1.
int UnifyingRealmHead()
{
    if (g_shiroCount <= 0)
        return -1;
    const int head = RealmHead(g_shiro[0].daimyou);
    if (head < 0)
        return -1;
    for (int i = 1; i < g_shiroCount; ++i)
        if (RealmHead(g_shiro[i].daimyou) != head)
            return -1;
    return head;
}

void SucceedGundanLeaders()
{
    for (int slot = 0; slot < GUNDAN_MAX; ++slot) {
        const int leader = g_gundan[slot].gundanchou;
        if (leader < 0 || leader >= g_bushouCount)
            continue;
        CBushou& b = g_bushou[leader];
        if (b.status == BUSHOU_PRISONER)
            b.gundan = -1;
        if (b.gundan != slot) {
            char name[sizeof b.name];
            std::memcpy(name, b.name, sizeof name);
            SucceedGundanchou(slot, name);
        }
    }
}

void SucceedHeads(int activeCount)
{
    // One pass over the generals makes every clan's choice; it also tells
    // which clans' heads are outranked by an heir.
    CToushuChoices choices(activeCount);
    choices.ConsiderAll();
    std::vector<char> wanted(static_cast<size_t>(activeCount), 0);
    for (int c = 0; c < activeCount; ++c)
        if (IsDaimyouAlive(c) && choices.NeedsNewHead(c))
            wanted[static_cast<size_t>(c)] = 1;
    SelectToushuSuccessors(wanted, choices);
}

void CountDownHostility(int activeCount)
{
    for (int c = 0; c < activeCount; ++c) {
        if (!IsDaimyouAlive(c))
            continue;
        // A hold of 1 to 14 months (the high four bits) counts down by one;
        // the low four bits stay.
        BYTE* relation = g_daimyou[c].relation;
        for (int e = 0; e < activeCount; ++e) {
            const BYTE r = relation[e];
            relation[e] = static_cast<BYTE>(r - (r >= 0x10 && r < 0xF0 ? 0x10 : 0));
        }
    }
}

void SettleEconomy(CMonthlyEconomy& economy, int activeCount)
{
    const int playerLevel = economy.Harvest();
    economy.PrepareSettlement(activeCount);
    // The tax levels' inputs of every clan in one pass over the tables:
    // settling a clan touches only that clan's own holdings.
    CLAN_TAX_INPUTS in;
    std::vector<int> shuukaku;
    if (g_month == 9) {
        in = economy.TakeTaxInputs();
        shuukaku = economy.CalcHeadShuukakuOfClans(activeCount, false);
    }
    for (int c = 0; c < activeCount; ++c) {
        if (!IsDaimyouAlive(c))
            continue;
        int level = 4;
        if (g_month == 9) {
            if (c == g_playerDaimyou) {
                level = playerLevel;
            } else {
                const size_t i = static_cast<size_t>(c);
                const int a = in.ijihi[i] - in.shuunyuu[i];
                const int h = shuukaku[i] / 2;
                const int r = in.headKokudaka[i] / 20 + 2000;
                level = ChooseTaxLevel(a, g_daimyou[c].shikin, h, r);
            }
        }
        economy.SettleDaimyou(c, level);
    }
}

// Also sums the castles and the new koku of each owner.
void GrowKokudaka(const CMonthlyEconomy& economy, SHIRO_OWNER_SUMS& ownerSums)
{
    ownerSums.Clear();
    for (int i = 0; i < g_shiroCount; ++i) {
        CShiro& s = g_shiro[i];
        s.sakugara = 10000;
        const int max = g_shiroInit[i].maxKokudaka;
        const double r = MsRand() / 32767.0;
        const int g = KokuGrowth(max, r, economy.Crop(g_shiroInit[i].kuni));
        const long long koku = static_cast<long long>(s.kokudaka) + g;
        s.kokudaka = static_cast<int>(std::min<long long>(koku, max));
        ownerSums.Add(s);
    }
}

// The mines' output by clan comes from the economy's settling, which changes
// no castle's owner or mines.
void GrowMining(const CMonthlyEconomy& economy, int activeCount)
{
    for (int c = 0; c < activeCount; ++c)
        if (IsDaimyouAlive(c))
            g_daimyou[c].kouzanGijutsu =
                static_cast<short>(GrowMiningTech(g_daimyou[c].kouzanGijutsu, economy.MinesOf(c)));
}

}  // namespace

int CGameFlow::SetSeason()
{
    return SeasonOfMonth(g_month);
}

void CGameFlow::RunTimedEvents()
{
    m_eventEngine.RunTimedEvents();
}

int CGameFlow::RunConditionEvents()
{
    return m_eventEngine.RunConditionEvents();
}

void CGameFlow::DeliverTeppou()
{
    ::DeliverTeppou();
}

void CGameFlow::EndGame(int daimyou)
{
    g_gameOver = 1;
    if (g_benchmarkRun)
        return;
    if (daimyou != CEventEngine::GAME_END_NO_UNIFICATION)
        ShowEnding(daimyou);
    if (g_autoRunning)
        m_exitRequested = true;
    else
        OnExit();
}

void CGameFlow::ShowEnding(int daimyou)
{
    m_endingDaimyou = daimyou;
    ZoBmp::CControlBmp picture;
    const bool withPicture = g_endingImage.IsHeld() && LoadEndingPicture(g_endingImage, picture);
    const bool valid = daimyou >= 0 && daimyou < DAIMYOU_MAX;
    const char* clanName = valid ? g_daimyou[daimyou].name : "";
    const int head = valid ? g_daimyou[daimyou].toushu : -1;
    const char* headName = head >= 0 && head < g_bushouCount ? g_bushou[head].name : nullptr;
    const CString text = FillEndingText(g_endingText, g_year, g_month, clanName, headName);
    GameUi().ShowLongText("エンディング", text, withPicture ? &picture : nullptr);
}

void CGameFlow::ProcessMonthEnd()
{
    const int active = std::min(g_activeDaimyouCount, DAIMYOU_MAX);

    // 1-5: counters, withdrawn generals, the month's display.
    GameUi().BeginMonthEnd(SetSeason());
    SettleMonthlyCounters();
    // The siege progress of castles no longer besieged is reset before the
    // ranking (which does not read it), in a walk that also sums each
    // owner's castles and koku for the ranking.
    m_ownerSums.Clear();
    for (int i = 0; i < g_shiroCount; ++i) {
        CShiro& s = g_shiro[i];
        if (s.houiBushouCount == 0)
            s.siegeProgress = 0;
        m_ownerSums.Add(s);
    }
    m_ownerSumsKept = true;
    UpdateDaimyouStats();
    m_ownerSumsKept = false;
    SetPhaseCommands(PHASE_EVENT);
    std::memset(g_weather, 0, sizeof g_weather);
    g_gunsenTable.ClearDestinations();
    g_phase = PHASE_EVENT;
    UpdateCaption();

    // 6-9: fallen masters, unification, events, illness, the game's end.
    FreeClansWhoseMasterFell(active);
    const int unifier = UnifyingRealmHead();
    g_gameOver = unifier >= 0;
    if (unifier < 0) {
        RunTimedEvents();
        CString deaths, appearances;
        m_clanGenerals.clear();
        ProcessIllnessDeaths(deaths);
        // The illness step leaves every clan's count of generals (none when
        // it did not run: the reserve step then counts them itself).
        ProcessReserveBushou(appearances, m_clanGenerals);
        if (!g_autoRunning)
            GameUi().ShowGeneralEvents(deaths.IsEmpty() ? "なし" : static_cast<LPCSTR>(deaths),
                                       appearances.IsEmpty() ? "なし" : static_cast<LPCSTR>(appearances));
    }
    const int ending = RunConditionEvents();
    if (ending != CEventEngine::GAME_END_NONE) {
        EndGame(ending);
        return;
    }
    if (unifier >= 0) {
        EndGame(unifier);
        return;
    }

    // 10-16: uprisings, successions, countdowns, consistency, the world steps.
    RaiseUprisings();
    SucceedGundanLeaders();
    SucceedHeads(active);
    CountDownHostility(active);
    ValidateBushouLocations();
    g_gunsenTable.CheckAndCompact();
    RecordStrengthHistory();
    CountDownShiro();
    DeliverTeppou();
    CompleteWarships();
    if (!(g_year == g_startYear && g_month == g_startMonth))
        DriftPrices();

    // 17-20: the economy, September's growth, mining, the next month.
    {
        CMonthlyEconomy economy;
        SettleEconomy(economy, active);
        if (g_month == 9)
            GrowKokudaka(economy, m_ownerSums);
        else
            economy.TakeOwnerSums(m_ownerSums);
        GrowMining(economy, active);
        // The personnel phase's first steps find the generals as the
        // economy's walk did.
        if (m_personnelAI) {
            std::vector<int> lists, prisoners;
            economy.TakePersonnelLists(lists, prisoners);
            m_personnelAI->KeepLists(lists, prisoners);
        }
    }
    // The ranking at the phase's start (before any step) finds the castles
    // as the economy's walk or September's growth left them.
    m_ownerSumsKept = true;
    StartJinjiPhase();
}
