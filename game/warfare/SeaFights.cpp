// The month's sea: crossing fleets, fleets converging on castles, blockades.
#include "MilitaryPhase.h"

#include "ClanTops.h"
#include "GameUi.h"
#include "IndexGroups.h"
#include "ReportLine.h"
#include "SortInt.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Room for generals in each side's crew array; every place that fills one tests against it, and
// generals beyond it take no part in the battle.
constexpr int SIDE_MAX = 20;
constexpr int SEA_SLOTS = 11;

// Indices (entries, generals) by the leg they sail, each leg's in table
// order.
struct Members {
    // A view, not a copy: it points into a LegLists or a merge buffer and ends when that is filled
    // again.
    const int* first;
    const int* last;
    const int* begin() const { return first; }
    const int* end() const { return last; }
};

unsigned Leg(int from, int to)
{
    // The origin goes in the high 16 bits and the destination in the low 16. Adding 32768 keeps -1
    // from spilling into the other half: it becomes 32767. Within one destination, keys therefore
    // order by origin.
    return (static_cast<unsigned>(from + 32768) << 16) | static_cast<unsigned>(to + 32768);
}

// Grouped by the castle sailed to (one more group for any other
// destination), each group ordered by its legs and each leg's in table
// order: a leg is found in its destination's group, a handful at most,
// without a search over every leg. The room is kept from month to month.
class LegLists {
public:
    // The walked indices for which leg(index, &from, &to) is true.
    template <typename LegOf>
    void Make(int castles, const CIndexWalk& walk, LegOf&& legOf)
    {
        m_castles = castles;
        // One slot for each castle, one for the group of other destinations and one for the end of
        // the last group. Members are counted one slot late, so the sums below turn counts into
        // starts: counts 2, 0, 1 become 0, 2, 2, 3.
        m_start.assign(static_cast<size_t>(castles) + 2, 0);
        m_keyed.clear();
        for (int w = 0; w < walk.size(); ++w) {
            int from = 0, to = 0;
            if (!legOf(walk[w], from, to))
                continue;
            m_keyed.push_back({Leg(from, to), walk[w]});
            ++m_start[static_cast<size_t>(Group(to)) + 1];
        }
        for (int k = 0; k <= castles; ++k)
            m_start[static_cast<size_t>(k) + 1] += m_start[static_cast<size_t>(k)];
        m_legs.resize(m_keyed.size());
        m_members.resize(m_keyed.size());
        // The fill positions advance in a copy, because m_start must keep the group bounds for Of.
        m_next.assign(m_start.begin(), m_start.end() - 1);
        for (const Keyed& e : m_keyed) {
            // Takes the destination back out of the key's low half.
            const int group = Group(static_cast<int>(e.leg & 0xffff) - 32768);
            const size_t at = static_cast<size_t>(m_next[static_cast<size_t>(group)]++);
            // Kept ordered by leg, and each leg in table order, as it fills.
            size_t k = at;
            // An insertion sort within the group. The strict comparison stops behind equal legs,
            // which keeps their members in the order they were walked.
            for (; k > static_cast<size_t>(m_start[static_cast<size_t>(group)]) && m_legs[k - 1] > e.leg; --k) {
                m_legs[k] = m_legs[k - 1];
                m_members[k] = m_members[k - 1];
            }
            m_legs[k] = e.leg;
            m_members[k] = e.index;
        }
    }
    Members Of(int from, int to) const
    {
        const unsigned leg = Leg(from, to);
        const int group = Group(to);
        const int* base = m_members.data();
        // Scans the group for the run of equal keys. A leg nobody sails gives an empty view, so
        // callers can loop without a test.
        int k = m_start[static_cast<size_t>(group)];
        const int end = m_start[static_cast<size_t>(group) + 1];
        while (k < end && m_legs[static_cast<size_t>(k)] < leg)
            ++k;
        int last = k;
        while (last < end && m_legs[static_cast<size_t>(last)] == leg)
            ++last;
        return {base + k, base + last};
    }

private:
    int Group(int to) const { return to >= 0 && to < m_castles ? to : m_castles; }

    struct Keyed {
        unsigned leg;
        int index;
    };
    int m_castles = 0;
    std::vector<int> m_start, m_next;
    std::vector<Keyed> m_keyed;
    // Runs parallel to m_members: the same position holds a leg and the index that sails it.
    std::vector<unsigned> m_legs;
    std::vector<int> m_members;
};

}  // namespace

