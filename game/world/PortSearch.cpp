#include "PortSearch.h"

#include "RouteCost.h"
#include "World.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// A search's state: a castle and how it was entered.
enum { START = 0, LAND = 1, SEA = 2, ENTRIES = 3 };

// What the search knows of a state, valid where stamp is the search's.
// Costs stored are at most ROUTE_COST_MAX (dearer ones end the search) and
// searches are numbered below 65536, so a state takes 4 bytes.
struct StateMark {
    unsigned short stamp;
    unsigned short cost : 15;
    unsigned short taken : 1;
};
static_assert(ROUTE_COST_MAX < (1 << 15), "a state's cost takes 15 bits");

constexpr int BUCKETS = 1 << 16;
constexpr int QUEUE_MAX = SHIRO_MAX * ENTRIES * SHIRO_ROUTE_MAX + 1;

StateMark s_states[SHIRO_MAX * ENTRIES];
unsigned s_goalStamp[SHIRO_MAX];  // a goal not found yet
// The states queued by cost plus bound: one list per value, through next.
// A list's head is valid where its stamp is the search's.
struct Bucket {
    unsigned stamp;
    int head;
};
Bucket s_buckets[BUCKETS];
struct Queued {
    int state;
    int next;
};
Queued s_queue[QUEUE_MAX];
unsigned s_search = 0;

void NewSearch()
{
    if (++s_search < (1u << 16))
        return;
    for (StateMark& m : s_states)
        m.stamp = 0;
    std::fill(std::begin(s_goalStamp), std::end(s_goalStamp), 0u);
    for (Bucket& b : s_buckets)
        b.stamp = 0;
    s_search = 1;
}

// The search, with the bound of castle c given by boundOf(c).
template <typename Bound>
int Guided(const CRouteTables& t, int start, int routeType, const Bound& boundOf, const short* goals, int goalCount,
           short* found)
{
    const int n = g_shiroCount;
    if (start < 0 || start >= n)
        return 0;
    const int startBound = boundOf(start);
    if (startBound == INT_MAX)
        return 0;
    if (startBound >= BUCKETS)
        return -1;
    const bool seaOnly = routeType == ROUTE_TYPE_SEA;
    int cost[4];
    RouteKindCosts(routeType, cost);
    const long long limit = g_distanceLimit;
    // The running cost after a change between land and sea.
    auto raisedCost = [limit](long long c) { return RouteStepCost(c, false, false, true, 0, limit); };

    NewSearch();
    const unsigned search = s_search;
    int left = 0;
    for (int g = 0; g < goalCount; ++g) {
        const int c = goals[g];
        if (c >= 0 && c < n && s_goalStamp[c] != search) {
            s_goalStamp[c] = search;
            ++left;
        }
    }
    if (left == 0)
        return 0;
    int queued = 0;
    long long last = -1;
    auto push = [&](long long f, int state) {
        Bucket& b = s_buckets[f];
        if (b.stamp != search)
            b = {search, -1};
        s_queue[queued] = {state, b.head};
        b.head = queued++;
        if (f > last)
            last = f;
    };
    const int* out = t.out.data();
    const short* to = t.to.data();
    const BYTE* toKind = t.toKind.data();
    int count = 0;
    long long best = -1;
    s_states[start * ENTRIES + START] = {static_cast<unsigned short>(search), 0, false};
    long long bucket = startBound;
    push(bucket, start * ENTRIES + START);
    while (bucket <= last) {
        if (best >= 0 && bucket > best)
            break;
        Bucket& b = s_buckets[bucket];
        if (b.stamp != search || b.head == -1) {
            ++bucket;
            continue;
        }
        const int state = s_queue[b.head].state;
        b.head = s_queue[b.head].next;
        // The state taken next from this cost's list, when there is one, is
        // asked for from memory while this one is worked on.
        if (b.head != -1) {
            const int after = s_queue[b.head].state;
            __builtin_prefetch(&s_states[after]);
            __builtin_prefetch(&out[after / ENTRIES]);
        }
        // The mark is read whole and written back whole: a read of the cost
        // just after a write of the taken bit alone would wait for that
        // write to reach memory.
        StateMark mark = s_states[state];
        if (mark.taken)
            continue;
        const long long base = mark.cost;
        mark.taken = true;
        s_states[state] = mark;
        const int shiro = state / ENTRIES, entered = state % ENTRIES;
        if (s_goalStamp[shiro] == search) {
            // At the cap the plain search's capped costs could tie with it.
            if (base >= ROUTE_COST_MAX)
                return -1;
            s_goalStamp[shiro] = 0;
            best = base;
            found[count++] = static_cast<short>(shiro);
            // No other castle can be among the cheapest.
            if (--left == 0)
                break;
        }
        // A state whose every way on costs at least what the way on from
        // another taken state of the castle costs at most leads nowhere
        // cheaper: the other state's cost, raised when the next route
        // changes between land and sea, is still no more than this one's.
        if (entered != START) {
            bool dominated = false;
            for (int other = START; other < ENTRIES && !dominated; ++other) {
                const StateMark& o = s_states[shiro * ENTRIES + other];
                if (other == entered || o.stamp != search || !o.taken)
                    continue;
                dominated = (other == START ? o.cost : raisedCost(o.cost)) <= base;
            }
            if (dominated)
                continue;
        }
        // The cost at a change between land and sea, worked out once.
        const long long raised = entered == START ? base : raisedCost(base);
        for (int j = out[shiro]; j < out[shiro + 1]; ++j) {
            const int kind = toKind[j];
            const bool sea = kind == ROUTE_SEA;
            if (seaOnly && !sea)
                continue;
            const long long c = ((entered == SEA) == sea ? base : raised) + cost[kind];
            const int next = to[j];
            const int rest = boundOf(next);
            const int into = next * ENTRIES + (sea ? SEA : LAND);
            StateMark& m = s_states[into];
            if (rest == INT_MAX || (m.stamp == search && c >= m.cost))
                continue;
            if (c > ROUTE_COST_MAX || c + rest >= BUCKETS)
                return -1;
            m = {static_cast<unsigned short>(search), static_cast<unsigned short>(c), false};
            push(c + rest, into);
        }
    }
    return count;
}

}  // namespace

int CheapestGoalsGuided(const CRouteTables& t, int start, int routeType, const std::vector<int>& bound,
                        const short* goals, int goalCount, short* found)
{
    const int* bounds = bound.data();
    return Guided(t, start, routeType, [bounds](int c) { return bounds[c]; }, goals, goalCount, found);
}

int CheapestGoalsGuided(const CRouteTables& t, int start, int routeType, const CLandmarkBound& bound,
                        const short* goals, int goalCount, short* found)
{
    return Guided(t, start, routeType, bound, goals, goalCount, found);
}
