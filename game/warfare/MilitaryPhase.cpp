#include "MilitaryPhase.h"

#include "FieldBattle.h"
#include "FieldTurnDriver.h"
#include "LoneFieldBattle.h"
#include "OpeningRetreat.h"
#include "NavalTurnDriver.h"
#include "SiegeTurnDriver.h"
#include "NavalBattle.h"
#include "BushouLifecycle.h"
#include "CastleGeneralIndex.h"
#include "ClanTops.h"
#include "GameUi.h"
#include "GeneralPlacement.h"
#include "ScenarioTables.h"
#include "SiegeBattle.h"
#include "ReportLine.h"
#include "WordAssign.h"
#include "WorldFormulas.h"
#include "RouteCost.h"
#include "Treaties.h"
#include "World.h"

#include <algorithm>
#include <cstdio>
#include <vector>

bool IsHostile(int x, int y)
{
    if (x < 0 || x >= DAIMYOU_MAX || y < 0 || y >= DAIMYOU_MAX)
        return false;
    return RelationCode(g_daimyou[x].relation[y]) <= 1;
}

namespace {

// An automatic battle: set up, then up to 20 turns of the computer's choices
// for both sides; a decided battle applies its defeat losses once, an
// undecided one is a draw.
template <typename Battle>
int RunToEnd(Battle& battle)
{
    battle.Init();
    for (int turn = 0; turn < 20; ++turn) {
        battle.SimulateExchange();
        int actions[2];
        battle.DecideActions(actions);
        const int result = battle.PlayTurn(actions);
        if (result == 1 || result == 2)
            battle.ApplyDefeatLosses(result);
        if (result != -1)
            return result;
    }
    return 0;
}

}  // namespace

namespace {

// The walk of the runners: the player fights in person when the list holds
// a general outside every corps (a field army also when it is empty; a
// fleet also when its only unit is a garrison).
bool PlayerFightsIn(int count, const int* list, bool emptyCounts, bool loneGarrisonCounts)
{
    if (count == 0)
        return emptyCounts;
    for (int k = 0; k < count; ++k) {
        if (list[k] & BATTLE_GARRISON_BIT) {
            if (loneGarrisonCounts && count == 1)
                return true;
            continue;
        }
        if (g_bushou[list[k]].gundan == -1)
            return true;
    }
    return false;
}

int FieldSideDaimyou(int count, const int* list, int garrison)
{
    if (count > 0)
        return GetTopDaimyou(g_bushou[list[0]].daimyou);
    return garrison >= 0 ? GetTopDaimyou(g_shiro[garrison].daimyou) : -1;
}

int SwapResult(int result)
{
    return result == 1 ? 2 : (result == 2 ? 1 : result);
}

}  // namespace

