// The computer player of the strategy phase. Its route-cost memo and route
// tracer are in place; its planning is not yet: RunDaimyou and RunGundan
// only set the planning unit (no moves are planned), ExecuteMoves moves
// nobody.
#pragma once

#include <memory>
#include <vector>

constexpr int STRATEGY_ROUTE_KINDS = 4;

// One step of a traced route: the castle reached and the kind of the link
// used (0-2 land, 3 sea).
struct ROUTE_STEP {
    short shiro;
    short kind;
};

class CStrategyAI {
public:
    CStrategyAI();
    virtual ~CStrategyAI();
    CStrategyAI(const CStrategyAI&) = delete;
    CStrategyAI& operator=(const CStrategyAI&) = delete;

    // The clan entry: the clan first, then its corps.
    virtual void RunDaimyou(int daimyou);
    // One planning unit: sets it and empties the route memo.
    virtual void RunGundan(int daimyou, int gundan);
    // Carries out the moves planned by all clans.
    virtual void ExecuteMoves() {}

    // Costs from `source` to every castle by route type `kind` (0-3) through
    // castles on the unit's side, filled on the first request of the pair
    // (CalcRouteCost) and kept until the memo is emptied.
    const short* GetRouteCost(int kind, int source);
    void ClearRouteCache(int kind);
    // The castles to pass from `from` to `to` (kind 1 sea links only, 2 land
    // links only, else all): the number of steps written, 0 when from is to,
    // -1 when the route is cut off (also when it would pass more castles
    // than there are, as with road costs of 0).
    int TraceRoute(int from, int to, ROUTE_STEP* path, int kind);

    // Searches made since construction (for the benchmarks and tests).
    long long m_searches = 0;
    long long m_lookups = 0;

    int m_daimyou = -1;
    int m_gundan = -1;

private:
    std::vector<std::unique_ptr<short[]>> m_costs[STRATEGY_ROUTE_KINDS];
};
