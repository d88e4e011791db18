/*
 * Plays one clan's diplomatic turn through RunDaimyou. It first stores the clan's main castles in
 * m_mainShiro, which the later searches for neighbours read, so SelectMainShiro has to run before
 * them. An independent clan then looks for an ally or a protector, presses weaker partners and may
 * break treaties; a subordinate clan weighs a change of master and then independence. Successful
 * steps are added to m_text as event lines.
 */
#include "DiplomacyAI.h"

#include "DiplomacyUtil.h"
#include "Envoys.h"
#include "GameUi.h"
#include "RouteCost.h"
#include "SiegeBattle.h"
#include "SortInt.h"
#include "SortList.h"
#include "Treaties.h"
#include "WorldFormulas.h"
#include "WorldSums.h"

#include <vector>

using namespace diplo;

namespace {

int Find(const CSortInt& list, int item)
{
    for (int i = 0; i < list.m_Count; ++i)
        if (list.GetItem(i) == item)
            return i;
    return -1;
}

// Looks one level up and only for DAIMYOU_SHINJUU; a castle of a DAIMYOU_JUUZOKU clan does not
// count as its master's.
bool OwnedByOrVassal(int owner, int a)
{
    if (owner == a)
        return true;
    return owner >= 0 && g_daimyou[owner].type == DAIMYOU_SHINJUU && g_daimyou[owner].shuka == a;
}

}  // namespace

CDiplomacyAI::CDiplomacyAI() : m_mainShiro(new short[SHIRO_MAX]) {}

CDiplomacyAI::~CDiplomacyAI()
{
    delete[] m_mainShiro;
}

void CDiplomacyAI::AddEvent(const char* format, const char* a, const char* b, const char* c)
{
    CString line;
    line.Format(format, a, b, c);
    m_text += line;
    m_text += "\n";
}

void CDiplomacyAI::RunDaimyou(int a)
{
    m_mainShiroCount = SelectMainShiro(a, m_mainShiro);
    CDaimyou& da = g_daimyou[a];
    if (da.type == DAIMYOU_INDEPENDENT) {
        const int d = SeekFusenDoumei(a);
        // -2 means the clan has just submitted to another, so the steps for an independent clan no
        // longer apply. Otherwise d is the new ally, or -1, and both calls below leave that ally
        // alone.
        if (d != -2) {
            DemandFromWeakest(a, d);
            ExpandByTreaty(a, d);
        }
        return;
    }
    const int m = da.shuka;
    if (m < 0 || m >= DAIMYOU_MAX)
        return;
    const double kM = SumKokudaka(m), sM = SumHeiryoku(m), kA = SumChokkatsuKokudaka(a);

    CSortList cands(DAIMYOU_MAX);
    cands.count = 0;
    // Many routes can lead to the same clan; the flag lists it once and so keeps cands within
    // DAIMYOU_MAX.
    std::vector<char> listed(DAIMYOU_MAX, 0);
    for (int i = 0; i < m_mainShiroCount; ++i) {
        const int s = m_mainShiro[i];
        if (g_shiro[s].daimyou != a)
            continue;
        ForEachRoute(s, [&](int t, int) {
            int o = g_shiro[t].daimyou;
            if (o < 0)
                return;
            // A castle held by a DAIMYOU_SHINJUU clan stands for its master, who is the one that
            // could take this clan in.
            if (g_daimyou[o].type == DAIMYOU_SHINJUU)
                o = g_daimyou[o].shuka;
            // Leaves out the present master, clans that have a treaty with him and clans this one
            // is permanently hostile to.
            if (o < 0 || o == m || listed[o] || Code(o, m) > REL_NOTHING || Hold(a, o) == REL_HOLD_PERMANENT)
                return;
            listed[o] = 1;
            cands.keys[cands.count] = SumKokudaka(o);
            cands.values[cands.count] = o;
            ++cands.count;
        });
    }
    if (cands.count > 0) {
        cands.SortTopLarge();
        const int head = da.toushu;
        // The head's chuusei raises the bar for a new master: with chuusei 6, a draw of 0.5 and kM
        // 100, a candidate needs 100 * 1.1 * 3 = 330. Without a valid head, 5 is used.
        const double q = head >= 0 && head < g_bushouCount ? g_bushou[head].chuusei : 5;
        const double e0 = EvalIndependenceChance(a, m, true, 0, nullptr);
        for (int i = 0; i < cands.count; ++i) {
            const int c = cands.values[i];
            const double key = cands.keys[i];
            if (!(key >= 1.5 * kA))
                continue;
            if (!(key >= kM * (1 + 0.2 * Draw()) * (q / 3 + 1)))
                continue;
            if (!(SumHeiryoku(c) >= sM * (1 + 0.2 * Draw()) * (q / 3 + 1)))
                continue;
            // The chance of independence must be lower under the candidate than under the present
            // master.
            if (!(EvalIndependenceChance(a, c, true, 0, nullptr) < e0))
                continue;
            if (!OfferShukaChange(c, a))
                continue;
            AddEvent("%sは主家を%sから%sに鞍替えしました", da.name, g_daimyou[m].name, g_daimyou[c].name);
            // Leaving here keeps a clan that has changed master from also declaring independence
            // in the same step.
            return;
        }
    }
    if (Draw() < EvalIndependenceChance(a, m, false, 0, nullptr)) {
        AddEvent("%sは%sから独立しました", da.name, g_daimyou[m].name);
        if (m == g_playerDaimyou && !g_autoRunning) {
            CString text;
            text.Format("%sは%sから独立しました", da.name, g_daimyou[m].name);
            GameUi().Notice(text);
        }
        DeclareDokuritsu(a);
    }
}

