#include "StrategyAI.h"

#include "AiUnit.h"
#include "GunsenTable.h"
#include "ClanIndexScope.h"
#include "Random.h"
#include "RouteCost.h"
#include "SiegeBattle.h"
#include "SortInt.h"
#include "SortList.h"
#include "World.h"

#include <algorithm>
#include <optional>
#include <cstdint>

namespace {

constexpr int SHIPS_PER_SHIRO = 200;
constexpr int INT_KEY_MAX = 2147483647;


// The relation code of clan x toward clan y; a castle without owner counts
// as no relation.
int Code(int x, int y)
{
    if (x < 0 || y < 0)
        return REL_NOTHING;
    return RelationCode(g_daimyou[x].relation[y]);
}

// The coverage of a target: x / y x 100000 with its clamps.
int CoverageKey(long long x, long long y)
{
    if (y == 0)
        return INT_KEY_MAX;
    const double key = static_cast<double>(x) / static_cast<double>(y) * 100000.0;
    if (key == 0.0)
        return static_cast<int>(100000 - y);
    if (key > static_cast<double>(INT_KEY_MAX))
        return INT_KEY_MAX;
    return static_cast<int>(key);
}

}  // namespace

CStrategyAI::CStrategyAI() = default;

CStrategyAI::~CStrategyAI() = default;

bool CStrategyAI::InUnitKuni(int shiro) const { return m_gundan < 0 || g_gundan[m_gundan].IsTargetKuni(shiro); }

CStrategyAI::ROUTE_MEMO& CStrategyAI::Memo(int kind, int source)
{
    ++m_lookups;
    const int n = g_shiroCount > 0 ? g_shiroCount : 1;
    if (m_memoShiroCount != n) {
        // Another world: the kept arrays have the wrong length.
        for (int k = 0; k < STRATEGY_ROUTE_KINDS; ++k)
            ClearRouteCache(k);
        m_memo.clear();
        for (auto& slots : m_slot)
            slots.assign(static_cast<size_t>(n), -1);
        m_memoShiroCount = n;
    }
    int& slot = m_slot[kind][static_cast<size_t>(source)];
    if (slot >= 0)
        return *m_memo[static_cast<size_t>(slot)];
    if (m_filled == static_cast<int>(m_memo.size())) {
        m_memo.push_back(std::make_unique<ROUTE_MEMO>());
        m_memo.back()->costs.reset(new short[static_cast<size_t>(n)]);
        std::fill_n(m_memo.back()->costs.get(), n, ROUTE_COST_UNREACHABLE);
    }
    slot = m_filled;
    ROUTE_MEMO& memo = *m_memo[static_cast<size_t>(m_filled)];
    m_peakFilled = std::max(m_peakFilled, ++m_filled);
    ++m_searches;
    memo.kind = kind;
    memo.source = source;
    // The search's castles by rising cost; the array holds unreachable
    // everywhere else already.
    CRouteSearch search(m_daimyou, source, kind);
    int shiro = 0, cost = 0;
    for (int i = 0; search.Settled(i, &shiro, &cost); ++i) {
        memo.costs[static_cast<size_t>(shiro)] = static_cast<short>(cost);
        memo.reached.push_back(shiro);
    }
    std::sort(memo.reached.begin(), memo.reached.end());
    return memo;
}

const short* CStrategyAI::GetRouteCost(int kind, int source) { return Memo(kind, source).costs.get(); }

const std::vector<int>& CStrategyAI::Reached(int kind, int source) { return Memo(kind, source).reached; }

const std::vector<int>& CStrategyAI::WithinReach(int kind, int source)
{
    ROUTE_MEMO& memo = Memo(kind, source);
    if (memo.withinMade)
        --m_lookups;  // a list made before: no array looked up
    if (!memo.withinMade) {
        memo.withinMade = true;
        ForEachWithin(kind, source, g_distanceLimit, [&](int x) { memo.within.push_back(x); });
        --m_lookups;
    }
    return memo.within;
}