int CMilitaryPhase::RunFieldBattle(int shiroA, int shiroB, int countA, const int* listA, int garrisonA,
                                   int countB, const int* listB, int garrisonB, int attacking, const int kuni[2])
{
    const int player = g_playerDaimyou;
    const int clanA = FieldSideDaimyou(countA, listA, garrisonA);
    const int clanB = FieldSideDaimyou(countB, listB, garrisonB);
    const bool inPersonA = player >= 0 && clanA == player && PlayerFightsIn(countA, listA, true, false);
    const bool inPersonB =
        !inPersonA && player >= 0 && clanB == player && PlayerFightsIn(countB, listB, true, false);
    if (inPersonA || inPersonB) {
        CFieldTurnDriver screen;
        CFieldBattle& b = screen.m_engine;
        b.m_phase = this;
        b.m_attackSide = attacking == 1 ? (inPersonA ? 1 : 2) : 0;
        b.m_kuni[0] = kuni[0];
        b.m_kuni[1] = kuni[1];
        screen.m_shiro[0] = shiroA;
        screen.m_shiro[1] = shiroB;
        const int counts[2] = {inPersonA ? countA : countB, inPersonA ? countB : countA};
        const int* lists[2] = {inPersonA ? listA : listB, inPersonA ? listB : listA};
        const int garrisons[2] = {inPersonA ? garrisonA : garrisonB, inPersonA ? garrisonB : garrisonA};
        for (int s = 0; s < 2; ++s) {
            b.m_bushouCount[s] = counts[s] < FIELD_SIDE_MAX ? counts[s] : FIELD_SIDE_MAX;
            for (int k = 0; k < b.m_bushouCount[s]; ++k)
                b.m_bushouList[s][k] = lists[s][k];
            b.m_garrisonShiro[s] = garrisons[s];
        }
        if (GameUi().FightBattleInPerson(1, screen))
            return inPersonA ? screen.Result() : SwapResult(screen.Result());
    }
    const int counts[2] = {countA < FIELD_SIDE_MAX ? countA : FIELD_SIDE_MAX,
                           countB < FIELD_SIDE_MAX ? countB : FIELD_SIDE_MAX};
    const int* lists[2] = {listA, listB};
    const int garrisons[2] = {garrisonA, garrisonB};
    // A unit against a unit (most often a besieger against a sallying
    // garrison) has a lean engine of its own; a battle that ends with a
    // retreat at the first choice needs no engine.
    int result = 0;
    if (PlayLoneFieldBattle(this, attacking == 1 ? 1 : 0, kuni, counts, lists, garrisons, result) ||
        PlayOpeningRetreat(counts, lists, garrisons, result))
        return result;
    // The computer's battles, one at a time, share one engine: Init sets up
    // everything but the sides and settings written here.
    static CFieldBattle s_battle;
    CFieldBattle& battle = s_battle;
    battle.m_phase = this;
    battle.m_deferTrial = true;
    battle.m_attackSide = attacking == 1 ? 1 : 0;
    battle.m_kuni[0] = kuni[0];
    battle.m_kuni[1] = kuni[1];
    for (int s = 0; s < 2; ++s) {
        battle.m_bushouCount[s] = counts[s];
        for (int k = 0; k < counts[s]; ++k)
            battle.m_bushouList[s][k] = lists[s][k];
        battle.m_garrisonShiro[s] = garrisons[s];
    }
    return RunToEnd(battle);
}

int CMilitaryPhase::RunNavalBattle(int shiroA, int shiroB, int daimyouA, int shipsA, int countA,
                                   const int* listA, int daimyouB, int shipsB, int countB, const int* listB,
                                   int attacking, bool automatic)
{
    if (shipsB == 0 || countB == 0)
        return 1;
    if (shipsA == 0 || countA == 0)
        return 2;
    const int player = g_playerDaimyou;
    const bool inPersonA = !automatic && player >= 0 && daimyouA == player && PlayerFightsIn(countA, listA, false, true);
    const bool inPersonB =
        !automatic && !inPersonA && player >= 0 && daimyouB == player && PlayerFightsIn(countB, listB, false, true);
    if (inPersonA || inPersonB) {
        CNavalTurnDriver screen;
        CNavalBattle& b = screen.m_engine;
        b.m_attackSide = attacking == 1 ? (inPersonA ? 1 : 2) : 0;
        b.m_shiro[0] = shiroA;
        b.m_shiro[1] = shiroB;
        b.m_ships[0] = inPersonA ? shipsA : shipsB;
        b.m_ships[1] = inPersonA ? shipsB : shipsA;
        screen.m_daimyou[0] = inPersonA ? daimyouA : daimyouB;
        screen.m_daimyou[1] = inPersonA ? daimyouB : daimyouA;
        const int counts[2] = {inPersonA ? countA : countB, inPersonA ? countB : countA};
        const int* lists[2] = {inPersonA ? listA : listB, inPersonA ? listB : listA};
        for (int s = 0; s < 2; ++s) {
            b.m_unitCount[s] = counts[s] < NAVAL_SIDE_MAX ? counts[s] : NAVAL_SIDE_MAX;
            for (int k = 0; k < b.m_unitCount[s]; ++k)
                b.m_units[s][k] = lists[s][k];
        }
        if (GameUi().FightBattleInPerson(0, screen))
            return inPersonA ? screen.Result() : SwapResult(screen.Result());
    }
    CNavalBattle battle;
    battle.m_attackSide = attacking == 1 ? 1 : 0;
    battle.m_shiro[0] = shiroA;
    battle.m_shiro[1] = shiroB;
    battle.m_ships[0] = shipsA;
    battle.m_ships[1] = shipsB;
    const int counts[2] = {countA < NAVAL_SIDE_MAX ? countA : NAVAL_SIDE_MAX,
                           countB < NAVAL_SIDE_MAX ? countB : NAVAL_SIDE_MAX};
    const int* lists[2] = {listA, listB};
    for (int s = 0; s < 2; ++s) {
        battle.m_unitCount[s] = counts[s];
        for (int k = 0; k < counts[s]; ++k)
            battle.m_units[s][k] = lists[s][k];
    }
    return RunToEnd(battle);
}