// Splits the clan's castles into groups connected by routes, weighs the troops of each and writes
// the castles of the strong groups to list, group after group. A castle belongs to one group only,
// so list needs room for at most g_shiroCount entries. Returns 0 if the clan has no castle.
int CDiplomacyAI::SelectMainShiro(int a, short* list)
{
    const bool vassal = g_daimyou[a].type == DAIMYOU_SHINJUU;
    // A DAIMYOU_SHINJUU clan counts only castles it holds itself; other clans also count those
    // whose top clan they are.
    auto isClanShiro = [&](int s) {
        return vassal ? g_shiro[s].daimyou == a : TopOfShiro(s) == a;
    };
    std::vector<int> group(static_cast<size_t>(g_shiroCount), -1);
    std::vector<short> costs(static_cast<size_t>(g_shiroCount) + 1);
    int groups = 0;
    for (int s = 0; s < g_shiroCount; ++s) {
        if (!isClanShiro(s) || group[s] >= 0)
            continue;
        // The first castle without a group starts one and takes in every clan castle reachable
        // from it that has none yet.
        CalcRouteCost(a, 0, s, costs.data(), ROUTE_TYPE_ALL);
        group[s] = groups;
        for (int t = 0; t < g_shiroCount; ++t)
            if (group[t] < 0 && costs[t] != ROUTE_COST_UNREACHABLE && isClanShiro(t))
                group[t] = groups;
        ++groups;
    }
    if (groups == 0)
        return 0;
    std::vector<long long> strength(static_cast<size_t>(groups), 0);
    std::vector<int> counted(static_cast<size_t>(g_shiroCount), -1);
    for (int s = 0; s < g_shiroCount; ++s) {
        const int j = group[s];
        if (j < 0)
            continue;
        const CShiro& c = g_shiro[s];
        for (int i = 0; i < c.bushouCount && i < SHIRO_BUSHOU_MAX; ++i) {
            const int b = c.bushouList[i];
            // A kibahei weighs as much as three ashigaruhei: 200 and 50 give 350.
            if (b >= 0 && b < g_bushouCount)
                strength[j] += g_bushou[b].ashigaruhei + 3 * g_bushou[b].kibahei;
        }
        ForEachRoute(s, [&](int t, int) {
            if (counted[t] == j)
                return;
            counted[t] = j;
            // Troops out besieging a neighbouring castle count too, if the besieger's top clan is
            // this one.
            const int besieger = g_shiro[t].houiDaimyou;
            if (besieger >= 0 && GetTopDaimyou(besieger) == a)
                strength[j] += g_shiro[t].SumHouiHeiryoku();
        });
    }
    long long strongest = 0;
    for (long long v : strength)
        strongest = v > strongest ? v : strongest;
    int n = 0;
    for (int j = 0; j < groups; ++j) {
        // Groups with at least half the strongest total stay: of 1000, 500 and 499 the first two
        // do. If all are zero, all stay.
        if (strength[j] < strongest / 2)
            continue;
        for (int s = 0; s < g_shiroCount; ++s)
            if (group[s] == j)
                list[n++] = static_cast<short>(s);
    }
    return n;
}

