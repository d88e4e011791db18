// The land steps of the month's battles: road battles, war damage,
// converging armies and arrivals.
#include "MilitaryPhase.h"

#include "ClanTops.h"
#include "GeneralPlacement.h"
#include "IndexGroups.h"
#include "Random.h"
#include "ReportLine.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int SIDE_MAX = 20;
constexpr int CONVERGENCE_SLOTS = 11;

int ShiroTop(int shiro)
{
    return CClanTops::Of(g_shiro[shiro].daimyou);
}

// Some generals in table order: first .. first+count-1 of a list.
struct CListSpan {
    const int* first;
    int count;
    int size() const { return count; }
    int operator[](int k) const { return first[k]; }
};

// Up to 20 of the walked generals, in table order, that pass the test.
template <typename Walk, typename F>
int Collect(int* list, const Walk& generals, F&& test)
{
    int n = 0;
    for (int w = 0; w < generals.size() && n < SIDE_MAX; ++w) {
        if (test(g_bushou[generals[w]]))
            list[n++] = generals[w];
    }
    return n;
}

}  // namespace

std::vector<int> CMilitaryPhase::ListMarchingGenerals(std::vector<int>* settling, std::vector<int>* atSea)
{
    constexpr WORD kinds = BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BY_SEA | BUSHOU_FLAG_BESIEGING;
    std::vector<int> list;
    if (atSea)
        atSea->clear();
    if (!settling) {
        for (int g = 0; g < g_bushouCount; ++g) {
            const CBushou& b = g_bushou[g];
            if ((b.flags & kinds) || b.sortieTarget != -1) {
                list.push_back(g);
                if (atSea && (b.flags & BUSHOU_FLAG_BY_SEA))
                    atSea->push_back(g);
            }
        }
        return list;
    }
    settling->clear();
    // Each general's castle is read: asked for from memory a few generals
    // ahead.
    constexpr int AHEAD = 8;
    for (int g = 0; g < g_bushouCount; ++g) {
        if (g + AHEAD < g_bushouCount) {
            const int ahead = g_bushou[g + AHEAD].shiro;
            if (ahead >= 0 && ahead < g_shiroCount)
                __builtin_prefetch(&g_shiro[ahead].daimyou);
        }
        const CBushou& b = g_bushou[g];
        if ((b.flags & kinds) || b.sortieTarget != -1) {
            list.push_back(g);
            settling->push_back(g);
            if (atSea && (b.flags & BUSHOU_FLAG_BY_SEA))
                atSea->push_back(g);
        } else if (b.daimyou >= 0 && b.shiro >= 0 && b.shiro < g_shiroCount &&
                   CClanTops::Of(b.daimyou) != ShiroTop(b.shiro)) {
            settling->push_back(g);
        }
    }
    return list;
}

bool CMilitaryPhase::IsAllBushouInGundan(int count, const int* list)
{
    if (count == 0)
        return false;
    for (int k = 0; k < count; ++k) {
        if (g_bushou[list[k]].gundan == -1)
            return false;
    }
    return true;
}

