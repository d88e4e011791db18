// The strategy phase's planner of one target castle: the sources within two
// months, how far each group gets this month and how it is carried, the
// force committed, and the war ships brought against the castle's fleet.
#include "StrategyAI.h"

#include "AiUnit.h"
#include "Random.h"
#include "RouteCost.h"
#include "SiegeBattle.h"
#include "SortInt.h"
#include "SortList.h"
#include "World.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int SHIPS_PER_SHIRO = 200;

bool IsLandLink(int kind) { return kind != ROUTE_SEA && kind != 7; }

struct SourcePlan {
    int shiro = -1;
    int front = -1;
    int destination = -1;
    int carriage = 0;  // 0 march, 1 sail from the source, 2 march and then sail
    int shipShiro = -1;
    int alternative = -1;
};

}  // namespace

int CStrategyAI::PlanTarget(int daimyou, int gundan, int target, int& committed)
{
    if (daimyou != m_daimyou || gundan != m_gundan)
        SetUnit(daimyou, gundan);
    TrimRouteMemo();
    const int n = g_shiroCount;
    const int reach = g_distanceLimit;
    const CShiro& t = g_shiro[target];
    // The spare-ship counts, taken when first needed (nothing sails before).
    std::vector<short> counts;
    auto spare = [&]() -> short* {
        if (counts.empty()) {
            counts.resize(static_cast<size_t>(std::max(n, 1)));
            FillSpareCounts(counts.data());
        }
        return counts.data();
    };

    // 1. Front links; a castle linked twice keeps its lower kind (the later
    // one on a tie). A sea link makes a sea attack even when it is dropped.
    const SHIRO_INIT& init = g_shiroInit[target];
    bool front[SHIRO_ROUTE_MAX] = {};
    int frontCount = 0;
    bool seaAttack = false;
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
        const int f = init.route[r];
        if (f >= n || !IsSideShiro(f, daimyou) || !InUnitKuni(f) || IsShiroBesieged(f))
            continue;
        if (init.routeKind[r] == ROUTE_SEA && IsShiroBlockaded(f))
            continue;
        front[r] = true;
        ++frontCount;
        if (init.routeKind[r] == ROUTE_SEA)
            seaAttack = true;
    }
    for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
        for (int q = r + 1; q < SHIRO_ROUTE_MAX && init.route[q] >= 0 && front[r]; ++q) {
            if (!front[q] || init.route[q] != init.route[r])
                continue;
            if (init.routeKind[r] < init.routeKind[q])
                front[q] = false;
            else
                front[r] = false;
            --frontCount;
        }
    }

    // 2. The situation.
    const bool ours = IsSideShiro(target, daimyou);
    const bool weBesiege = t.houiDaimyou >= 0 && IsSideDaimyou(t.houiDaimyou, daimyou);
    const long long enemy = ours ? t.SumHouiHeisuu() : t.SumHeisuu();

    // 3. Sources within two months of a front castle.
    const std::vector<int>& sourceShiro = SourceShiro();
    CSortList sources(std::max<int>(1, static_cast<int>(sourceShiro.size())));
    sources.count = 0;
    std::vector<int> sourceFront;  // by entry of sources, in the order entered
    for (int c : sourceShiro) {
        const short* costs;
        if (IsSideShiro(c, daimyou)) {
            if (IsShiroBesieged(c) || g_shiro[c].bushouCount == 0 || g_shiro[c].SumHeisuuOfGundan(gundan) == 0)
                continue;
            costs = GetRouteCost(ROUTE_TYPE_ALL, c);
        } else {
            if (!ours || g_shiro[c].houiDaimyou < 0 || !IsSideDaimyou(g_shiro[c].houiDaimyou, daimyou))
                continue;
            costs = GetRouteCost(ROUTE_TYPE_LAND, c);
        }
        int land = -1, sea = -1;
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
            if (!front[r])
                continue;
            const int f = init.route[r];
            if (costs[f] >= ROUTE_COST_UNREACHABLE)
                continue;
            if (init.routeKind[r] == ROUTE_SEA) {
                if (sea < 0 || costs[f] < costs[sea])
                    sea = f;
            } else if (land < 0 || costs[f] < costs[land]) {
                land = f;
            }
        }
        const int landCost = land >= 0 ? costs[land] : ROUTE_COST_UNREACHABLE;
        const int seaCost = sea >= 0 ? costs[sea] : ROUTE_COST_UNREACHABLE;
        const int chosen = landCost > reach && seaCost < landCost ? sea : land;
        if (chosen < 0 || costs[chosen] > 2LL * reach)
            continue;
        sources.keys[sources.count] = costs[chosen];
        sources.values[sources.count++] = static_cast<int>(sourceFront.size());
        sourceFront.push_back(chosen);
        sourceFront.push_back(c);
    }
    sources.SortTopSmall();

    // 4. Source plans and the candidates.
    std::vector<SourcePlan> plans;
    CSortInt candidates(64);
    std::vector<ROUTE_STEP>& path = m_path;
    path.resize(static_cast<size_t>(std::max(n, 1)));
    for (int i = 0; i < sources.count; ++i) {
        SourcePlan plan;
        plan.front = sourceFront[static_cast<size_t>(sources.values[i])];
        plan.shiro = sourceFront[static_cast<size_t>(sources.values[i]) + 1];
        const int s = plan.shiro;
        const int f = plan.front;
        const int d = sources.keys[i];
        const bool side = IsSideShiro(s, daimyou);

        CSortList generals(SHIRO_BUSHOU_MAX);
        generals.count = 0;
        const CShiro& src = g_shiro[s];
        const int listCount = side ? src.bushouCount : src.houiBushouCount;
        const int* list = side ? src.bushouList : src.houiBushouList;
        for (int k = 0; k < listCount; ++k) {
            const int b = list[k];
            if (g_bushou[b].gundan != gundan || (g_bushou[b].flags & BUSHOU_FLAG_ORDERED))
                continue;
            generals.keys[generals.count] = BushouSoldiers(b) * g_heiUnit;
            generals.values[generals.count++] = b;
        }
        generals.SortTopLarge();

        int steps;
        const short* measure;
        if (side) {
            const short* land = GetRouteCost(ROUTE_TYPE_LAND, s);
            int best = -1;
            bool bestLand = false;
            for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0; ++r) {
                const int x = init.route[r];
                if (!front[r] || land[x] >= ROUTE_COST_UNREACHABLE)
                    continue;
                if (init.routeKind[r] != ROUTE_SEA) {
                    if (!bestLand || land[x] < land[best]) {
                        best = x;
                        bestLand = true;
                    }
                } else if (!bestLand && (best < 0 || land[x] < land[best])) {
                    best = x;
                }
            }
            if (best >= 0) {
                const short* toBest = GetRouteCost(ROUTE_TYPE_LAND, best);
                for (int x : WithinReach(ROUTE_TYPE_LAND, s)) {
                    if (land[x] > reach || IsShiroBesieged(x))
                        continue;
                    if (plan.alternative < 0 || toBest[x] < toBest[plan.alternative])
                        plan.alternative = x;
                }
            }
            if (best >= 0 && land[best] <= d) {
                steps = TraceRoute(s, f, path.data(), ROUTE_TYPE_LAND);
                measure = land;
            } else {
                steps = TraceRoute(s, f, path.data(), ROUTE_TYPE_ALL);
                measure = GetRouteCost(ROUTE_TYPE_ALL, s);
            }
        } else {
            steps = TraceRoute(s, f, path.data(), ROUTE_TYPE_LAND);
            measure = GetRouteCost(ROUTE_TYPE_LAND, s);
        }
        if (steps < 0)
            continue;

        // How far this month: same kind of link, within the month's reach,
        // never ending in a besieged castle.
        if (steps == 0) {
            plan.destination = s;
        } else {
            int last = -1;
            for (int k = 0; k < steps; ++k) {
                if (measure[path[static_cast<size_t>(k)].shiro] > reach)
                    break;
                if (k > 0 && (path[static_cast<size_t>(k)].kind == ROUTE_SEA) !=
                                 (path[static_cast<size_t>(k - 1)].kind == ROUTE_SEA))
                    break;
                last = k;
            }
            if (last < 0)
                last = 0;
            while (last >= 0 && IsShiroBesieged(path[static_cast<size_t>(last)].shiro))
                --last;
            if (last < 0)
                continue;
            plan.destination = path[static_cast<size_t>(last)].shiro;
        }

        auto addCandidate = [&](int b) {
            candidates.AddData(b, BushouSoldiers(b) * g_heiUnit + ((g_bushou[b].flags & BUSHOU_FLAG_BESIEGING) ? 0 : 10000));
        };
        std::vector<char> taken(static_cast<size_t>(generals.count), 0);
        // Takes generals as far as the ships within two months carry them;
        // false when there are none.
        auto takeByShips = [&](int shipShiro) {
            const int k = CountShipsWithin(shipShiro, spare(), 2);
            if (k == 0)
                return false;
            long long total = 0;
            for (int j = 0; j < generals.count; ++j) {
                if (total + generals.keys[j] > 1000LL * k)
                    break;
                total += generals.keys[j];
                taken[static_cast<size_t>(j)] = 1;
                addCandidate(generals.values[j]);
            }
            int ships = static_cast<int>((total + 999) / 1000);
            if (ships == 0 && candidates.GetCount() > 0)
                ships = 1;
            ReserveShips(shipShiro, ships, spare());
            return true;
        };
        auto takeAll = [&] {
            for (int j = 0; j < generals.count; ++j)
                addCandidate(generals.values[j]);
        };
        const bool frontByLand = IsLandLink(GetRoadKind(f, target));
        if (steps == 0) {
            plan.carriage = 0;
            if (frontByLand) {
                takeAll();
            } else {
                plan.shipShiro = s;
                if (!takeByShips(s))
                    continue;
            }
        } else if (path[0].kind == ROUTE_SEA) {
            plan.carriage = 1;
            plan.shipShiro = s;
            if (CountShipsWithin(s, spare(), 2) != 0)
                takeByShips(s);
            if (plan.alternative >= 0)
                for (int j = 0; j < generals.count; ++j)
                    if (!taken[static_cast<size_t>(j)])
                        addCandidate(generals.values[j]);
        } else {
            int firstSea = -1;
            for (int k = 1; k < steps && firstSea < 0; ++k)
                if (path[static_cast<size_t>(k)].kind == ROUTE_SEA)
                    firstSea = k;
            if (firstSea > 0) {
                plan.carriage = 2;
                plan.shipShiro = path[static_cast<size_t>(firstSea - 1)].shiro;
                if (!takeByShips(plan.shipShiro))
                    continue;
            } else if (frontByLand) {
                plan.carriage = 0;
                takeAll();
            } else {
                plan.carriage = 0;
                plan.shipShiro = f;
                if (!takeByShips(f))
                    continue;
            }
        }
        plans.push_back(plan);
    }

    // 5. The force list.
    candidates.SortTopLarge(-1);
    candidates.Randomize();
    const int forceCount = std::min(candidates.GetCount(), SHIRO_BUSHOU_MAX * frontCount);

    // 6. The all-in estimate.
    std::vector<int> sent;
    if (weBesiege)
        sent.assign(t.houiBushouList, t.houiBushouList + t.houiBushouCount);
    const int besiegerCount = static_cast<int>(sent.size());
    int allIn = 0;
    if (!ours) {
        std::vector<int> force;
        for (int k = 0; k < forceCount; ++k)
            force.push_back(candidates.GetItem(k));
        force.insert(force.end(), sent.begin(), sent.end());
        allIn = SimulateSiegeMonths(seaAttack, daimyou, target, static_cast<int>(force.size()), force.data(),
                                    t.bushouCount, t.bushouList);
    }

    // 7. Commitment.
    long long sentSoldiers = 0;
    for (int b : sent)
        sentSoldiers += BushouSoldiers(b);
    bool suffices = false;
    bool stopped = false;
    for (int k = 0; k < forceCount && !stopped; ++k) {
        const int r = MsRand();
        if (enemy * (r / 32767.0 * 0.3 + 1.2) < static_cast<double>(sentSoldiers)) {
            if (ours) {
                suffices = stopped = true;
                break;
            }
            const int starve = EstimateStarvationMonths(target, static_cast<int>(sentSoldiers), -1);
            const int assault = SimulateSiegeMonths(seaAttack, daimyou, target, static_cast<int>(sent.size()),
                                                    sent.data(), t.bushouCount, t.bushouList);
            if (assault <= starve && assault < 5) {
                suffices = stopped = true;
                break;
            }
            if (starve < allIn) {
                stopped = true;
                break;
            }
        }
        const int b = candidates.GetItem(k);
        sent.push_back(b);
        sentSoldiers += BushouSoldiers(b);
    }
    const int result = stopped ? 1 : 2;

    // 8. A relief too weak and without a cleverer leader is abandoned.
    if (ours) {
        int best = 0;
        for (int b : sent)
            best = std::max<int>(best, g_bushou[b].chibou);
        int theirs = 0;
        for (int k = 0; k < t.houiBushouCount; ++k)
            theirs = std::max<int>(theirs, g_bushou[t.houiBushouList[k]].chibou);
        const int r = MsRand();
        if (static_cast<double>(sentSoldiers) < enemy * (r / 32767.0 * 0.1 + 1.0) && best < theirs + 3)
            return 3;
    }

    // 9. Orders, group by group.
    counts.clear();  // the orders start from fresh spare counts
    long long committedShips = 0;
    const int added = static_cast<int>(sent.size());
    std::vector<char> handled(static_cast<size_t>(added), 0);
    for (int i = besiegerCount; i < added; ++i) {
        if (handled[static_cast<size_t>(i)])
            continue;
        const int s = g_bushou[sent[static_cast<size_t>(i)]].shiro;
        CSortList group(added - i);
        group.count = 0;
        long long groupSoldiers = 0;
        for (int j = i; j < added; ++j) {
            const int b = sent[static_cast<size_t>(j)];
            if (g_bushou[b].shiro != s)
                continue;
            handled[static_cast<size_t>(j)] = 1;
            group.keys[group.count] = BushouSoldiers(b);
            group.values[group.count++] = b;
            groupSoldiers += BushouSoldiers(b);
        }
        group.SortTopLarge();
        // The plan of the first source entry with castle S.
        const auto found = std::find_if(plans.begin(), plans.end(), [&](const SourcePlan& p) { return p.shiro == s; });
        if (found == plans.end())
            continue;
        const SourcePlan& plan = *found;
        const int dest = plan.destination;
        if (plan.carriage == 0) {
            for (int k = 0; k < group.count; ++k)
                OrderBushou(group.values[k], dest);
            if (plan.shipShiro >= 0) {
                const int ships = std::max(1, ShipsForSoldiers(groupSoldiers));
                GatherShips(dest, ships, spare(), 2);
                committedShips += ships;
            }
        } else if (plan.carriage == 1) {
            if (!IsSideShiro(s, daimyou))
                continue;
            const int shipsAtS = spare()[s];
            long long carried = 0;
            long long left = 0;
            std::vector<int> behind;
            for (int k = 0; k < group.count; ++k) {
                const int b = group.values[k];
                if (shipsAtS > 0 && (carried + BushouSoldiers(b)) * g_heiUnit <= 1000LL * shipsAtS) {
                    OrderBushou(b, dest);
                    carried += BushouSoldiers(b);
                } else {
                    g_bushou[b].flags = static_cast<WORD>(g_bushou[b].flags | BUSHOU_FLAG_ORDERED);
                    behind.push_back(b);
                    left += BushouSoldiers(b);
                }
            }
            const int ships = ShipsForSoldiers(carried);
            if (ships > 0) {
                SendShips(s, dest, ships, spare());
                committedShips += ships;
            }
            if (plan.alternative < 0) {
                if (left > 0) {
                    const int more = ShipsForSoldiers(left);
                    GatherShips(s, more, spare(), 2);
                    committedShips += more;
                }
            } else {
                for (int b : behind)
                    OrderBushou(b, plan.alternative);
            }
        } else {
            const int ships = std::max(1, ShipsForSoldiers(groupSoldiers));
            for (int k = 0; k < group.count; ++k)
                OrderBushou(group.values[k], dest);
            GatherShips(dest, ships, spare(), 2);
            committedShips += ships;
        }

        // The clan's own blockade makes room for the ships coming in.
        if (GetRoadKind(dest, target) == ROUTE_SEA && t.fuusaDaimyou == daimyou) {
            const int ships = std::min(std::max(1, ShipsForSoldiers(groupSoldiers)),
                                       g_gunsenTable.CountBoundFor(dest, daimyou));
            const int idle = g_gunsenTable.CountIdleBlockadeAt(target);
            if (idle + ships > SHIPS_PER_SHIRO) {
                const int leaving = std::min(idle + ships - SHIPS_PER_SHIRO, idle);
                auto room = [&](int x) {
                    return g_gunsenTable.CountIdleAtShiro(x) + g_gunsenTable.CountBoundFor(x, daimyou);
                };
                if (room(dest) + leaving <= SHIPS_PER_SHIRO) {
                    Sail(target, -1, dest, leaving, true);
                } else {
                    const int toDest = std::max(0, SHIPS_PER_SHIRO - room(dest));
                    if (toDest > 0)
                        Sail(target, -1, dest, toDest, true);
                    int rest = leaving - toDest;
                    const short* fromT = GetRouteCost(ROUTE_TYPE_SEA, target);
                    CSortInt nearby(16);
                    ForEachWithin(ROUTE_TYPE_SEA, target, reach, [&](int x) {
                        if (x != target)
                            nearby.AddData(x, fromT[x]);
                    });
                    nearby.SortTopSmall(-1);
                    for (int k = 0; k < nearby.GetCount() && rest > 0; ++k) {
                        const int x = nearby.GetItem(k);
                        const int take = std::min(rest, std::max(0, SHIPS_PER_SHIRO - room(x)));
                        if (take > 0)
                            Sail(target, -1, x, take, true);
                        rest -= take;
                    }
                }
            }
        }
    }

    // 10. War ships against the castle's fleet.
    if ((init.flags & SHIRO_FLAG_WATER_ROUTE) && !suffices) {
        const int want = !IsShiroBlockaded(target) || t.fuusaDaimyou == daimyou ? g_gunsenTable.CountAtShiro(target)
                                                                            : g_gunsenTable.CountBlockadeAt(target);
        if (t.fuusaDaimyou == daimyou)
            committedShips += g_gunsenTable.CountBlockadeAt(target);
        for (int r = 0; r < SHIRO_ROUTE_MAX && init.route[r] >= 0 && committedShips < want; ++r) {
            const int x = init.route[r];
            if (init.routeKind[r] != ROUTE_SEA || x >= n || !IsSideShiro(x, daimyou) || IsShiroBesieged(x) ||
                !InUnitKuni(x))
                continue;
            committedShips += GatherShips(x, static_cast<int>(want - committedShips), spare(), 2);
        }
    }

    committed = static_cast<int>(sentSoldiers);
    return result;
}