// Fills list with the top clans across the routes that have no treaty with a, so neutral
// neighbours count as well as enemies. Each appears once, so DAIMYOU_MAX entries are enough. With
// mainOnly it reads the castles stored by RunDaimyou, otherwise it scans every castle.
int CDiplomacyAI::CollectHostileDaimyou(int a, int* list, bool mainOnly)
{
    std::vector<char> listed(DAIMYOU_MAX, 0);
    const int top = GetTopDaimyou(a);
    int n = 0;
    auto scan = [&](int s) {
        if (!OwnedByOrVassal(g_shiro[s].daimyou, a))
            return;
        ForEachRoute(s, [&](int t, int) {
            const int o = TopOfShiro(t);
            if (o < 0 || o == top || listed[o] || Code(a, o) > REL_NOTHING)
                return;
            listed[o] = 1;
            list[n++] = o;
        });
    };
    if (mainOnly) {
        for (int i = 0; i < m_mainShiroCount; ++i)
            scan(m_mainShiro[i]);
    } else {
        for (int s = 0; s < g_shiroCount; ++s)
            scan(s);
    }
    return n;
}

// Folds each DAIMYOU_JUUZOKU clan into its master, so that a bloc is weighed as one opponent: a
// subordinate of 30 and a master of 50 leave the master with 80. A master not yet listed joins
// with the subordinate's weight, unless he has a treaty with a; then that weight drops out.
void CDiplomacyAI::MergeBlocs(int a, CSortInt& list)
{
    for (int i = 0; i < list.m_Count; ++i) {
        const int x = list.GetItem(i);
        if (g_daimyou[x].type != DAIMYOU_JUUZOKU)
            continue;
        const int m = g_daimyou[x].shuka;
        if (m < 0 || m >= DAIMYOU_MAX)
            continue;
        const int at = Find(list, m);
        if (at >= 0)
            list.SetSort(at, list.GetSort(at) + list.GetSort(i));
        else if (Code(a, m) <= REL_NOTHING)
            list.AddData(m, list.GetSort(i));
    }
    // Removal waits for this second pass so that the indices above stay valid, and runs backwards
    // so that a deletion does not shift entries still to be checked.
    for (int i = list.m_Count - 1; i >= 0; --i)
        if (g_daimyou[list.GetItem(i)].type == DAIMYOU_JUUZOKU)
            list.DeleteData(i);
}

