// The castles (by raw owner) and the generals (by their clan field) of one
// clan, as index lists in table order, for a step in which no castle and no
// general changes hands. While the scope lives, the clan's corps and direct
// sums (CWorldScope) and the other per-clan formulas walk these lists instead
// of the whole tables; the results are the same, term for term.
//
// Scopes nest (the innermost one of a clan is found first). Whoever holds a
// scope must not change a castle's owner or a general's clan field while it
// lives; everything else (soldiers, corps fields, flags) may change.
#pragma once

#include <cstddef>
#include <vector>

// Indexes 0 .. count-1 grouped by clan with one counting sort, table order
// kept within a clan (keys outside 0 .. clans-1 left out): clan c's are
// list[start[c]] .. list[start[c + 1] - 1]. Each key is asked for once.
template <typename Key>
void GroupByClan(int count, int clans, Key key, std::vector<int>& start, std::vector<int>& list)
{
    // Kept from call to call: every key is written before it is read.
    static std::vector<int> keys;
    keys.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    start.assign(static_cast<std::size_t>(clans) + 1, 0);
    for (int i = 0; i < count; ++i) {
        int k = key(i);
        if (k < 0 || k >= clans)
            k = -1;
        else
            ++start[static_cast<std::size_t>(k) + 1];
        keys[static_cast<std::size_t>(i)] = k;
    }
    for (int k = 0; k < clans; ++k)
        start[static_cast<std::size_t>(k) + 1] += start[static_cast<std::size_t>(k)];
    list.assign(static_cast<std::size_t>(start[static_cast<std::size_t>(clans)]), 0);
    static std::vector<int> next;
    next.assign(start.begin(), start.end() - 1);
    for (int i = 0; i < count; ++i) {
        const int k = keys[static_cast<std::size_t>(i)];
        if (k >= 0)
            list[static_cast<std::size_t>(next[static_cast<std::size_t>(k)]++)] = i;
    }
}

class CClanIndexScope {
public:
    explicit CClanIndexScope(int daimyou);
    ~CClanIndexScope();
    CClanIndexScope(const CClanIndexScope&) = delete;
    CClanIndexScope& operator=(const CClanIndexScope&) = delete;

    // The innermost live scope of the clan, or nullptr.
    static const CClanIndexScope* Find(int daimyou);

    int m_daimyou;
    std::vector<int> m_shiro;   // g_shiro[i].daimyou == m_daimyou
    std::vector<int> m_bushou;  // g_bushou[i].daimyou == m_daimyou
    // The generals of the clan's side: its own and those of the vassal clans
    // whose master it is (table order).
    std::vector<int> m_sideBushou;
    // Likewise the castles of the clan's side.
    std::vector<int> m_sideShiro;

private:
    CClanIndexScope* m_outer;
};

// Every clan's lists at once, for a run of clan steps of which none changes a
// castle's owner, a general's clan field or which clan is whose vassal (the
// armament, domestic, strategy and sortie steps). While it lives, a
// CClanIndexScope copies its lists from here instead of scanning the tables.
class CClanIndexSteps {
public:
    CClanIndexSteps();
    ~CClanIndexSteps();
    CClanIndexSteps(const CClanIndexSteps&) = delete;
    CClanIndexSteps& operator=(const CClanIndexSteps&) = delete;

    static const CClanIndexSteps* Live();
    // Tells runs apart (never 0, unique within the program): what a holder
    // caches for the run it may keep while Live() has the same serial.
    unsigned Serial() const { return m_serial; }
    // Fills the lists of one clan (in range) from the index.
    void Fill(CClanIndexScope& scope) const;

private:
    // Offsets per clan into one array each: castles by owner, generals by
    // clan, castles and generals of vassal clans by their master.
    std::vector<int> m_shiroStart, m_shiro;
    std::vector<int> m_bushouStart, m_bushou;
    std::vector<int> m_vassalShiroStart, m_vassalShiro;
    std::vector<int> m_vassalStart, m_vassal;
    CClanIndexSteps* m_outer;
    unsigned m_serial;
};