void CMilitaryPhase::FightRoadBattles(const std::vector<int>* marching)
{
    // The target castles' lists are read in table order of the generals,
    // and their own castles' lists written: each is asked for from memory
    // a few generals ahead.
    constexpr int AHEAD = 8;
    const CIndexWalk generals(marching, g_bushouCount);
    // A general meets only one whose target is his own castle, and with the
    // list at hand only those listed have a target, the one they had when
    // listed or none (targets are only taken away below): the others at a
    // target castle, and those listed with another target, are passed over
    // without reading their records.
    static std::vector<short> listedTarget;
    if (marching) {
        listedTarget.assign(static_cast<size_t>(g_bushouCount), -1);
        for (int g : *marching)
            listedTarget[static_cast<size_t>(g)] = g_bushou[g].sortieTarget;
    }
    // The listed by their target, once the first battle asks.
    CIndexGroups byTarget;
    bool grouped = false;
    auto passedOver = [&](int o, int castle) {
        return marching && o >= 0 && o < static_cast<int>(listedTarget.size()) &&
               listedTarget[static_cast<size_t>(o)] != castle;
    };
    for (int w = 0; w < generals.size(); ++w) {
        if (w + AHEAD < generals.size()) {
            const CBushou& next = g_bushou[generals[w + AHEAD]];
            const int ahead = next.sortieTarget;
            if (ahead >= 0 && ahead < g_shiroCount)
                __builtin_prefetch(&g_shiro[ahead].bushouCount);
            // The castle he leaves, whose list loses him.
            if (next.shiro >= 0 && next.shiro < g_shiroCount)
                __builtin_prefetch(&g_shiro[next.shiro].bushouCount);
        }
        const int i = generals[w];
        CBushou& b = g_bushou[i];
        if (b.status == BUSHOU_PRISONER || b.status == BUSHOU_HOSTAGE)
            continue;
        const int g = b.shiro, h = b.sortieTarget;
        if (h == -1 || h == g || g < 0 || g >= g_shiroCount || h >= g_shiroCount) {
            b.sortieTarget = -1;
            b.flags &= static_cast<WORD>(~BUSHOU_FLAG_ORDERED);
            continue;
        }
        const int a = CClanTops::Of(b.daimyou);
        bool meets = false;
        const CShiro& target = g_shiro[h];
        for (int k = 0; k < target.bushouCount && !meets; ++k) {
            if (passedOver(target.bushouList[k], g))
                continue;
            const CBushou& o = g_bushou[target.bushouList[k]];
            const int z = CClanTops::Of(o.daimyou);
            // The relation, from a clan's large record, is asked last.
            meets = !(o.flags & BUSHOU_FLAG_WITHDREW) && z != a && !(o.flags & BUSHOU_FLAG_BY_SEA) &&
                    o.sortieTarget == g && IsHostile(a, z);
        }
        if (meets) {
            const int bTop = ShiroTop(h);
            auto armyA = [&](const CBushou& x) {
                return !(x.flags & BUSHOU_FLAG_WITHDREW) && x.shiro == g && x.sortieTarget == h &&
                       CClanTops::Of(x.daimyou) == a;
            };
            auto armyB = [&](const CBushou& x) {
                return x.shiro == h && x.sortieTarget == g && CClanTops::Of(x.daimyou) == bTop;
            };
            int listA[SIDE_MAX], listB[SIDE_MAX], countA, countB;
            if (marching) {
                // Each army's generals still have the target they were listed
                // with: only those listed with it are asked.
                if (!grouped) {
                    byTarget.Make(g_shiroCount, generals, [](int x) {
                        const int t = listedTarget[static_cast<size_t>(x)];
                        return t < g_shiroCount ? t : -1;
                    });
                    grouped = true;
                }
                const auto listedFor = [&](int castle) {
                    const int* first = byTarget.begin(castle);
                    return CListSpan{first, static_cast<int>(byTarget.end(castle) - first)};
                };
                countA = Collect(listA, listedFor(h), armyA);
                countB = Collect(listB, listedFor(g), armyB);
            } else {
                countA = Collect(listA, generals, armyA);
                countB = Collect(listB, generals, armyB);
            }
            const int kuniG = g_shiroInit[g].kuni, kuniH = g_shiroInit[h].kuni;
            const int kuni[2] = {kuniG, kuniH == kuniG ? -1 : kuniH};
            const int r = RunFieldBattle(g, h, countA, listA, -1, countB, listB, -1, 0, kuni);
            AppendReportLine(reportText, "%sと%s間で%sと%sが野戦\n", g_shiroInit[g].name, g_shiroInit[h].name,
                             DaimyouName(a), DaimyouName(bTop));
            if (r == 0)
                reportText += "  → 引き分けのため両軍とも退却\n";
            else
                AppendReportLine(reportText, "  → %sの勝利\n", DaimyouName(r == 1 ? a : bTop));
            if (r != 2) {
                for (int k = 0; k < countB; ++k)
                    g_bushou[listB[k]].sortieTarget = -1;
            }
            if (r != 1) {
                for (int k = 0; k < countA; ++k)
                    g_bushou[listA[k]].sortieTarget = -1;
                // One left out of his side's army (he withdrew) turns back
                // with it: else he would meet the same army again and again.
                b.sortieTarget = -1;
            }
            --w;  // the same general again
            continue;
        }
        g_shiro[g].RemoveBushou(i);
        b.shiro = static_cast<short>(h);
        b.flags |= BUSHOU_FLAG_BESIEGING;
        b.sortieTarget = -1;
        b.flags &= static_cast<WORD>(~BUSHOU_FLAG_ORDERED);
    }
}