void CMilitaryPhase::RetreatGenerals(int daimyou, int shiro, int count, const int* list, bool byWater)
{
    struct Tally {
        int target;
        int soldiers;
    };
    // Kept from call to call (a month's battles make thousands of retreats,
    // most of one general), so that a retreat allocates nothing.
    static std::vector<Tally> tally;
    static std::vector<int> seaTargets;
    tally.clear();
    seaTargets.clear();
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int k = 0; k < count; ++k) {
        const int g = list[k];
        CBushou& b = g_bushou[g];
        int target = b.originShiro;
        // Only a retreat by water asks whether the origin is a port.
        if (byWater &&
            !(target >= 0 && target < g_shiroCount && (g_shiroInit[target].flags & SHIRO_FLAG_WATER_ROUTE))) {
            for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
                const int other = init.route[r];
                if (other < g_shiroCount && GetTopDaimyou(g_shiro[other].daimyou) == GetTopDaimyou(b.daimyou) &&
                    (g_shiroInit[other].flags & SHIRO_FLAG_WATER_ROUTE) &&
                    g_shiro[other].bushouCount < SHIRO_BUSHOU_MAX) {
                    target = other;
                    break;
                }
            }
        }
        const int soldiers = b.kibahei + b.ashigaruhei;
        bool known = false;
        for (Tally& t : tally) {
            if (t.target == target) {
                t.soldiers += soldiers;
                known = true;
            }
        }
        if (!known)
            tally.push_back({target, soldiers});
        const bool placed = MoveBushouToShiro(g, target, false, false);
        b.sortieTarget = -1;
        b.flags |= BUSHOU_FLAG_WITHDREW;
        b.originShiro = static_cast<short>(shiro);
        if (!placed)
            DropBushou(g);
    }
    if (g_shiro[shiro].fuusaDaimyou != daimyou)
        return;
    int ships = g_gunsenTable.CountBlockadeAt(shiro);
    for (const Tally& t : tally) {
        if (t.target >= 0 && t.target < g_shiroCount && GetRoadKind(shiro, t.target) == 3)
            seaTargets.push_back(static_cast<int>(&t - tally.data()));
    }
    for (int i : seaTargets) {
        int n = (tally[i].soldiers * g_heiUnit + 999) / 1000;
        if (n > ships)
            n = ships;
        g_gunsenTable.WithdrawBlockade(shiro, -1, tally[i].target, n);
        ships -= n;
    }
    for (size_t i = 0; i < seaTargets.size() && ships > 0; ++i) {
        const int share = ships / static_cast<int>(seaTargets.size() - i);
        g_gunsenTable.WithdrawBlockade(shiro, -1, tally[seaTargets[i]].target, share);
        ships -= share;
    }
    if (ships > 0)
        g_gunsenTable.WithdrawBlockade(shiro, -1, shiro, ships);
    g_shiro[shiro].fuusaDaimyou = -1;
}

void CMilitaryPhase::EndBlockade(int shiro)
{
    g_gunsenTable.WithdrawBlockade(shiro, -1, shiro, g_gunsenTable.CountBlockadeAt(shiro));
    g_shiro[shiro].fuusaDaimyou = -1;
}