void CStrategyAI::ClearRouteCache(int kind)
{
    // The arrays of the kind go back to the pool (behind those in use),
    // every cost unreachable again.
    int kept = 0;
    for (int i = 0; i < m_filled; ++i) {
        std::unique_ptr<ROUTE_MEMO>& entry = m_memo[static_cast<size_t>(i)];
        if (entry->kind != kind) {
            m_slot[entry->kind][static_cast<size_t>(entry->source)] = kept;
            std::swap(entry, m_memo[static_cast<size_t>(kept++)]);
            continue;
        }
        for (int x : entry->reached)
            entry->costs[static_cast<size_t>(x)] = ROUTE_COST_UNREACHABLE;
        entry->reached.clear();
        entry->within.clear();
        entry->withinMade = false;
        m_slot[kind][static_cast<size_t>(entry->source)] = -1;
    }
    m_filled = kept;
}

void CStrategyAI::TrimRouteMemo()
{
    if (m_filled > m_memoCap)
        for (int kind = 0; kind < STRATEGY_ROUTE_KINDS; ++kind)
            ClearRouteCache(kind);
    const size_t keep = static_cast<size_t>(std::max(m_filled, m_memoCap));
    if (m_memo.size() > keep)
        m_memo.resize(keep);
}

int CStrategyAI::CountStaleRouteCosts() const
{
    int stale = 0;
    std::vector<short> fresh(static_cast<size_t>(std::max(g_shiroCount, 1)));
    for (int i = 0; i < m_filled; ++i) {
        const ROUTE_MEMO& memo = *m_memo[static_cast<size_t>(i)];
        CalcRouteCost(m_daimyou, m_gundan, memo.source, fresh.data(), memo.kind);
        std::vector<int> reached;
        for (int x = 0; x < g_shiroCount; ++x)
            if (fresh[static_cast<size_t>(x)] != ROUTE_COST_UNREACHABLE)
                reached.push_back(x);
        if (!std::equal(fresh.begin(), fresh.begin() + g_shiroCount, memo.costs.get()) || reached != memo.reached)
            ++stale;
    }
    return stale;
}

int CStrategyAI::TraceRoute(int from, int to, ROUTE_STEP* path, int kind)
{
    if (from == to)
        return 0;
    const int costKind = kind == ROUTE_TYPE_SEA || kind == ROUTE_TYPE_LAND ? kind : ROUTE_TYPE_ALL;
    const short* costs = GetRouteCost(costKind, to);
    int at = from;
    // A path never passes more castles than there are: with road costs of 0
    // the descent could circle, and such a trace counts as cut off.
    for (int steps = 0; steps < g_shiroCount; ++steps) {
        const SHIRO_INIT& init = g_shiroInit[at];
        int best = -1;
        int bestKind = 0;
        short bestCost = ROUTE_COST_UNREACHABLE;
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            const int next = init.route[r];
            const bool sea = init.routeKind[r] == ROUTE_SEA;
            if (next >= g_shiroCount || (kind == ROUTE_TYPE_SEA && !sea) || (kind == ROUTE_TYPE_LAND && sea))
                continue;
            if (costs[next] < bestCost) {
                bestCost = costs[next];
                best = next;
                bestKind = init.routeKind[r];
            }
        }
        if (best < 0)
            return -1;
        path[steps].shiro = static_cast<short>(best);
        path[steps].kind = static_cast<short>(bestKind);
        if (best == to)
            return steps + 1;
        at = best;
    }
    return -1;
}

void CStrategyAI::RunDaimyou(int daimyou)
{
    if (((g_daimyou[daimyou].code & DAIMYOU_CODE_BEHAVIOUR_MASK) >> DAIMYOU_CODE_BEHAVIOUR_SHIFT) ==
        DAIMYOU_BEHAVIOUR_STATIC)
        return;
    // Moves are only planned here: no castle or general changes hands.
    CClanShiroScope scope(daimyou);
    // Ships sail only through the table's operations: the counts at a castle
    // may walk the table's lists by castle.
    std::optional<CGunsenIndexScope> ships;
    if (g_gunsenTable.m_count > 0)
        ships.emplace();
    RunGundan(daimyou, -1);
    for (int slot = 0; slot < GUNDAN_MAX; ++slot)
        if (g_gundan[slot].gundanchou != -1 && g_gundan[slot].daimyou == daimyou)
            RunGundan(daimyou, slot);
}

void CStrategyAI::SetUnit(int daimyou, int gundan)
{
    m_daimyou = daimyou;
    m_gundan = gundan;
    m_spareValid = false;
    m_sourcesValid = false;
    for (int kind = 0; kind < STRATEGY_ROUTE_KINDS; ++kind)
        ClearRouteCache(kind);
    TrimRouteMemo();
}