void CMilitaryPhase::ApplyWarDamage(const std::vector<int>* marching)
{
    std::vector<char> entered(static_cast<size_t>(g_shiroCount), 0);
    const CIndexWalk generals(marching, g_bushouCount);
    for (int w = 0; w < generals.size(); ++w) {
        const CBushou& b = g_bushou[generals[w]];
        if (b.daimyou >= 0 && (b.flags & BUSHOU_FLAG_BESIEGING) && b.shiro >= 0 && b.shiro < g_shiroCount)
            entered[b.shiro] = 1;
    }
    // Every castle's economy is read: asked for from memory a few castles
    // ahead.
    constexpr int AHEAD = 16;
    for (int c = 0; c < g_shiroCount; ++c) {
        if (c + AHEAD < g_shiroCount) {
            __builtin_prefetch(&g_shiro[c + AHEAD].keizai);
            __builtin_prefetch(&g_shiroInit[c + AHEAD].maxKeizai);
        }
        CShiro& s = g_shiro[c];
        const double u = MsRand() / 32767.0;
        if (entered[c]) {
            const int k = s.keizai / 50 < 20 ? s.keizai / 50 : 20;
            const double damage = (0.8 + 0.4 * u) * k;
            if (s.keizai > 0) {
                const int left = s.keizai - static_cast<int>(damage);
                s.keizai = static_cast<short>(left < 0 ? 0 : left);
            }
        } else {
            const int most = g_shiroInit[c].maxKeizai;
            const int grown = s.keizai + static_cast<int>((0.004 + 0.002 * u) * most);
            s.keizai = static_cast<short>(grown > most ? most : grown);
        }
    }
}