int CMilitaryPhase::CheckRetreatedGenerals(int shiro, int daimyou)
{
    // A check for the developers only: not worth a pass over every general
    // when nobody sees its notices.
    if (!GameUi().ShowsDebugNotices())
        return 0;
    int found = 0;
    for (int g = 0; g < g_bushouCount; ++g) {
        const CBushou& b = g_bushou[g];
        if (b.shiro != shiro || !(b.flags & BUSHOU_FLAG_BESIEGING) || GetTopDaimyou(b.daimyou) != daimyou)
            continue;
        ++found;
        char text[256];
        std::snprintf(text, sizeof text, "Debug Message : 撤退したはずの武将が残っています %s %s",
                      g_shiroInit[shiro].name, DaimyouName(daimyou));
        GameUi().DebugNotice(text);
    }
    return found;
}

namespace {

// The siege is the player's to fight: his besiegers or defenders outside
// every corps, or his castle without defenders and outside every corps'
// targets.
bool IsSiegeInPerson(int shiro)
{
    const CShiro& c = g_shiro[shiro];
    const int player = g_playerDaimyou;
    if (player < 0)
        return false;
    const int d = GetTopDaimyou(c.daimyou);
    const int a = GetTopDaimyou(c.houiDaimyou);
    if (a == player) {
        for (int k = 0; k < c.houiBushouCount; ++k) {
            if (g_bushou[c.houiBushouList[k]].gundan == -1)
                return true;
        }
    }
    if (d != player)
        return false;
    bool anyDefender = false;
    for (int k = 0; k < c.bushouCount; ++k) {
        const CBushou& b = g_bushou[c.bushouList[k]];
        if (b.flags & BUSHOU_FLAG_WITHDREW)
            continue;
        anyDefender = true;
        if (b.gundan == -1)
            return true;
    }
    if (anyDefender)
        return false;
    for (int k = 0; k < GUNDAN_MAX; ++k) {
        const CGundan& corps = g_gundan[k];
        if (corps.gundanchou != -1 && corps.daimyou == player && corps.IsTargetKuni(shiro))
            return false;
    }
    return true;
}

// Whether the top clan of clan x is the player's (his screens may open for
// its battles and captives).
bool IsPlayersSide(int x)
{
    return g_playerDaimyou >= 0 && GetTopDaimyou(x) == g_playerDaimyou;
}

// The siege lines with the scenario's words, replaced once for a month's
// sieges rather than once for every castle.
struct SIEGE_LINES {
    CString navalFight = ReplaceWordShiro("%s周囲で城防御軍(%s)と城攻略軍(%s)が海戦\n");
    CString navalWon = ReplaceWordShiro("  → 城攻略側の水軍が勝利しました\n");
    CString navalLost = ReplaceWordShiro("  → 城攻略側の水軍は退却しました\n");
    CString fieldFight = ReplaceWordShiro("%s周囲で城防御軍(%s)と城攻略軍(%s)が野戦\n");
    CString fieldWon = ReplaceWordShiro("  → 城攻略軍の勝利\n");
    CString fieldLost = ReplaceWordShiro("  → 城攻略軍は退却しました\n");
    CString stormed = ReplaceWordRakujou("  → %sは強襲により落城しました\n");
    CString starved = ReplaceWordHyourou(ReplaceWordKaijou("  → %sは兵糧が尽きて開城しました\n"));
};

}  // namespace