bool CStrategyAI::HasNoLandFront(int shiro)
{
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
        const int n = init.route[r];
        if (init.routeKind[r] == ROUTE_SEA || n >= g_shiroCount)
            continue;
        if (IsSideShiro(n, m_daimyou) && InUnitKuni(n) && !IsShiroBesieged(n))
            return false;
    }
    return true;
}

void CStrategyAI::RunGundan(int daimyou, int gundan)
{
    if (g_daimyou[daimyou].type == DAIMYOU_SHINJUU)
        return;
    SetUnit(daimyou, gundan);
    if (gundan >= 0 && (g_gundan[gundan].policy & GUNDAN_POLICY_SHINKOU_NAISEI) == GUNDAN_POLICY_NAISEI) {
        PlaceNaiseiBushou(daimyou, gundan);
        return;
    }
    const int n = g_shiroCount;
    if (n <= 0)
        return;

    // The clan's army: its 20 strongest generals outside castle walls.
    int topList[SHIRO_BUSHOU_MAX];
    const int topCount = ListArmy(daimyou, true, topList);

    // The targets: the side's castles and their neighbours, each list
    // holding a castle once.
    std::vector<int> sideShiro, sideBushou;
    const std::vector<int>& side = SideShiro(daimyou, sideShiro);
    const int room = static_cast<int>(std::min<long long>(n, 1LL * SHIRO_ROUTE_MAX * side.size()));
    CSortList relief(room), siege(room), attack(room), fallback(room);
    relief.count = siege.count = attack.count = fallback.count = 0;
    // The marks by castle (kept between units, every castle of the lists put
    // back on the way out).
    if (m_targets.size() != static_cast<size_t>(n))
        m_targets.assign(static_cast<size_t>(n), TARGET_MARKS{});
    struct ClearMarks {
        std::vector<TARGET_MARKS>& marks;
        const CSortList* lists[4];
        ~ClearMarks()
        {
            for (const CSortList* list : lists)
                for (int k = 0; k < list->count; ++k)
                    marks[static_cast<size_t>(list->values[k])] = TARGET_MARKS{};
        }
    } clearMarks{m_targets, {&relief, &siege, &attack, &fallback}};
    auto marks = [&](int shiro) -> TARGET_MARKS& { return m_targets[static_cast<size_t>(shiro)]; };
    auto append = [&](CSortList& list, int bit, int shiro, auto key) {
        char& mark = marks(shiro).listed;
        if (mark & bit)
            return;
        mark = static_cast<char>(mark | bit);
        list.keys[list.count] = key();
        list.values[list.count++] = shiro;
    };
    for (int k : side) {
        if (!InUnitKuni(k))
            continue;
        if (IsShiroBesieged(k)) {
            append(relief, 1, k, [&] {
                return EstimateSiegeMonths(g_shiro[k].houiDaimyou, k, -1, nullptr, -1, nullptr, 0, nullptr);
            });
            continue;
        }
        const SHIRO_INIT& init = g_shiroInit[k];
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            const int c = init.route[r];
            const int owner = g_shiro[c].daimyou;
            if (c >= n || owner == daimyou)
                continue;
            const int code = Code(owner, daimyou);
            const int houi = g_shiro[c].houiDaimyou;
            if (code <= REL_NOTHING) {
                if (houi >= 0 && IsSideDaimyou(houi, daimyou)) {
                    append(siege, 2, c,
                           [&] { return EstimateSiegeMonths(daimyou, c, -1, nullptr, -1, nullptr, 0, nullptr); });
                } else if (!IsShiroBesieged(c) || Code(houi, daimyou) <= REL_NOTHING) {
                    append(attack, 4, c, [&] {
                        return EstimateSiegeMonths(daimyou, c, topCount, topList, -1, nullptr, 1, nullptr);
                    });
                }
            } else if (code <= REL_JUUZOKU_DOUSHUKA) {
                append(fallback, 8, c, [&] {
                    return EstimateSiegeMonths(daimyou, c, topCount, topList, -1, nullptr, 1, nullptr);
                });
            }
        }
    }
    CSortList* attacks = &attack;
    if (relief.count == 0 && siege.count == 0 && attack.count == 0) {
        if (fallback.count > 0) {
            attacks = &fallback;
        } else if (gundan >= 0) {
            PlaceNaiseiBushou(daimyou, gundan);
            return;
        }
    }

    auto committed = [&](int shiro) -> int& { return marks(shiro).committed; };
    auto plan = [&](int target) {
        int sent = 0;
        const int result = PlanTarget(daimyou, gundan, target, sent);
        if (result != 3)
            committed(target) = sent;
        return result;
    };

    // Reliefs.
    relief.SortTopSmall();
    relief.Randomize();
    for (int k = 0; k < relief.count; ++k) {
        const int shiro = relief.values[k];
        long long strength = 0;
        // (The clan's own generals are of its side.)
        for (int b : SideBushou(daimyou, sideBushou)) {
            const CBushou& r = g_bushou[b];
            if (r.daimyou == daimyou && r.gundan == gundan &&
                !(r.flags & (BUSHOU_FLAG_BESIEGING | BUSHOU_FLAG_ORDERED)))
                strength += r.ashigaruhei + 3 * r.kibahei;
        }
        if (strength >= g_shiro[shiro].SumHouiHeiryoku() || relief.keys[k] < 3 || attacks->count == 0)
            plan(shiro);
    }

    // Sieges.
    siege.SortTopLarge();
    siege.Randomize();
    for (int k = 0; k < siege.count; ++k)
        plan(siege.values[k]);

    // Attacks.
    attacks->SortTopSmall();
    attacks->Randomize();
    std::vector<int> result(static_cast<size_t>(attacks->count), 0);
    for (int k = 0; k < attacks->count; ++k) {
        const int c = attacks->values[k];
        if (!IsShiroBesieged(c)) {
            result[static_cast<size_t>(k)] = plan(c);
            continue;
        }
        if (Code(g_shiro[c].houiDaimyou, daimyou) > REL_NOTHING)
            continue;
        const long long theirs = g_shiro[c].SumHouiHeisuu();
        long long ours = 0;
        for (int b : SideBushou(daimyou, sideBushou))
            if (g_bushou[b].gundan == gundan &&
                !(g_bushou[b].flags & (BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BESIEGING)))
                ours += BushouSoldiers(b);
        const int r = MsRand();
        if (theirs * (r / 32767.0 * 0.4 + 1.1) < static_cast<double>(ours))
            result[static_cast<size_t>(k)] = plan(c);
    }

    // The remaining generals go where the cover is thinnest.
    auto qualifies = [&](int target, int pass) {
        if (pass == 1)
            return true;
        signed char& v = marks(target).noLandFront;
        if (v < 0)
            v = HasNoLandFront(target) ? 1 : 0;
        return v == 0;
    };
    CSortList cover(attacks->count + siege.count + relief.count + 1);
    for (int b : SideBushou(daimyou, sideBushou)) {
        const CBushou& r = g_bushou[b];
        if (r.gundan != gundan ||
            (r.flags & (BUSHOU_FLAG_ORDERED | BUSHOU_FLAG_BESIEGING)) || BushouSoldiers(b) <= 0)
            continue;
        if (r.shiro < 0 || r.shiro >= n || IsShiroBesieged(r.shiro))
            continue;
        for (int pass = 0; pass < 2; ++pass) {
            int chosen = -1;
            for (int k = 0; k < attacks->count && chosen < 0; ++k) {
                const int c = attacks->values[k];
                if (result[static_cast<size_t>(k)] == 2 && qualifies(c, pass) &&
                    committed(c) < 1.5 * g_shiro[c].SumHeisuu())
                    chosen = c;
            }
            if (chosen < 0) {
                cover.count = 0;
                auto add = [&](int c, long long x, long long y) {
                    cover.keys[cover.count] = CoverageKey(x, y);
                    cover.values[cover.count++] = c;
                };
                for (int k = 0; k < attacks->count; ++k) {
                    const int c = attacks->values[k];
                    if (qualifies(c, pass))
                        add(c, committed(c), g_shiro[c].SumHeisuu());
                }
                for (int k = 0; k < siege.count; ++k) {
                    const int c = siege.values[k];
                    if (qualifies(c, pass))
                        add(c, 0LL + g_shiro[c].SumHouiHeisuu() + committed(c),
                            g_shiro[c].SumHeisuu());
                }
                for (int k = 0; k < relief.count; ++k) {
                    const int c = relief.values[k];
                    if (qualifies(c, pass))
                        add(c, committed(c), g_shiro[c].SumHouiHeisuu());
                }
                if (cover.count > 0)
                    chosen = cover.values[cover.GetMin()];
            }
            if (chosen >= 0) {
                const int soldiers = BushouSoldiers(b);
                SendBushouToFront(daimyou, chosen, b);
                committed(chosen) += soldiers;
                break;
            }
        }
    }

    if (g_gunsenTable.m_count > 0)
        PlanFleet(daimyou);
}