void CMilitaryPhase::FightConvergingArmies(const std::vector<int>* marching)
{
    // The sides at each besieged castle.
    static CCastleSlots<short, CONVERGENCE_SLOTS> slots;
    slots.Begin(g_shiroCount, -1);
    // The castles besieged by two sides or more, in castle order.
    std::vector<int> contested;
    auto besieging = [](const CBushou& b, int c, int top) {
        return b.daimyou >= 0 && (b.flags & BUSHOU_FLAG_BESIEGING) && b.shiro == c && CClanTops::Of(b.daimyou) == top;
    };
    // Nobody starts besieging a castle during this step (retreats and battles
    // only end sieges) and no entry gets a destination: the generals
    // besieging each castle and the entries bound for it, listed at the
    // start and tested again when used, are all there are, in table order.
    CIndexGroups atCastle, boundFor;
    atCastle.Make(g_shiroCount, CIndexWalk(marching, g_bushouCount), [](int g) {
        const CBushou& b = g_bushou[g];
        const bool listed = b.daimyou >= 0 && (b.flags & BUSHOU_FLAG_BESIEGING) && b.shiro >= 0 && b.shiro < g_shiroCount;
        return listed ? static_cast<int>(b.shiro) : -1;
    });
    boundFor.Make(g_shiroCount, g_gunsenTable.m_count, [](int e) {
        const int d = g_gunsenTable.m_entries[e].destination;
        return d >= 0 && d < g_shiroCount ? d : -1;
    });
    auto collect = [&](int* list, int c, int top) {
        int n = 0;
        for (const int* g = atCastle.begin(c); g != atCastle.end(c) && n < SIDE_MAX; ++g) {
            if (besieging(g_bushou[*g], c, top))
                list[n++] = *g;
        }
        return n;
    };
    // The sides at each castle in the order of their first general.
    for (int c = 0; c < g_shiroCount; ++c) {
        if (atCastle.begin(c) == atCastle.end(c))
            continue;
        slots.Use(c);
        short* slot = slots.At(c);
        for (const int* g = atCastle.begin(c); g != atCastle.end(c); ++g) {
            const short top = static_cast<short>(CClanTops::Of(g_bushou[*g].daimyou));
            for (int k = 0; k < CONVERGENCE_SLOTS; ++k) {
                if (slot[k] == top)
                    break;
                if (slot[k] == -1) {
                    slot[k] = top;
                    break;
                }
            }
        }
        // Slots fill from the first: one side has nothing to settle.
        if (slot[1] != -1)
            contested.push_back(c);
    }
    // A beaten side withdraws the generals who fought the battle (at most
    // SIDE_MAX; the others neither fought nor turn back), less those who
    // died or left the siege in it.
    auto withdraw = [&](int c, int top, short* slot, int index, int count, const int* fought) {
        int list[SIDE_MAX];
        int n = 0;
        for (int k = 0; k < count; ++k) {
            if (besieging(g_bushou[fought[k]], c, top))
                list[n++] = fought[k];
        }
        RetreatGenerals(top, c, n, list, false);
        for (const int* e = boundFor.begin(c); e != boundFor.end(c); ++e) {
            GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[*e];
            if (entry.destination == c && CClanTops::Of(entry.daimyou) == top)
                entry.destination = -1;
        }
        slot[index] = -1;
    };
    for (int c : contested) {
        short* slot = slots.At(c);
        const int owner = ShiroTop(c);
        for (int p = 0; p < CONVERGENCE_SLOTS - 1; ++p) {
            for (int q = p + 1; q < CONVERGENCE_SLOTS; ++q) {
                if (slot[p] == -1 || slot[q] == -1)
                    continue;
                int pl = p, pm = q;
                if (slot[pl] == owner) {
                    pl = q;
                    pm = p;
                }
                const int l = slot[pl], m = slot[pm];
                if (!IsHostile(l, m))
                    continue;
                int listA[SIDE_MAX], listB[SIDE_MAX];
                const int countA = collect(listA, c, l);
                const int countB = collect(listB, c, m);
                const int kuni[2] = {g_shiroInit[c].kuni, -1};
                const int r = RunFieldBattle(c, -1, countA, listA, -1, countB, listB, -1, m == owner ? 1 : 0, kuni);
                if (m == owner) {
                    AppendReportLine(reportText, ReplaceWordShiro("%s周辺で城包囲軍(%s)と城救援軍(%s)が野戦\n"),
                                     g_shiroInit[c].name, DaimyouName(l), DaimyouName(m));
                    reportText += r == 1 ? ReplaceWordShiro("  → 城救援軍は撤退しました\n")
                                         : ReplaceWordShiro("  → 城包囲軍は撤退しました\n");
                } else {
                    AppendReportLine(reportText, "%s周辺で%sと%sが野戦\n", g_shiroInit[c].name, DaimyouName(l),
                                     DaimyouName(m));
                    if (r == 0)
                        reportText += "  → 引き分けのため両軍とも撤退しました\n";
                    else
                        AppendReportLine(reportText, "  → %sの勝利\n", DaimyouName(r == 1 ? l : m));
                }
                if (r == 1) {
                    withdraw(c, m, slot, pm, countB, listB);
                    CheckRetreatedGenerals(c, m);
                } else if (r == 2) {
                    withdraw(c, l, slot, pl, countA, listA);
                    CheckRetreatedGenerals(c, l);
                } else {
                    withdraw(c, l, slot, pl, countA, listA);
                    withdraw(c, m, slot, pm, countB, listB);
                    CheckRetreatedGenerals(c, m);
                    CheckRetreatedGenerals(c, l);
                }
            }
        }
        int used = 0;
        for (int k = 0; k < CONVERGENCE_SLOTS; ++k)
            used += slot[k] != -1 ? 1 : 0;
        if (used < 2)
            continue;
        int best = -1, bestStrength = 0;
        for (int k = 0; k < CONVERGENCE_SLOTS; ++k) {
            if (slot[k] == -1)
                continue;
            int strength = 0;
            for (const int* g = atCastle.begin(c); g != atCastle.end(c); ++g) {
                const CBushou& b = g_bushou[*g];
                if (besieging(b, c, slot[k]))
                    strength += 3 * b.kibahei + b.ashigaruhei;
            }
            if (strength >= bestStrength) {
                bestStrength = strength;
                best = k;
            }
        }
        for (int k = 0; k < CONVERGENCE_SLOTS; ++k) {
            if (slot[k] == -1 || k == best)
                continue;
            std::vector<int> all;
            for (const int* g = atCastle.begin(c); g != atCastle.end(c); ++g) {
                if (besieging(g_bushou[*g], c, slot[k]))
                    all.push_back(*g);
            }
            if (!all.empty())
                RetreatGenerals(slot[k], c, static_cast<int>(all.size()), all.data(), false);
            slot[k] = -1;
        }
    }
}