void CMilitaryPhase::PlaySieges(const BYTE* navalFightDone)
{
    const SIEGE_LINES lines;
    // The generals at each fallen castle. Only these calls write a general's
    // castle here: RetreatGenerals (the generals it is given), the
    // defenders' withdrawal in AutoResolve (the siege's defenders), the
    // settling of a fallen castle (the generals it is given) and the
    // refugees' placing; each is followed by a note of those generals. The
    // player's screens (a siege or battle fought in person, captives) may
    // move anyone: where one may open, the index is gathered afresh.
    // Its tables are kept from month to month.
    static CCastleGeneralIndex s_located;
    CCastleGeneralIndex& located = s_located;
    located.Invalidate();
    std::vector<int> inside, refugees, defending;
    // The next besieged castle, whose generals' records are fetched early,
    // and the one after it, whose own record is fetched before that (after
    // the battles, so that the two do not ask for lines at the same time),
    // with the besieger counts of the castles that follow it, which the next
    // look for a besieged castle reads.
    int ahead = 0, beyond = 0;
    auto nextBesieged = [](int from) {
        while (from < g_shiroCount && g_shiro[from].houiBushouCount == 0)
            ++from;
        return from;
    };
    auto fetchBeyond = [&] {
        if (beyond >= g_shiroCount)
            return;
        CSiegeBattle::PrefetchCastle(beyond);
        for (int k = beyond + 1; k < g_shiroCount && k <= beyond + 3; ++k)
            __builtin_prefetch(&g_shiro[k].houiBushouCount);
    };
    for (int c = 0; c < g_shiroCount; ++c) {
        CShiro& castle = g_shiro[c];
        if (castle.houiBushouCount == 0)
            continue;
        ahead = nextBesieged(std::max(ahead, c + 1));
        beyond = nextBesieged(std::max(beyond, ahead + 1));
        if (ahead < g_shiroCount)
            CSiegeBattle::PrefetchRecords(ahead);
        const int d = GetTopDaimyou(castle.daimyou);
        const int a = GetTopDaimyou(castle.houiDaimyou);
        // The siege or its sea battle fought in person.
        if (g_playerDaimyou >= 0 && (d == g_playerDaimyou || a == g_playerDaimyou))
            located.Invalidate();
        GameSiegeResult result;
        auto defenders = [&](int* list) {
            int n = 0;
            for (int k = 0; k < castle.bushouCount; ++k) {
                if (!(g_bushou[castle.bushouList[k]].flags & BUSHOU_FLAG_WITHDREW))
                    list[n++] = castle.bushouList[k];
            }
            return n;
        };
        bool inPerson = false;
        if (IsSiegeInPerson(c)) {
            CSiegeTurnDriver screen(this, c, navalFightDone[c]);
            inPerson = GameUi().FightSiegeInPerson(screen, &result);
        }
        if (!inPerson) {
            CSiegeBattle siege;
            siege.m_shiro = c;
            siege.m_attacker = a;
            siege.m_navalFightDone = navalFightDone[c];
            siege.Init();
            if (siege.WantsNavalFight()) {
                const int s = g_gunsenTable.CountBlockadeAt(c);
                int crewsA[32], countA = 0;
                const int soldiersA = SelectBushouForGunsen(s, castle.houiBushouCount, castle.houiBushouList, countA, crewsA);
                int candidates[21];
                int n = defenders(candidates);
                candidates[n++] = BATTLE_GARRISON_BIT | c;
                int crewsD[32], countD = 0;
                const int p = g_gunsenTable.CountAtShiro(c);
                const int soldiersD = SelectBushouForGunsen(p, n, candidates, countD, crewsD);
                if (0.8 * soldiersD > soldiersA)
                    countA = 0;
                result.naval = RunNavalBattle(c, -1, a, s, countA, crewsA, d, p, countD, crewsD, 1, false);
                if (result.naval != 1) {
                    RetreatGenerals(a, c, countA, crewsA, true);
                    located.Note(countA, crewsA);
                    if (castle.houiBushouCount == 0)
                        result.withdrawn = true;
                }
            }
            if (!result.withdrawn && siege.WantsSally()) {
                int list[SHIRO_BUSHOU_MAX];
                const int n = defenders(list);
                const int kuni[2] = {g_shiroInit[c].kuni, -1};
                // The sally fought in person: the player's side leads either army.
                if ((castle.houiBushouCount > 0 && IsPlayersSide(g_bushou[castle.houiBushouList[0]].daimyou)) ||
                    (n > 0 && IsPlayersSide(g_bushou[list[0]].daimyou)))
                    located.Invalidate();
                result.field = RunFieldBattle(c, -1, castle.houiBushouCount, castle.houiBushouList, -1, n, list, c, 1, kuni);
                if (result.field != 1)
                    result.withdrawn = true;
            }
            if (!result.withdrawn && (result.field == -1 || result.field == 1)) {
                // Those who may withdraw: the siege's defenders as its set-up
                // found them, and the castle's generals now.
                defending.assign(siege.m_defenders, siege.m_defenders + siege.m_defenderCount);
                defending.insert(defending.end(), castle.bushouList, castle.bushouList + castle.bushouCount);
                result.outcome = siege.AutoResolve();
                located.Note(static_cast<int>(defending.size()), defending.data());
            }
        }
        fetchBeyond();
        const char* name = g_shiroInit[c].name;
        if (result.naval != -1) {
            AppendReportLine(reportText, lines.navalFight, name, DaimyouName(d), DaimyouName(a));
            reportText += result.naval == 1 ? lines.navalWon : lines.navalLost;
        }
        if (result.field != -1) {
            AppendReportLine(reportText, lines.fieldFight, name, DaimyouName(d), DaimyouName(a));
            reportText += result.field == 1 ? lines.fieldWon : lines.fieldLost;
        }
        if (result.withdrawn) {
            int copy[SHIRO_BUSHOU_MAX];
            const int n = castle.houiBushouCount;
            for (int k = 0; k < n; ++k)
                copy[k] = castle.houiBushouList[k];
            RetreatGenerals(a, c, n, copy, false);
            located.Note(n, copy);
            CheckRetreatedGenerals(c, a);
        } else {
            AppendReportLine(reportText, "%s（%s）は%sに攻められています\n", name, DaimyouName(d), DaimyouName(a));
        }
        if (result.outcome == 1) {
            if (castle.level >= 2) {
                --castle.level;
                if (castle.hyourou > castle.level * g_shiroHyourouMax)
                    castle.hyourou = castle.level * g_shiroHyourouMax;
            }
            AppendReportLine(reportText, lines.stormed, name);
        } else if (result.outcome == 2) {
            AppendReportLine(reportText, lines.starved, name);
        }
        if (result.outcome != 1 && result.outcome != 2)
            continue;
        castle.siegeProgress = 0;
        castle.shubihei = 0;
        located.Collect(c, inside, refugees, 1000);
        HandOverCastle(c);
        SettleFallenCastleGenerals(static_cast<int>(inside.size()), inside.data());
        located.Note(static_cast<int>(inside.size()), inside.data());
        std::vector<int> lost;
        for (int g : refugees) {
            if (!MoveBushouToShiro(g, c, true, false))
                lost.push_back(g);
        }
        SettleFallenCastleGenerals(static_cast<int>(lost.size()), lost.data());
        located.Note(static_cast<int>(refugees.size()), refugees.data());
        // The captives offered to the player.
        if (IsPlayersSide(castle.daimyou))
            located.Invalidate();
    }
}