void CStrategyAI::PlanFleet(int daimyou)
{
    const int n = g_shiroCount;
    const int reach = g_distanceLimit;

    // Needs: the ships the generals of each port would take on board.
    CSortInt needs(n);
    std::vector<int> sideShiro;
    for (int k : SideShiro(daimyou, sideShiro)) {
        if (!HasWaterRoute(k) || !InUnitKuni(k) || IsShiroBlockaded(k))
            continue;
        const int idle = g_gunsenTable.CountIdleAtShiro(k);
        const int busy = g_gunsenTable.CountAtShiro(k) - idle;
        int need = ShipsForSoldiers(g_shiro[k].SumBushouHeisuu()) - busy;
        if (need <= 0)
            continue;
        if (need + busy > SHIPS_PER_SHIRO) {
            need = SHIPS_PER_SHIRO - busy;
            if (need <= 0)
                continue;
        }
        const int keep = std::min(idle, need);
        if (keep > 0) {
            Sail(k, -1, k, keep, false);
            need -= keep;
        }
        if (need > 0)
            needs.AddData(k, need);
    }

    auto isFreeEntry = [&](const GUNSEN_ENTRY& e) {
        return !(e.flags & GUNSEN_FLAG_BLOCKADE) && e.destination == -1 && e.ships > 0 && e.shiro >= 0 &&
               e.shiro < n && IsSideDaimyou(e.daimyou, daimyou) && !IsShiroBlockaded(e.shiro) && InUnitKuni(e.shiro);
    };

    // Supply sweeps while anything is sent.
    for (bool sent = true; sent && needs.GetCount() > 0;) {
        sent = false;
        needs.SortTopLarge(-1);
        for (int i = 0; i < needs.GetCount(); ++i) {
            int need = needs.GetSort(i);
            if (need <= 0)
                continue;
            TrimRouteMemo();
            const int k = needs.GetItem(i);
            const short* fromK = GetRouteCost(ROUTE_TYPE_SEA, k);
            CSortInt entries(16);
            for (int e = 0; e < g_gunsenTable.m_count; ++e)
                if (isFreeEntry(g_gunsenTable.m_entries[e]))
                    entries.AddData(e, fromK[g_gunsenTable.m_entries[e].shiro]);
            if (entries.GetCount() == 0)
                continue;
            const int best = entries.GetMin();
            const GUNSEN_ENTRY& entry = g_gunsenTable.m_entries[entries.GetItem(best)];
            const int from = entry.shiro;
            const int ships = std::min<int>(entry.ships, need);
            int to = k;
            if (fromK[from] > reach) {
                const short* fromEntry = GetRouteCost(ROUTE_TYPE_SEA, from);
                to = -1;
                for (int z : WithinReach(ROUTE_TYPE_SEA, from)) {
                    if (!InUnitKuni(z) || IsShiroBlockaded(z) || fromEntry[z] > reach)
                        continue;
                    if (to < 0 || fromK[z] < fromK[to])
                        to = z;
                }
                if (to < 0)
                    continue;
            }
            need -= ships;
            needs.SetSort(i, need);
            Sail(from, -1, to, ships, false);
            sent = true;
        }
    }

    // Forward moves toward the hostile ports.
    const int entryCount = g_gunsenTable.m_count;
    for (int e = 0; e < entryCount; ++e) {
        const GUNSEN_ENTRY entry = g_gunsenTable.m_entries[e];
        if (!isFreeEntry(entry))
            continue;
        TrimRouteMemo();
        const short* costs = GetRouteCost(ROUTE_TYPE_SEA, entry.shiro);
        int x = -1;
        for (int c : Reached(ROUTE_TYPE_SEA, entry.shiro)) {
            if (!InUnitKuni(c) || IsShiroBlockaded(c))
                continue;
            if (x >= 0 && costs[c] >= costs[x])
                continue;
            bool front = false;
            const SHIRO_INIT& init = g_shiroInit[c];
            for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0 && !front; ++r) {
                const int y = init.route[r];
                if (init.routeKind[r] != ROUTE_SEA || y >= n)
                    continue;
                if (IsSideShiro(y, daimyou))
                    front = IsShiroBlockaded(y);
                else
                    front = Code(daimyou, g_shiro[y].daimyou) <= REL_NOTHING;
            }
            if (front)
                x = c;
        }
        if (x < 0)
            continue;
        int to = x;
        if (costs[x] > reach) {
            const short* toX = GetRouteCost(ROUTE_TYPE_SEA, x);
            to = -1;
            for (int w : WithinReach(ROUTE_TYPE_SEA, entry.shiro)) {
                if (costs[w] > reach || IsShiroBlockaded(w))
                    continue;
                if (to < 0 || toX[w] < toX[to])
                    to = w;
            }
            if (to < 0)
                continue;
        }
        Sail(entry.shiro, entry.daimyou, to, entry.ships, false);
    }
}