void CMilitaryPhase::SettleArrivals(const std::vector<int>* settling)
{
    // Each general's castle is read: asked for from memory a few generals
    // ahead.
    constexpr int AHEAD = 8;
    const CIndexWalk generals(settling, g_bushouCount);
    for (int w = 0; w < generals.size(); ++w) {
        if (w + AHEAD < generals.size()) {
            const int ahead = g_bushou[generals[w + AHEAD]].shiro;
            if (ahead >= 0 && ahead < g_shiroCount)
                __builtin_prefetch(&g_shiro[ahead].daimyou);
        }
        const int g = generals[w];
        CBushou& b = g_bushou[g];
        if (b.daimyou < 0 || b.shiro < 0 || b.shiro >= g_shiroCount)
            continue;
        const int c = b.shiro;
        if (CClanTops::Of(b.daimyou) == ShiroTop(c)) {
            // Most generals are at home and not besieging: their records
            // are left unwritten.
            if (b.flags & BUSHOU_FLAG_BESIEGING) {
                PlaceBushouInShiro(g, c);
                b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
            }
        } else if (!IsHostile(g_shiro[c].daimyou, b.daimyou) && g_shiro[c].daimyou >= 0) {
            // An ownerless castle has no relation: its arrivals besiege it.
            if (!MoveBushouToShiro(g, b.originShiro, true, false)) {
                b.daimyou = BUSHOU_GONE;
                b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
            }
        }
    }
    CGunsenTable& t = g_gunsenTable;
    const int count = t.m_count;
    for (int e = 0; e < count; ++e) {
        GUNSEN_ENTRY& entry = t.m_entries[e];
        const int dest = entry.destination;
        if (dest < 0 || dest >= g_shiroCount)
            continue;
        if (CClanTops::Of(entry.daimyou) == ShiroTop(dest)) {
            const int present = t.CountAtShiro(dest) < 200 ? t.CountAtShiro(dest) : 200;
            const int from = entry.shiro;
            int over = present + entry.ships - 200;
            if (over < 0)
                over = 0;
            entry.ships = static_cast<short>(entry.ships - over);
            t.SetEntryShiro(e, dest);
            entry.destination = -1;
            entry.flags = 0;
            if (over > 0 && t.m_count < GUNSEN_ENTRY_MAX) {
                GUNSEN_ENTRY copy = entry;
                copy.ships = static_cast<short>(over);
                t.AppendEntry(copy);
                t.RelocateEntry(t.m_count - 1, from);
            }
        } else if (g_shiro[dest].daimyou >= 0 && !IsHostile(g_shiro[dest].daimyou, entry.daimyou)) {
            t.RelocateEntry(e, entry.shiro);
        }
    }
    ValidateBushouLocations();
}