// Lets fleets that sail towards each other between two castles fight. For each entry under way
// from e to f it looks for entries from f to e of another top clan, fights one battle with the
// ships and crews of both legs, and ends the voyage of the loser, or of both after a draw. After a
// victory the winner's destination is marked in navalFightDone, which needs an element for each
// castle; a draw marks nothing.
void CMilitaryPhase::FightCrossingFleets(BYTE* navalFightDone, const std::vector<int>* marching)
{
    CGunsenTable& t = g_gunsenTable;
    // The fights only turn fleets and generals back (a destination or target
    // becomes none): the entries and the generals at sea of each leg, listed
    // once in table order and tested again when used, are all there are.
    static LegLists fleets, crews;
    // The entries under way, in table order: the only ones that may fight.
    static std::vector<int> underWay;
    underWay.clear();
    for (int k = 0; k < t.m_count; ++k) {
        const int to = t.m_entries[k].destination;
        if (to >= 0 && to < g_shiroCount)
            underWay.push_back(k);
    }
    fleets.Make(g_shiroCount, CIndexWalk(&underWay, t.m_count), [&](int k, int& from, int& to) {
        from = t.m_entries[k].shiro;
        to = t.m_entries[k].destination;
        return true;
    });
    crews.Make(g_shiroCount, CIndexWalk(marching, g_bushouCount), [](int g, int& from, int& to) {
        const CBushou& bu = g_bushou[g];
        from = bu.shiro;
        to = bu.sortieTarget;
        return (bu.flags & BUSHOU_FLAG_BY_SEA) != 0;
    });
    // The members of both legs between e and f, in table order.
    std::vector<int> both;
    // The result may lie in the shared buffer, so it must be used up before the next call.
    auto bothLegs = [&](const LegLists& lists, int e, int f) {
        const Members ef = lists.Of(e, f);
        // With both ends the same there is one leg; merging it with itself would list every member
        // twice.
        if (e == f)
            return ef;
        const Members fe = lists.Of(f, e);
        both.clear();
        // The merge relies on both legs running in ascending index order, which the walks that
        // filled the lists have to provide.
        std::merge(ef.begin(), ef.end(), fe.begin(), fe.end(), std::back_inserter(both));
        return Members{both.data(), both.data() + both.size()};
    };
    for (int d : underWay) {
        // Read afresh, because an earlier battle may have turned this fleet back after underWay
        // was listed.
        const int f = t.m_entries[d].destination;
        if (f < 0 || f >= g_shiroCount)
            continue;
        // The origin needs no range test: an opponent is found only among entries bound for e, and
        // those were listed for having a valid destination.
        const int e = t.m_entries[d].shiro;
        const int a = CClanTops::Of(t.m_entries[d].daimyou);
        for (int x : fleets.Of(f, e)) {
            // A battle lost or drawn in this loop has ended this fleet's own voyage, so it meets
            // no further opponents.
            if (t.m_entries[d].destination != f)
                break;
            const GUNSEN_ENTRY& other = t.m_entries[x];
            // The opponent too may have been turned back since the lists were made.
            if (other.shiro != f || other.destination != e)
                continue;
            const int b = CClanTops::Of(other.daimyou);
            if (b == a)
                continue;
            // A side is everything that sails its leg: ships are added up over all entries there,
            // not just the two that met.
            int shipsA = 0, shipsB = 0;
            for (int k : bothLegs(fleets, e, f)) {
                const GUNSEN_ENTRY& y = t.m_entries[k];
                if (y.shiro == e && y.destination == f)
                    shipsA += y.ships;
                if (y.shiro == f && y.destination == e)
                    shipsB += y.ships;
            }
            int listA[SIDE_MAX], listB[SIDE_MAX], countA = 0, countB = 0;
            for (int g : bothLegs(crews, e, f)) {
                const CBushou& bu = g_bushou[g];
                if (!(bu.flags & BUSHOU_FLAG_BY_SEA))
                    continue;
                if (bu.shiro == e && bu.sortieTarget == f && countA < SIDE_MAX)
                    listA[countA++] = g;
                else if (bu.shiro == f && bu.sortieTarget == e && countB < SIDE_MAX)
                    listB[countB++] = g;
            }
            // The first listed general's top clan leads the side; without any general it is the
            // clan of the fleet.
            const int clanA = countA > 0 ? CClanTops::Of(g_bushou[listA[0]].daimyou) : a;
            const int clanB = countB > 0 ? CClanTops::Of(g_bushou[listB[0]].daimyou) : b;
            const int r = RunNavalBattle(e, f, clanA, shipsA, countA, listA, clanB, shipsB, countB, listB, 0, false);
            AppendReportLine(reportText, "%sと%sの間で%sと%sが海戦\n", g_shiroInit[e].name, g_shiroInit[f].name,
                             DaimyouName(clanA), DaimyouName(clanB));
            if (r == 0)
                reportText += "  → 引き分けのため両軍とも撤退しました\n";
            else
                AppendReportLine(reportText, "  → %sの勝利\n", DaimyouName(r == 1 ? clanA : clanB));
            // Ends the voyage of one leg. The entries keep their castle of origin and lose the
            // destination, so they lie idle there, and the listed generals become free for new
            // orders.
            auto turnBack = [&](int from, int to, const int* list, int count) {
                for (int k : fleets.Of(from, to)) {
                    if (t.m_entries[k].shiro == from && t.m_entries[k].destination == to)
                        t.m_entries[k].destination = -1;
                }
                for (int k = 0; k < count; ++k) {
                    CBushou& bu = g_bushou[list[k]];
                    bu.sortieTarget = -1;
                    bu.flags &= static_cast<WORD>(~(BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BY_SEA));
                }
            };
            // A result of 1 is a victory for the side from e, 2 for the side from f. A draw, 0,
            // passes both tests and turns both sides back.
            if (r != 2)
                turnBack(f, e, listB, countB);
            if (r != 1)
                turnBack(e, f, listA, countA);
            if (r == 1)
                navalFightDone[f] = 1;
            if (r == 2)
                navalFightDone[e] = 1;
        }
    }
}

