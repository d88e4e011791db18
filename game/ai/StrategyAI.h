// The computer player of the strategy phase: each unit (a clan, or one of its
// corps) relieves its besieged castles, reinforces its sieges, brings its
// generals and war ships up to hostile neighbours or spreads a corps'
// generals for domestic work. Orders are marks (move targets, planned
// arrivals, ship destinations); ExecuteMoves carries them out at the phase
// end. Distances come from a route-cost memo kept per planning unit.
#pragma once

#include "RouteCost.h"
#include "World.h"

#include <memory>
#include <vector>

constexpr int STRATEGY_ROUTE_KINDS = 4;
// The route memo's arrays kept between planning steps at most (one step,
// such as a target's plan, may fill more).
constexpr int ROUTE_MEMO_CAP = 512;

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
    // Makes (clan, corps) the unit the memo and the movers work for; the
    // memo is emptied.
    void SetUnit(int daimyou, int gundan);
    // Carries out the moves planned by all clans.
    virtual void ExecuteMoves();

    // Spreads a corps' generals over its needy provinces, best politics first.
    void PlaceNaiseiBushou(int daimyou, int gundan);
    // No castle linked to it is on the unit's side, in the corps' provinces,
    // unbesieged and joined to it by land.
    bool HasNoLandFront(int shiro);
    // Plans one target castle: 1 the force sufficed (or starving it out is
    // better), 2 the whole force was committed, 3 relief abandoned. Unless 3,
    // `committed` receives the soldiers sent (earlier besiegers included).
    int PlanTarget(int daimyou, int gundan, int target, int& committed);

    // The single movers: a general to a castle next to the target, or as
    // near the goal as one month allows; true when he was given orders.
    bool SendBushouToFront(int daimyou, int target, int bushou);
    bool MoveBushouToward(int daimyou, int goal, int bushou);
    // War ships of the unit by spare-ship counts (g_shiroCount entries).
    int CountShipsWithin(int shiro, short* counts, int months);
    void ReserveShips(int shiro, int ships, short* counts);
    void SendShips(int from, int to, int ships, short* counts);
    int GatherShips(int shiro, int ships, short* counts, int months);

    // Costs from `source` to every castle by route type `kind` (0-3) through
    // castles on the unit's side, filled on the first request of the pair
    // (CalcRouteCost) and kept until the memo is emptied.
    const short* GetRouteCost(int kind, int source);
    // The castles within the month's reach of `source` by that cost array,
    // in index order (kept with the array).
    const std::vector<int>& WithinReach(int kind, int source);
    // The castles with a cost in that array (below ROUTE_COST_UNREACHABLE),
    // in index order: the scans of the array walk these alone.
    const std::vector<int>& Reached(int kind, int source);
    // Calls f(castle) for each castle whose cost from `source` in that array
    // is at most `limit`, in index order.
    template <typename F>
    void ForEachWithin(int kind, int source, long long limit, F&& f)
    {
        const short* costs = GetRouteCost(kind, source);
        if (limit >= ROUTE_COST_UNREACHABLE) {
            for (int c = 0; c < g_shiroCount; ++c)
                if (costs[c] <= limit)
                    f(c);
            return;
        }
        for (int c : Reached(kind, source))
            if (costs[c] <= limit)
                f(c);
    }
    void ClearRouteCache(int kind);
    // The castles to pass from `from` to `to` (kind 1 sea links only, 2 land
    // links only, else all): the number of steps written, 0 when from is to,
    // -1 when the route is cut off (also when it would pass more castles
    // than there are, as with road costs of 0).
    int TraceRoute(int from, int to, ROUTE_STEP* path, int kind);

    // The castles that can send generals to a target: the side's unbesieged
    // castles with generals and the castles the side besieges, index order
    // (nothing changes hands or moves while a unit plans).
    const std::vector<int>& SourceShiro();

    // The memo's arrays that differ from a fresh search now (0 while no
    // castle has changed hands since they were filled).
    int CountStaleRouteCosts() const;
    // The castles whose kept spare-ship count differs from a fresh count
    // (0 when none are kept).
    int CountStaleSpareCounts() const;

    // Searches made since construction (for the benchmarks and tests).
    long long m_searches = 0;
    long long m_spareCountsRetaken = 0;  // single castles' spare counts taken anew
    long long m_lookups = 0;
    int m_filled = 0;      // arrays the memo holds now
    int m_peakFilled = 0;  // and at most
    int m_memoCap = ROUTE_MEMO_CAP;  // arrays kept between planning steps

    int m_daimyou = -1;
    int m_gundan = -1;

private:
    bool InUnitKuni(int shiro) const;
    void OrderBushou(int bushou, int shiro);
    bool MoveBushou(int daimyou, int goal, int bushou, bool toFront);
    void PlanFleet(int daimyou);
    // War ships sail through here, so that the spare counts taken before
    // are known to be stale.
    void Sail(int from, int daimyou, int to, int ships, bool blockading);
    // The unit's spare-ship counts (CGunsenTable::CountSparePerShiro), kept
    // while no ship sails.
    void FillSpareCounts(short* out);

    // One filled cost array of the memo. The arrays are kept for reuse when
    // the memo is emptied, every cost put back to unreachable.
    struct ROUTE_MEMO {
        int kind = 0;
        int source = -1;
        std::unique_ptr<short[]> costs;
        std::vector<int> reached;
        std::vector<int> within;
        bool withinMade = false;
    };
    ROUTE_MEMO& Memo(int kind, int source);
    // Empties the memo when it holds more than m_memoCap arrays, and keeps
    // no more than that many for reuse: called where no array of the memo is
    // in use.
    void TrimRouteMemo();
    // The memo's entry of each source castle by kind (-1 none); entries
    // 0 .. m_filled - 1 of m_memo are in use, in the order filled.
    std::vector<int> m_slot[STRATEGY_ROUTE_KINDS];
    std::vector<std::unique_ptr<ROUTE_MEMO>> m_memo;
    int m_memoShiroCount = 0;  // the length of the kept arrays
    std::vector<short> m_spare;
    bool m_spareValid = false;
    std::vector<int> m_sources;
    bool m_sourcesValid = false;
    // The castles under siege, in table order, for a run of clan steps
    // (CClanIndexSteps, told by its serial): a step plans moves and starts
    // or lifts no siege.
    std::vector<int> m_besieged;
    unsigned m_besiegedSerial = 0;
    // The generals of each corps in table order, likewise for a run of clan
    // steps (a step moves generals but puts none in another corps).
    const std::vector<int>& CorpsBushou(int gundan, std::vector<int>& scratch);
    std::vector<std::vector<int>> m_corpsBushou;
    unsigned m_corpsSerial = 0;
    std::vector<ROUTE_STEP> m_path;  // room for a traced route
    // RunGundan's marks of the target castles: the lists a castle is in (a
    // bit each), the soldiers committed to it, whether it has no land front
    // (-1 not asked yet). All castles hold the empty marks between units.
    struct TARGET_MARKS {
        char listed = 0;
        signed char noLandFront = -1;
        int committed = 0;
    };
    std::vector<TARGET_MARKS> m_targets;
};
