// Route costs on a generated 10,000-castle world: a 100 x 100 grid of castles
// joined by land roads to their right and lower neighbours, with a sea route
// every seventh castle, and 100 clans holding 10 x 10 blocks.
// The computer players' searches are filtered by their own clan, which keeps
// them small; withdrawals search through all castles.
#include "PortSearch.h"
#include "RouteCost.h"
#include "RouteGuide.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BuildWorld()
{
    constexpr int side = 100;
    g_shiroCount = side * side;
    g_daimyouCount = g_daimyouInitCount = 100;
    for (int i = 0; i < 100; ++i) {
        g_daimyou[i] = CDaimyou();
        g_daimyou[i].shuka = i;
    }
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiroInit[i] = SHIRO_INIT();
        g_shiro[i] = CShiro();
        g_shiro[i].daimyou = static_cast<short>((i / side / 10) * 10 + (i % side) / 10);
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int i = y * side + x;
            if (x + 1 < side)
                JoinShiro(i, i + 1, (x + y) % 3);
            if (y + 1 < side)
                JoinShiro(i, i + side, (x * 7 + y) % 3);
            if (i % 7 == 0 && i + 3 * side + 5 < g_shiroCount)
                JoinShiro(i, i + 3 * side + 5, ROUTE_SEA);
        }
    }
}

// From every castle through the castles of its own clan.
void BM_RouteCostOwnClanFromEveryCastle(benchmark::State& state)
{
    BuildWorld();
    const int type = static_cast<int>(state.range(0));
    std::vector<short> costs(g_shiroCount);
    for (auto _ : state) {
        for (int start = 0; start < g_shiroCount; ++start) {
            CalcRouteCost(GetTopDaimyou(g_shiro[start].daimyou), 0, start, costs.data(), type);
            benchmark::DoNotOptimize(costs.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * g_shiroCount);
}

// Through all castles, from every 500th castle.
void BM_RouteCostUnfiltered(benchmark::State& state)
{
    BuildWorld();
    const int type = static_cast<int>(state.range(0));
    std::vector<short> costs(g_shiroCount);
    int starts = 0;
    for (auto _ : state) {
        for (int start = 0; start < g_shiroCount; start += 500) {
            CalcRouteCost(-1, 0, start, costs.data(), type);
            benchmark::DoNotOptimize(costs.data());
            ++starts;
        }
    }
    state.SetItemsProcessed(starts);
}

// Other work between two searches: writes a byte of every cache line of
// `other`.
void TakeTheCaches(std::vector<char>& other)
{
    for (size_t i = 0; i < other.size(); i += 64)
        ++other[i];
    benchmark::DoNotOptimize(other.data());
}

// Lower bounds from every castle towards five castles of one clan, as a
// search guided towards a far side's castles needs them, each time after
// other work has taken the caches (as a month's battles leave them).
void BM_RouteCostBoundsToFewCastles(benchmark::State& state)
{
    BuildWorld();
    const std::vector<short> targets = {9055, 9057, 9156, 9258, 9359};
    CRouteTablesPin pinned;
    std::vector<char> other(32 << 20);
    for (auto _ : state) {
        state.PauseTiming();
        TakeTheCaches(other);
        state.ResumeTiming();
        const std::vector<int> bounds = RouteCostBoundsTo(CurrentRouteTables(), targets, ROUTE_TYPE_ALL);
        benchmark::DoNotOptimize(bounds.data());
    }
}

// The nearest of five far castles of one clan from a castle across the map,
// guided by the exact bounds (arg 0) or by the landmarks' (1), each time
// after other work has taken the caches. On this grid the raise where land
// and sea meet makes even the exactly guided search take most castles, and
// the landmarks' bounds are worked out at each of them.
void BM_CheapestFarGoals(benchmark::State& state)
{
    BuildWorld();
    const bool byLandmarks = state.range(0) != 0;
    std::vector<short> targets = {9055, 9057, 9156, 9258, 9359};
    std::vector<short> found(targets.size());
    CRouteTablesPin pinned;
    const CRouteTables& tables = CurrentRouteTables();
    const CRouteLandmarks* landmarks = RouteLandmarks(tables, ROUTE_TYPE_ALL);
    std::vector<char> other(32 << 20);
    for (auto _ : state) {
        state.PauseTiming();
        TakeTheCaches(other);
        state.ResumeTiming();
        const int n =
            byLandmarks ? CheapestGoalsGuided(tables, 2502, ROUTE_TYPE_ALL, CLandmarkBound(tables, *landmarks, targets),
                                              targets.data(), 5, found.data())
                        : CheapestGoalsGuided(tables, 2502, ROUTE_TYPE_ALL,
                                              RouteCostBoundsTo(tables, targets, ROUTE_TYPE_ALL), targets.data(), 5,
                                              found.data());
        benchmark::DoNotOptimize(n);
    }
}

// Making the landmarks of the tables, as the first far search after the
// routes change does.
void BM_RouteLandmarksMade(benchmark::State& state)
{
    BuildWorld();
    CRouteTablesPin pinned;
    const CRouteTables& tables = CurrentRouteTables();
    int made = 0;
    for (auto _ : state) {
        // Another route type's landmarks in between, so that each call
        // makes them anew.
        RouteLandmarks(tables, made++ % 2 ? ROUTE_TYPE_ALL : ROUTE_TYPE_DEAR_SEA);
        state.PauseTiming();
        g_roadCost[0] += made % 2 ? 1 : -1;
        state.ResumeTiming();
    }
}

// Short walks through all castles, as moving a general to the nearest castle
// of his side makes them: a few castles settled from each of 512 starts
// spread over the world, with other work between two walks touching
// state.range(0) KiB (the work's cost is in the figure too).
void BM_RouteSearchShortWalks(benchmark::State& state)
{
    BuildWorld();
    std::vector<char> other(static_cast<size_t>(state.range(0)) << 10);
    constexpr int walks = 512;
    for (auto _ : state) {
        unsigned start = 1;
        for (int w = 0; w < walks; ++w) {
            TakeTheCaches(other);
            start = (start * 7919 + 104729) % static_cast<unsigned>(g_shiroCount);
            CRouteSearch search(-1, static_cast<int>(start), ROUTE_TYPE_ALL);
            int shiro = 0, cost = 0;
            for (int i = 0; i < 7 && search.Settled(i, &shiro, &cost); ++i)
                benchmark::DoNotOptimize(shiro + cost);
        }
    }
    state.SetItemsProcessed(state.iterations() * walks);
}

}  // namespace

BENCHMARK(BM_CheapestFarGoals)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_RouteLandmarksMade)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RouteSearchShortWalks)->Arg(0)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteCostOwnClanFromEveryCastle)
    ->Arg(ROUTE_TYPE_ALL)
    ->Arg(ROUTE_TYPE_DEAR_SEA)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteCostUnfiltered)
    ->Arg(ROUTE_TYPE_ALL)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RouteCostBoundsToFewCastles)->Unit(benchmark::kMicrosecond)->Iterations(200);

BENCHMARK_MAIN();
