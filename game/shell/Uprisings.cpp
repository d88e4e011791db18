// Uprisings of destroyed clans: their remnants rise in castles that were
// theirs in the scenario, led by a made-up general, joined by the generals
// whose succession belongs to the old clan.
#include "GameFlow.h"

#include "ClanIndexScope.h"
#include "GameUi.h"
#include "ScenarioTables.h"
#include "SortList.h"
#include "TurnFlowUtil.h"
#include "UprisingRules.h"
#include "World.h"
#include "WorldSums.h"

#include <cstring>
#include <vector>

namespace {

// Whether the general stays with his present master.
bool StaysLoyal(int g, int risen)
{
    const CBushou& b = g_bushou[g];
    // Someone without a master (-2) is not caught here and can still join.
    if (b.status == BUSHOU_PRISONER || b.status == BUSHOU_HOSTAGE || b.daimyou == BUSHOU_GONE)
        return true;
    // Made-up leaders carry -1 and stop here, so neither the new leader nor one from an earlier
    // uprising is counted as a joiner. It also guards the g_bushouInit lookups below and in the
    // joining loop.
    if (b.bushouNo < 0 || b.bushouNo >= g_bushouInitCount)
        return true;
    // The head of a clan, and below the head of a gundan, is never drawn away.
    if (b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX && g_daimyou[b.daimyou].toushu == g)
        return true;
    if (b.gundan >= 0 && b.gundan < GUNDAN_MAX && g_gundan[b.gundan].gundanchou == g)
        return true;
    const BUSHOU_INIT& init = g_bushouInit[b.bushouNo];
    // What counts is the clan in the scenario, not the present one; a keishou of -1 rules the
    // general out.
    return init.daimyou != risen || init.keishou == -1;
}

}  // namespace