void CMilitaryPhase::CleanUp()
{
    // Every general who fought loses the flag and goes to the table's end,
    // in table order: the consistency pass makes that move in its walk over
    // the generals, and ends the assaults on castles nobody besieges any
    // more in its walk over the castles (the war ships' pass changes
    // neither).
    VALIDATE_EXTRAS extras;
    extras.moveFlagged = BUSHOU_FLAG_BATTLE;
    extras.endIdleSieges = true;
    ValidateBushouLocations(extras);
    g_gunsenTable.CheckAndCompact();
}

void CMilitaryPhase::FightFirstSteps(BYTE* navalFightDone)
{
    // The first steps ask every general's top clan, and none changes.
    CClanTops clanTops;
    // One walk over the general table finds those the first steps are about.
    std::vector<int> settling, atSea;
    const std::vector<int> marching = ListMarchingGenerals(&settling, &atSea);
    FightCrossingFleets(navalFightDone, &atSea);
    FightConvergingFleets(&atSea);
    FightRoadBattles(&marching);
    ApplyWarDamage(&marching);
    FightConvergingArmies(&marching);
    SettleArrivals(&settling);
}

void CMilitaryPhase::ResolveBattles()
{
    reportText = "";
    fateText = "";
    // Room for a month of many sieges (some forty bytes a castle), so that
    // the text is not moved again and again as it grows.
    reportText.Preallocate(64 * g_shiroCount);
    // Every step changes the war ships' castles through the table.
    CGunsenIndexScope shipsByCastle;
    std::vector<BYTE> navalFightDone(static_cast<size_t>(g_shiroCount > 0 ? g_shiroCount : 1), 0);
    FightFirstSteps(navalFightDone.data());
    PlaySieges(navalFightDone.data());
    SettleClans();
    CleanUp();
    if (!g_autoRunning)
        GameUi().ShowBattleResults(reportText.IsEmpty() ? "なし" : static_cast<LPCSTR>(reportText), fateText);
}