const std::vector<int>& CStrategyAI::CorpsBushou(int gundan, std::vector<int>& scratch)
{
    const CClanIndexSteps* steps = CClanIndexSteps::Live();
    if (!steps || gundan < 0 || gundan >= GUNDAN_MAX) {
        scratch.clear();
        for (int b = 0; b < g_bushouCount; ++b)
            if (g_bushou[b].gundan == gundan)
                scratch.push_back(b);
        return scratch;
    }
    if (m_corpsSerial != steps->Serial()) {
        m_corpsSerial = steps->Serial();
        m_corpsBushou.assign(GUNDAN_MAX, {});
        for (int b = 0; b < g_bushouCount; ++b) {
            const int g = g_bushou[b].gundan;
            if (g >= 0 && g < GUNDAN_MAX)
                m_corpsBushou[static_cast<size_t>(g)].push_back(b);
        }
    }
    return m_corpsBushou[static_cast<size_t>(gundan)];
}

void CStrategyAI::PlaceNaiseiBushou(int daimyou, int gundan)
{
    std::vector<int> scratch;
    const std::vector<int>& members = CorpsBushou(gundan, scratch);
    CSortList bushou(std::max<int>(1, static_cast<int>(members.size())));
    bushou.count = 0;
    for (int b : members) {
        bushou.keys[bushou.count] = g_bushou[b].seiji;
        bushou.values[bushou.count++] = b;
    }
    bushou.SortTopLarge();

    const int kuniCount = std::max(g_kuniCount, 1);
    std::vector<int> need(static_cast<size_t>(kuniCount), 0);
    for (int k = 0; k < g_shiroCount; ++k) {
        const int kuni = g_shiroInit[k].kuni;
        if (kuni >= kuniCount)
            continue;
        if (gundan < 0 || !g_gundan[gundan].IsTargetKuni(k)) {
            need[static_cast<size_t>(kuni)] = -1;
            continue;
        }
        if (g_shiro[k].daimyou != daimyou)
            continue;
        if (g_shiro[k].keizai < g_shiroInit[k].maxKeizai - 10)
            ++need[static_cast<size_t>(kuni)];
        if ((g_month < 3 || g_month > 8) && g_shiro[k].kokudaka < g_shiroInit[k].maxKokudaka - 1000)
            ++need[static_cast<size_t>(kuni)];
    }
    CSortList kuni(kuniCount);
    kuni.count = 0;
    for (int p = 0; p < kuniCount; ++p) {
        kuni.keys[kuni.count] = need[static_cast<size_t>(p)];
        kuni.values[kuni.count++] = p;
    }
    kuni.SortTopLarge();

    if (daimyou != m_daimyou || gundan != m_gundan)
        SetUnit(daimyou, gundan);
    std::vector<int> sideShiro;
    const std::vector<int>& side = SideShiro(daimyou, sideShiro);
    int next = 0;
    for (int p = 0; p < kuni.count && next < bushou.count && kuni.keys[p] > 0; ++p) {
        const int b = bushou.values[next];
        const int from = g_bushou[b].shiro;
        if (from < 0 || from >= g_shiroCount || g_shiroInit[from].kuni == kuni.values[p]) {
            ++next;
            continue;
        }
        const short* costs = GetRouteCost(ROUTE_TYPE_LAND, from);
        int goal = -1;
        for (int k : side) {
            // Every cost is below 100000, the unreachable 0x7fff included.
            if (g_shiroInit[k].kuni != kuni.values[p])
                continue;
            if (goal < 0 || costs[k] < costs[goal])
                goal = k;
        }
        if (goal < 0)
            continue;
        MoveBushouToward(daimyou, goal, b);
        ++next;
    }
}
