// Route searches guided towards a few target castles: lower bounds of the
// cost of the rest of the way let a search for the nearest of them skip the
// castles that cannot lead there cheaply. Costs are CalcRouteCost's.
#pragma once

#include "ZoBase.h"

#include <vector>

// The castles' routes as stored (SHIRO_INIT route lists), with what depends
// on them alone.
class CRouteTables {
public:
    std::vector<short> route;  // g_shiroCount rows of SHIRO_ROUTE_MAX
    std::vector<BYTE> kind;
    // Each castle's water-route flag (SHIRO_FLAG_WATER_ROUTE, 0 or 1) as
    // the last comparison with the routes found it.
    std::vector<BYTE> water;
    // The castles joined to each other by sea routes (sea 0) and by any
    // routes (1), routes taken both ways: a route search from a castle
    // reaches no castle outside its part, and when every route of the kind
    // has its way back (twoWay), every castle within it.
    std::vector<int> part[2];
    bool twoWay[2] = {false, false};
    // The usable routes backwards: the castles whose route leads to c, each
    // with the route's kind, are fromRoute[into[c] .. into[c + 1]), a castle
    // times 4 plus a kind each (one array, so that a castle's routes are
    // read from one place).
    std::vector<int> into;
    std::vector<unsigned> fromRoute;
    // The usable routes forwards, in each castle's list order: the routes of
    // c lead to to[out[c] .. out[c + 1]), with the route's kind in toKind.
    std::vector<int> out;
    std::vector<short> to;
    std::vector<BYTE> toKind;
    // Differs between any two makings of any tables: what is worked out
    // from the tables and kept beside them holds while it is the same.
    unsigned made = 0;

    // Makes everything above from route and kind.
    void Make();

private:
    bool Usable(int c, int r, int k) const;
    bool HasRouteBack(int from, int to, int k) const;
};

// The tables of the routes as they are now: the last ones made, made again
// when the routes differ from their copy (one pass over the castles; while a
// CRouteTablesPin lives, only at the first call).
const CRouteTables& CurrentRouteTables();

// While one lives, the castles' routes do not change, nor which castles have
// a water route: CurrentRouteTables compares them with its copy once. Pins
// nest.
class CRouteTablesPin {
public:
    CRouteTablesPin();
    ~CRouteTablesPin();
    CRouteTablesPin(const CRouteTablesPin&) = delete;
    CRouteTablesPin& operator=(const CRouteTablesPin&) = delete;
};

// Lower bounds of the cost from every castle to the nearest of `targets` by
// the routes of route type ROUTE_TYPE_SEA, ROUTE_TYPE_ALL or
// ROUTE_TYPE_DEAR_SEA: the routes' costs summed without the raise at a
// change between land and sea, which only ever adds. INT_MAX where no route
// leads to one.
std::vector<int> RouteCostBoundsTo(const CRouteTables& tables, const std::vector<short>& targets, int routeType);

// Cheapest costs, by the routes of one route type as RouteCostBoundsTo counts
// them, between every castle and a few landmark castles of its part (the
// routes' part of the route type in CRouteTables): the landmarks lie far
// apart (each the castle farthest from those before it). Made once for a
// making of the tables and the routes' costs, and kept while they hold.
class CRouteLandmarks {
public:
    static constexpr int COUNT = 8;
    // The cost of no route: above twice any cost kept.
    static constexpr int NO_ROUTE = 1 << 30;
    // Castle c's row of 2 * COUNT costs: from c to each landmark of its part
    // (NO_ROUTE where no route leads), then from each landmark to c
    // negated (-NO_ROUTE where none leads). Each slot of row c less the same
    // slot of row t is at most the cost from c to t.
    std::vector<int> cost;
    int partKind = 1;  // the part of CRouteTables they were made over
};

// The landmarks of the tables for route type ROUTE_TYPE_SEA, ROUTE_TYPE_ALL
// or ROUTE_TYPE_DEAR_SEA at the routes' present costs, made at the first
// call after the tables or the costs changed (a few searches over every
// castle); null where the costs could come near NO_ROUTE.
const CRouteLandmarks* RouteLandmarks(const CRouteTables& tables, int routeType);

// Lower bounds of the cost from a castle to the nearest of a few targets, of
// the costs that RouteCostBoundsTo gives exactly, from the landmarks' costs:
// a way from c to a target t costs at least cost(c, L) - cost(t, L) and
// cost(L, t) - cost(L, c) for each landmark L of their part. The bound of c
// is the largest of these for each target, the least over the targets;
// INT_MAX where the landmarks show that no route leads to any target (t
// reaches a landmark that c does not, or a landmark reaches c but not t).
// Consistent like the exact bounds: a castle's bound is at most a route's
// cost plus the bound where it leads. Each is worked out when first asked
// for, and kept until the next CLandmarkBound is made: one lives at a time.
class CLandmarkBound {
public:
    CLandmarkBound(const CRouteTables& tables, const CRouteLandmarks& landmarks, const std::vector<short>& targets);
    CLandmarkBound(const CLandmarkBound&) = delete;
    CLandmarkBound& operator=(const CLandmarkBound&) = delete;

    int operator()(int c) const
    {
        const Kept& k = m_kept[c];
        return k.stamp == m_stamp ? k.bound : Work(c);
    }

    struct Kept {
        unsigned stamp;
        int bound;
    };

private:
    int Work(int c) const;

    const int* m_part;
    const int* m_cost;
    // The targets' rows, each followed by its part.
    std::vector<int> m_targets;
    Kept* m_kept;
    unsigned m_stamp;
};