// Returns the new ally's index, -1 if nothing came of it, or -2 if the clan submitted to another.
// It tries an alliance first; submission is considered only if no alliance was concluded and the
// checks in between let it through.
int CDiplomacyAI::SeekFusenDoumei(int a)
{
    std::vector<int> hostile(DAIMYOU_MAX);
    const int nh = CollectHostileDaimyou(a, hostile.data(), true);
    if (nh == 0)
        return -1;
    CSortInt listA(DAIMYOU_MAX), listB(DAIMYOU_MAX);
    for (int i = 0; i < nh; ++i) {
        const int k = SumKokudaka(hostile[i]);
        listA.AddData(hostile[i], k);
        listB.AddData(hostile[i], k);
    }
    MergeBlocs(a, listA);
    // t is the weakest bloc bordering the main castles. It is taken out of listB before the sort
    // and shuffle and put back at the end, so it is the last to be approached.
    const int minAt = listA.GetMin();
    const int t = minAt >= 0 ? listA.GetItem(minAt) : -1;

    const int na = CollectHostileDaimyou(a, hostile.data(), false);
    for (int i = 0; i < na; ++i)
        if (Find(listB, hostile[i]) < 0)
            listB.AddData(hostile[i], SumKokudaka(hostile[i]));
    MergeBlocs(a, listB);
    const int tAt = t >= 0 ? Find(listB, t) : -1;
    int kt = 0;
    if (tAt >= 0) {
        kt = listB.GetSort(tAt);
        listB.DeleteData(tAt);
    }
    listB.SortTopLarge(-1);
    listB.Randomize();
    if (tAt >= 0)
        listB.AddData(t, kt);

    CDaimyou& da = g_daimyou[a];
    const double kA = SumKokudaka(a);
    if (listB.m_Count >= 2) {
        double sum = 0;
        for (int i = 0; i < listB.m_Count; ++i)
            sum += listB.GetSort(i);
        // Neighbours that are weak together need no treaty: with kA 100 and a draw of 0.5 the
        // limit is 80, and a sum of 70 ends the search, submission included.
        if (sum < kA * (0.7 + 0.2 * Draw()))
            return -1;
        for (int i = 0; i < listB.m_Count; ++i) {
            const int x = listB.GetItem(i);
            if (Code(a, x) == REL_SHUKUTEKI)
                continue;
            const int cost = static_cast<int>(SumChokkatsuKokudaka(x) * 0.1);
            if (da.shikin < cost)
                continue;
            // The cost must be in hand now and, in about four cases out of five, also be covered
            // by the estimate for harvest time.
            if (Draw() < 0.8 && EstimateShikinAtHarvest(a, -1, 1.1) < cost)
                continue;
            bool besieging = false;
            // No envoy goes to a clan while this one is besieging a castle of its own.
            for (int s = 0; s < g_shiroCount && !besieging; ++s)
                besieging = g_shiro[s].daimyou == x && g_shiro[s].houiDaimyou == a;
            if (besieging)
                continue;
            bool accepted;
            // The player decides in a dialog, so the treaty is concluded here on OK; for other
            // clans ProposeFusenDoumei gives the answer.
            if (x == g_playerDaimyou) {
                accepted = GameUi().AskEnvoyVisit("不戦同盟交渉使者来訪", 0, a, nullptr) == IDOK;
                if (accepted)
                    ConcludeFusenDoumei(a, x, false);
            } else {
                accepted = ProposeFusenDoumei(a, x);
            }
            if (!accepted)
                continue;
            AddEvent("%sと%sは不戦同盟を結びました", da.name, g_daimyou[x].name);
            if ((People(a) == 0 || People(x) == 0) && IsDaimyouAdjacent(a, x))
                AddEvent("%sは%sとの交易を開始しました", g_daimyou[x].name, da.name);
            return x;
        }
    }
    if (People(a) == 0)
        return -1;

    int own = 0, last = -1;
    for (int s = 0; s < g_shiroCount; ++s)
        if (g_shiro[s].daimyou == a) {
            ++own;
            last = s;
        }
    bool distress = false;
    // Submission is for clans in trouble: those with two or more castles need a falling trend, and
    // so does one with a single castle unless it is under siege, which sets distress.
    if (own >= 2 && da.trend >= 0)
        return -1;
    if (own == 1) {
        if (g_shiro[last].houiDaimyou >= 0)
            distress = true;
        else if (da.trend >= 0)
            return -1;
    }
    for (int i = 0; i < listB.m_Count; ++i) {
        const int x = listB.GetItem(i);
        if (Code(a, x) == REL_SHUKUTEKI || Hold(a, x) > 0)
            continue;
        const double kx = SumKokudaka(x);
        if (!distress) {
            if (g_daimyou[x].trend <= 0)
                continue;
            // The protector must be more than four times as strong even at the highest draw: kx
            // 1000 with a draw of 0.8 gives 200, which kA has to stay below.
            if (!(kx * 0.25 * Draw() > kA))
                continue;
            // Half the time the offer is not made at all; after that or a refusal the next clan is
            // tried.
            if (!(Draw() < 0.5) || !OfferJuuzoku(x, a))
                continue;
            AddEvent("%sは従属志願し%sの傘下に入りました", da.name, g_daimyou[x].name);
            return -2;
        }
        const double q = 0.25 * Draw();
        // distress is set only with exactly one castle, so last is that besieged castle. An
        // estimate above 4 rules the candidate out, and the offer here is OfferShinjuu instead of
        // OfferJuuzoku.
        if (EstimateSiegeMonths(-1, last, -1, nullptr, -1, nullptr, 0, nullptr) > 4 || !(kx * q > kA))
            continue;
        if (!(Draw() < 0.5) || !OfferShinjuu(x, a))
            continue;
        AddEvent("%sは臣従志願し%sの傘下に入りました", da.name, g_daimyou[x].name);
        return -2;
    }
    return -1;
}

// Presses the smallest partner of each kind one step further down: REL_JUUZOKU towards
// DemandShinjuu, then REL_FUSEN towards DemandJuuzoku. In this order a clan that gives way in the
// second step is not pressed again in the same call. With kA 1000 and a draw of 0.5, the partner
// must be below 150 in the first step and 200 in the second.
void CDiplomacyAI::DemandFromWeakest(int a, int d)
{
    const double kA = SumChokkatsuKokudaka(a);
    for (int step = 0; step < 2; ++step) {
        const int code = step == 0 ? REL_JUUZOKU : REL_FUSEN;
        CSortList list(DAIMYOU_MAX);
        list.count = 0;
        for (int c = 0; c < g_activeDaimyouCount; ++c) {
            if (c == a || c == d || g_daimyou[c].toushu == TOUSHU_EXTINCT || Code(c, a) != code)
                continue;
            list.keys[list.count] = SumChokkatsuKokudaka(c);
            list.values[list.count] = c;
            ++list.count;
        }
        if (list.count == 0)
            continue;
        list.SortTopSmall();
        const int w = list.values[0];
        const double q = (step == 0 ? 0.3 : 0.4) * Draw();
        if (!(kA * q > list.keys[0]))
            continue;
        if (step == 0 ? DemandShinjuu(a, w) : DemandJuuzoku(a, w))
            AddEvent(step == 0 ? "%sは%sを臣従させました" : "%sは%sを従属させました", g_daimyou[a].name,
                     g_daimyou[w].name);
    }
}