// Works in two passes. The first picks at most one castle for each extinct clan and notes its
// owner's koku; the second goes through these castles, draws whether each uprising happens and, if
// so, creates the leader, revives the clan and gathers its generals. All castles are picked before
// the first clan rises, so one uprising does not influence which castles the others get.
void CGameFlow::RaiseUprisings()
{
    if (g_bushouCount >= BUSHOU_MAX)
        return;
    const int active = g_activeDaimyouCount < DAIMYOU_MAX ? g_activeDaimyouCount : DAIMYOU_MAX;

    // Castles owned now, and the castles of each clan in the scenario (grouped
    // when a clan first asks for them).
    std::vector<int> owned(DAIMYOU_MAX, 0);
    for (int k = 0; k < g_shiroCount; ++k) {
        const int o = g_shiro[k].daimyou;
        if (o >= 0 && o < DAIMYOU_MAX)
            ++owned[static_cast<size_t>(o)];
    }
    std::vector<int> scenarioStart, scenarioCastles;
    // The owners' koku in castles of their own, computed once per owner.
    std::vector<int> ownerKoku(DAIMYOU_MAX + 1, -1);
    // Slot 0 is shared by every owner outside the clan range and clan n uses slot n + 1, so -1
    // maps to 0 and clan 0 to 1. A negative entry means not computed yet.
    auto kokuOfOwner = [&](int owner) {
        const size_t slot = owner >= 0 && owner < DAIMYOU_MAX ? static_cast<size_t>(owner) + 1 : 0;
        if (ownerKoku[slot] < 0)
            ownerKoku[slot] = SumChokkatsuKokudaka(owner);
        return ownerKoku[slot];
    };

    CSortList candidates(g_shiroCount > 0 ? g_shiroCount : 1);
    candidates.count = 0;
    // Each clan adds at most one entry, and the bound keeps the entries within the list's size.
    for (int d = 0; d < active && candidates.count < g_shiroCount; ++d) {
        if (g_daimyou[d].toushu != TOUSHU_EXTINCT)
            continue;
        // Drawn before the castle test, so an extinct clan whose slot still owns castles uses a
        // draw too. Swapping the tests would change all later random results.
        if (!DrawUprisingConsidered(g_daimyou[d].riseCount))
            continue;
        if (owned[static_cast<size_t>(d)] > 0)
            continue;
        if (scenarioStart.empty())
            GroupByClan(g_shiroCount, DAIMYOU_MAX, [](int k) { return static_cast<int>(g_shiroInit[k].daimyou); },
                        scenarioStart, scenarioCastles);
        // The clan's castles lie between two neighbouring start offsets; equal offsets mean it had
        // none, and it then drops out at the empty-list test.
        const int* first = scenarioCastles.data() + scenarioStart[static_cast<size_t>(d)];
        const int* last = scenarioCastles.data() + scenarioStart[static_cast<size_t>(d) + 1];
        int best = -1, bestKey = 0;
        // One more than needed, so a clan without castles still asks for a list of size 1.
        CSortList mine(static_cast<int>(last - first) + 1);
        mine.count = 0;
        for (const int* p = first; p != last; ++p) {
            const int k = *p;
            // A castle with a nonzero houiBushouCount is passed over; if that holds for all of
            // them, the clan is no candidate this time.
            if (g_shiro[k].houiBushouCount != 0)
                continue;
            mine.keys[mine.count] = kokuOfOwner(g_shiro[k].daimyou);
            mine.values[mine.count] = k;
            ++mine.count;
        }
        if (mine.count == 0)
            continue;
        // The sort key is the koku of the castle's present owner, and the first castle after the
        // sort stands for the clan.
        mine.SortTopLarge();
        best = mine.values[0];
        bestKey = mine.keys[0];
        candidates.keys[candidates.count] = bestKey;
        candidates.values[candidates.count] = best;
        ++candidates.count;
    }
    candidates.SortTopLarge();
    // The final order matters: the loop below stops when the general table is full, so later
    // candidates may get no turn.
    candidates.Randomize();

    for (int n = 0; n < candidates.count; ++n) {
        const int k = candidates.values[n];
        const int key = candidates.keys[n];
        // The clan is not stored with the candidate. It can be read back from the scenario because
        // the castles were grouped by this same field.
        const int d = g_shiroInit[k].daimyou;
        CShiro& castle = g_shiro[k];
        // Drawn for each candidate, even if the owner's koku then rules the uprising out.
        const int army = DrawUprisingArmy();
        // The koku dates from the first pass. With 200000 koku, 120 soldiers, an army of 250 and
        // support 300, the chance is 0.003 x 1.5 = 0.0045.
        if (!DrawUprisingHappens(key, castle.SumHeisuu(), army, castle.minshuu))
            continue;
        // Every uprising appends its leader: none once the table is full.
        if (g_bushouCount >= BUSHOU_MAX)
            break;

        CDaimyou& clan = g_daimyou[d];
        // The leader takes the first free slot, which counts as used only once g_bushouCount is
        // raised below.
        const int leader = g_bushouCount;
        CBushou& b = g_bushou[leader];
        b = CBushou();
        const CString name = UprisingLeaderName(clan.name);
        std::strncpy(b.name, name, sizeof b.name - 1);
        b.buyuu = b.seiji = b.yashin = b.chuusei = b.chibou = b.yasenTousotsu = b.suigunTousotsu = 3;
        b.birthYear = static_cast<short>(DrawUprisingBirthYear(g_year));
        // The birth year makes him 25 to 40 years old now, so this lies 20 to 35 years ahead.
        b.deathYear = static_cast<short>(b.birthYear + 60);
        // The castle's owner is not changed here: the rebels are placed at it as besiegers.
        b.flags = BUSHOU_FLAG_AGE_UNKNOWN | BUSHOU_FLAG_BESIEGING;
        b.status = BUSHOU_NORMAL;
        b.shiro = b.originShiro = static_cast<short>(k);
        // Marks him as having no scenario record, which StaysLoyal relies on.
        b.bushouNo = -1;
        b.gundan = -1;
        b.daimyou = static_cast<short>(d);
        b.kibahei = 0;
        b.ashigaruhei = static_cast<short>(army);
        b.teppou = 0;
        b.moveTarget = b.sortieTarget = -1;
        b.chargeA = static_cast<BYTE>(DrawUprisingCharge());
        b.chargeB = static_cast<BYTE>(DrawUprisingCharge());
        b.waitA = b.waitB = 0;
        for (short& r : b.roninCandidates)
            r = -1;

        // From here the clan no longer counts as extinct. The leader heads it until an heir may
        // replace him below.
        clan.toushu = leader;
        // A higher count makes the clan less likely to be considered again should it be destroyed
        // once more.
        ++clan.riseCount;
        ++g_bushouCount;
        // Relations are stored on both sides, so both are reset; otherwise either clan could keep
        // one from before the fall.
        for (int e = 0; e < active; ++e) {
            g_daimyou[e].SetRelation(d, REL_NOTHING);
            clan.SetRelation(e, REL_NOTHING);
        }
        clan.type = DAIMYOU_INDEPENDENT;
        clan.shuka = d;
        if (!g_autoRunning) {
            CString text;
            text.Format("%sの残党が蜂起し、%sの%sを襲撃しています", clan.name, KuniNameOrEmpty(g_shiroInit[k].kuni),
                        g_shiroInit[k].name);
            GameUi().Notice(text);
        }

        int total = army;
        // The leader is counted, so the limit of UPRISING_JOINERS_MAX + 1 allows 19 others.
        // Generals are taken in table order, and those after the limit stay where they are.
        int joined = 1;
        // The lowest keishou becomes heir, and on a tie the earlier general keeps the place.
        // Values of 10000 or more never qualify.
        int bestOrder = 10000, heir = -1;
        for (int g = 0; g < g_bushouCount && joined < UPRISING_JOINERS_MAX + 1; ++g) {
            if (StaysLoyal(g, d))
                continue;
            CBushou& j = g_bushou[g];
            // Kept for the message, since the field is overwritten two lines on.
            const int old = j.daimyou;
            j.gundan = -1;
            j.daimyou = static_cast<short>(d);
            j.shiro = j.originShiro = static_cast<short>(k);
            j.flags |= BUSHOU_FLAG_BESIEGING;
            j.status = BUSHOU_NORMAL;
            const int order = g_bushouInit[j.bushouNo].keishou;
            if (order < bestOrder) {
                bestOrder = order;
                heir = g;
            }
            // Each kibahei counts as three: 50 ashigaruhei and 20 kibahei add 110, taking an army
            // of 250 to 360.
            total += j.ashigaruhei + 3 * j.kibahei;
            if (!g_autoRunning) {
                CString text;
                if (old >= 0 && old < DAIMYOU_MAX)
                    text.Format("%sは%sを離反し、蜂起軍に合流しました", j.name, g_daimyou[old].name);
                else
                    text.Format("%sは蜂起軍に合流しました", j.name);
                GameUi().Notice(text);
            }
            ++joined;
        }
        // The made-up leader stays in the clan as an ordinary general when a joiner takes his
        // place.
        if (heir >= 0)
            clan.toushu = heir;
        // Set after the joining loop so that the joiners' soldiers are paid for too. A total of
        // 360 in October gives 360 x g_heiUnit x 11.
        clan.shikin = UprisingFunds(total, g_heiUnit, g_month);
    }
}