// Settles which clan's fleet holds the water at each castle. Ships bound for a castle or
// blockading it are summed by top clan, hostile pairs fight and losers withdraw. Of the sides then
// left the largest remains, and unless it belongs to the castle's owner it becomes the blockade.
void CMilitaryPhase::FightConvergingFleets(const std::vector<int>* marching)
{
    CGunsenTable& t = g_gunsenTable;
    struct Slot {
        short daimyou;
        short ships;
    };
    // The fleets bound for each castle or blockading it.
    static CCastleSlots<Slot, SEA_SLOTS> table;
    table.Begin(g_shiroCount, Slot{-1, -1});
    for (int k = 0; k < t.m_count; ++k) {
        const GUNSEN_ENTRY& e = t.m_entries[k];
        int target = e.destination;
        // A fleet without a destination counts only if it blockades the castle where it lies. Idle
        // ships in port are left out, so the owner's slot holds just the ships sailing to the
        // castle's relief.
        if (target == -1) {
            if (!(e.flags & GUNSEN_FLAG_BLOCKADE))
                continue;
            target = e.shiro;
        }
        if (target < 0 || target >= g_shiroCount)
            continue;
        Slot* slot = table.At(target);
        // An empty first slot means no fleet was entered yet, so the castle is registered once, by
        // its first fleet.
        if (slot[0].daimyou == -1)
            table.Use(target);
        const short top = static_cast<short>(CClanTops::Of(e.daimyou));
        // Fleets under one top clan share a slot: 30 and 20 ships make 50. Once all 11 slots
        // belong to other clans, a further clan is not entered.
        for (int s = 0; s < SEA_SLOTS; ++s) {
            if (slot[s].daimyou == -1) {
                slot[s] = {top, e.ships};
                break;
            }
            if (slot[s].daimyou == top) {
                slot[s].ships = static_cast<short>(slot[s].ships + e.ships);
                break;
            }
        }
    }
    // Nothing below gives an entry a destination or a general a target at
    // sea (retreats and withdrawals only end them): the entries bound for
    // each castle and the generals sailing for it, listed once in table
    // order and tested again when used, are all there are.
    CIndexGroups boundFor, sailingFor;
    boundFor.Make(g_shiroCount, t.m_count, [&](int k) {
        const int d = t.m_entries[k].destination;
        return d >= 0 && d < g_shiroCount ? d : -1;
    });
    sailingFor.Make(g_shiroCount, CIndexWalk(marching, g_bushouCount), [](int b) {
        const CBushou& bu = g_bushou[b];
        const int d = bu.sortieTarget;
        return (bu.flags & BUSHOU_FLAG_BY_SEA) && d >= 0 && d < g_shiroCount ? d : -1;
    });
    // Only the castles fleets are bound for or blockade have slots filled.
    const std::vector<int>& targets = table.UsedInOrder();
    for (int c : targets) {
        Slot* slot = table.At(c);
        if (slot[0].daimyou == -1)
            continue;  // slots fill from the first: no fleet here
        const int owner = CClanTops::Of(g_shiro[c].daimyou);
        // Sends the crews back through RetreatGenerals, ends the voyage of the clan's entries
        // bound for this castle and empties the slot. The slot comes by reference, so the pair
        // loops see at once that this side is gone.
        auto withdraw = [&](int clan, Slot& s, const int* crews, int count) {
            RetreatGenerals(clan, c, count, crews, true);
            for (const int* k = boundFor.begin(c); k != boundFor.end(c); ++k) {
                if (t.m_entries[*k].destination == c && CClanTops::Of(t.m_entries[*k].daimyou) == clan)
                    t.m_entries[*k].destination = -1;
            }
            s = {-1, -1};
        };
        const int pairs = slot[1].daimyou == -1 ? 0 : SEA_SLOTS - 1;  // one fleet fights nobody
        for (int p = 0; p < pairs; ++p) {
            for (int q = p + 1; q < SEA_SLOTS; ++q) {
                // Either side may have withdrawn after an earlier pair's battle.
                if (slot[p].daimyou == -1 || slot[q].daimyou == -1)
                    continue;
                int pf = p, pg = q;
                // The owner is always put second. The battle's flag and the report of a relief
                // fleet both depend on g being the owner.
                if (slot[pf].daimyou == owner) {
                    pf = q;
                    pg = p;
                }
                const int f = slot[pf].daimyou, g = slot[pg].daimyou;
                // Sides that are not hostile both stay for now; the choice of the largest fleet
                // below decides between them.
                if (!IsHostile(f, g))
                    continue;
                int crewsF[SIDE_MAX], crewsG[SIDE_MAX], countF = 0, countG = 0;
                for (const int* it = sailingFor.begin(c); it != sailingFor.end(c); ++it) {
                    const int b = *it;
                    const CBushou& bu = g_bushou[b];
                    // RetreatGenerals may have changed a general since he was listed, so target
                    // and flag are tested again.
                    if (bu.sortieTarget != c || !(bu.flags & BUSHOU_FLAG_BY_SEA))
                        continue;
                    const int top = CClanTops::Of(bu.daimyou);
                    if (top == f && countF < SIDE_MAX)
                        crewsF[countF++] = b;
                    else if (top == g && countG < SIDE_MAX)
                        crewsG[countG++] = b;
                }
                const CShiro& castle = g_shiro[c];
                // The clan that already blockades the castle can also man its ships with the
                // generals besieging it, on top of those arriving by sea.
                if (f == CClanTops::Of(castle.fuusaDaimyou)) {
                    // The player picks these crews himself unless all his besiegers belong to a
                    // gundan. If the choice is not confirmed, nobody is added.
                    if (f == g_playerDaimyou && !IsAllBushouInGundan(castle.houiBushouCount, castle.houiBushouList)) {
                        std::vector<int> chosen;
                        if (GameUi().ChooseBlockadeCrews(c, &chosen)) {
                            for (int b : chosen) {
                                if (countF < SIDE_MAX)
                                    crewsF[countF++] = b;
                            }
                        }
                    } else {
                        CSortInt ranking(200);
                        for (int k = 0; k < castle.houiBushouCount; ++k) {
                            const CBushou& bu = g_bushou[castle.houiBushouList[k]];
                            ranking.AddData(castle.houiBushouList[k], bu.kibahei + bu.ashigaruhei);
                        }
                        ranking.SortTopLarge(-1);
                        const int ships = g_gunsenTable.CountBlockadeAt(c);
                        int taken = 0;
                        for (int k = 0; ships > 0 && k < ranking.GetCount(); ++k) {
                            const int men = ranking.GetSort(k);
                            // Armies are tried from the largest down, and one that does not fit is
                            // passed over for a smaller one. With 5 ships and armies of 3000, 2500
                            // and 2000 soldiers, the first is taken, the second would make 5500
                            // and is skipped, and the third fills the 5000.
                            if ((taken + men) * g_heiUnit > ships * 1000)
                                continue;
                            if (countF < SIDE_MAX)
                                crewsF[countF++] = ranking.GetItem(k);
                            taken += men;
                        }
                    }
                }
                // Ship numbers come from the slots, so each side fights with all its fleets at
                // this castle. The -1 stands where a crossing battle passes its second castle.
                const int r = RunNavalBattle(c, -1, f, slot[pf].ships, countF, crewsF, g, slot[pg].ships, countG,
                                             crewsG, g == owner ? 1 : 0, false);
                if (g == owner) {
                    AppendReportLine(reportText, ReplaceWordSuiro("%s沿海で水路封鎖水軍(%s)と港救援水軍(%s)が海戦\n"),
                                     g_shiroInit[c].name, DaimyouName(f), DaimyouName(g));
                    reportText += r == 1 ? CString("  → 港救援水軍は撤退しました\n")
                                         : ReplaceWordSuiro("  → 水路封鎖水軍は撤退しました\n");
                } else {
                    AppendReportLine(reportText, "%s沿海で%sと%sが海戦\n", g_shiroInit[c].name, DaimyouName(f),
                                     DaimyouName(g));
                    if (r == 0)
                        reportText += "  → 引き分けのため両軍とも撤退しました\n";
                    else
                        AppendReportLine(reportText, "  → %sの勝利\n", DaimyouName(r == 1 ? f : g));
                }
                if (r == 1) {
                    withdraw(g, slot[pg], crewsG, countG);
                } else if (r == 2) {
                    withdraw(f, slot[pf], crewsF, countF);
                } else {
                    withdraw(f, slot[pf], crewsF, countF);
                    withdraw(g, slot[pg], crewsG, countG);
                }
            }
        }
        int best = -1, bestShips = 0, used = 0;
        for (int s = 0; s < SEA_SLOTS; ++s) {
            if (slot[s].daimyou == -1)
                continue;
            ++used;
            // With equal numbers the later slot wins: 40, 60 and 60 ships choose the third.
            if (slot[s].ships >= bestShips) {
                bestShips = slot[s].ships;
                best = s;
            }
        }
        // Every hostile pair has fought by now, so sides still here together are not hostile to
        // each other. A castle records a single blockading clan, so only the largest side keeps
        // its slot; the other sides' generals at sea lose their target.
        if (used >= 2) {
            for (int s = 0; s < SEA_SLOTS; ++s) {
                if (slot[s].daimyou == -1 || s == best)
                    continue;
                for (const int* it = sailingFor.begin(c); it != sailingFor.end(c); ++it) {
                    CBushou& bu = g_bushou[*it];
                    if ((bu.flags & BUSHOU_FLAG_BY_SEA) && bu.sortieTarget == c &&
                        CClanTops::Of(bu.daimyou) == slot[s].daimyou) {
                        bu.sortieTarget = -1;
                        bu.flags &= static_cast<WORD>(~BUSHOU_FLAG_BY_SEA);
                    }
                }
                slot[s] = {-1, -1};
            }
        }
        // If the owner's relief fleet is the one left, no blockade is set up here.
        if (best >= 0 && slot[best].daimyou != owner) {
            const int l = slot[best].daimyou;
            for (const int* it = boundFor.begin(c); it != boundFor.end(c); ++it) {
                const int k = *it;
                GUNSEN_ENTRY& e = t.m_entries[k];
                // The destination is tested again because withdrawn fleets are still listed in
                // boundFor, and the clan because other sides' entries may be too.
                if (e.destination == c && CClanTops::Of(e.daimyou) == l) {
                    t.SetEntryShiro(k, c);
                    e.flags = GUNSEN_FLAG_BLOCKADE;
                }
            }
            // Stores the top clan, not the clan of a single entry; the crew choice above compares
            // this field's top clan with the side that fights.
            g_shiro[c].fuusaDaimyou = static_cast<short>(l);
        }
    }
}