void CDiplomacyAI::BreakWith(int a, int x)
{
    BreakRelation(a, x);
    AddEvent("%sは%sとの不戦同盟を破棄しました", g_daimyou[a].name, g_daimyou[x].name);
    if (x == g_playerDaimyou && !g_autoRunning) {
        CString text;
        text.Format("%sは%sとの不戦同盟を破棄しました", g_daimyou[a].name, g_daimyou[x].name);
        GameUi().Notice(text);
    }
}

// Turns on treaty partners only when the main castles border no clan without a treaty, so that
// there is nowhere else to expand. At most one partner gives way or is broken with per call.
void CDiplomacyAI::ExpandByTreaty(int a, int d)
{
    if (People(a) == 0)
        return;
    CSortList treaty(DAIMYOU_MAX);
    treaty.count = 0;
    std::vector<char> inTreaty(DAIMYOU_MAX, 0), inHostile(DAIMYOU_MAX, 0);
    int hostile = 0;
    for (int i = 0; i < m_mainShiroCount; ++i) {
        const int s = m_mainShiro[i];
        if (!OwnedByOrVassal(g_shiro[s].daimyou, a))
            continue;
        ForEachRoute(s, [&](int t, int) {
            int o = g_shiro[t].daimyou;
            if (o < 0 || o == a)
                return;
            if (Code(a, o) > REL_NOTHING) {
                const CDaimyou& od = g_daimyou[o];
                // A partner subordinate to someone else is represented by its master; the clan's
                // own subordinates stay listed as themselves, since the first loop below looks for
                // them.
                if (od.type != DAIMYOU_INDEPENDENT && od.shuka != a && od.shuka >= 0)
                    o = od.shuka;
                if (o == a || inTreaty[o])
                    return;
                inTreaty[o] = 1;
                const int trend = g_daimyou[o].trend;
                // Sorting is by weighted size, so a clan of 100 counts as 130 when rising and 70
                // when falling, and falling ones tend to come first.
                const double f = trend > 0 ? 1.3 : trend < 0 ? 0.7 : 1.0;
                treaty.keys[treaty.count] = static_cast<int>(SumKokudaka(o) * f);
                treaty.values[treaty.count] = o;
                ++treaty.count;
            } else if (!inHostile[o]) {
                inHostile[o] = 1;
                ++hostile;
            }
        });
    }
    if (treaty.count == 0 || hostile > 0)
        return;
    treaty.SortTopSmall();
    treaty.Randomize();
    const double kA = SumChokkatsuKokudaka(a);
    for (int i = 0; i < treaty.count; ++i) {
        const int x = treaty.values[i];
        if (x == d || Code(a, x) != REL_JUUZOKU_SHUKA)
            continue;
        // The subordinate must be smaller than a quarter of this clan; a refusal moves on to the
        // next one.
        if (SumChokkatsuKokudaka(x) * 4.0 < kA && DemandShinjuu(a, x)) {
            AddEvent("%sは%sを臣従させました", g_daimyou[a].name, g_daimyou[x].name);
            return;
        }
    }
    for (int i = 0; i < treaty.count; ++i) {
        const int x = treaty.values[i];
        if (x == d || Code(a, x) != REL_FUSEN)
            continue;
        const double kx = SumChokkatsuKokudaka(x);
        // With kA 300, an ally of 90 gets a demand and is broken with if it refuses, one of 500 is
        // broken with at once (250 < 300), and one of 700 is passed over.
        if (kx * 3 < kA) {
            if (DemandJuuzoku(a, x))
                AddEvent("%sは%sを従属させました", g_daimyou[a].name, g_daimyou[x].name);
            else
                BreakWith(a, x);
            return;
        }
        if (kx * 0.5 < kA) {
            BreakWith(a, x);
            return;
        }
    }
}
