// The walk that takes generals to the general table's end in one pass over
// the table, for a caller that looks at every general who stays as his
// record reaches its new place (the consistency pass can list him there
// without a walk of its own).
#pragma once

#include "BushouLifecycle.h"
#include "World.h"

#include <vector>

namespace table_end {

// The movers' records and old indexes wait here, kept from walk to walk:
// their room is made once.
std::vector<CBushou>& MovingRecords();
std::vector<int>& Movers();

// The generals `take` picks (take(i, record), in table order; it may change
// the record) go to the table's end, the others keeping their order:
// newIndex[i] becomes general i's new index. stays(i, k, record) is called
// for every general who stays, in table order, once his record went from
// index i to index k (only the records below k are in their places then;
// `record` is his record as it was read, the same as at k). Movers() holds
// the movers' old indexes afterwards, in table order. The number of movers, 0 when
// nothing moved (nobody picked, or only the last general).
template <typename Take, typename Stays>
int MoveToTableEnd(Take take, Stays stays, std::vector<int>& newIndex)
{
    const int count = g_bushouCount;
    newIndex.resize(static_cast<size_t>(count > 0 ? count : 0));
    std::vector<CBushou>& moving = MovingRecords();
    std::vector<int>& movers = Movers();
    moving.clear();
    movers.clear();
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        CBushou& b = g_bushou[i];
        if (take(i, b)) {
            movers.push_back(i);
            moving.push_back(b);
            continue;
        }
        newIndex[static_cast<size_t>(i)] = kept;
        if (kept != i)
            g_bushou[kept] = b;
        stays(i, kept, static_cast<const CBushou&>(b));
        ++kept;
    }
    const int n = static_cast<int>(movers.size());
    for (int k = 0; k < n; ++k) {
        newIndex[static_cast<size_t>(movers[static_cast<size_t>(k)])] = kept + k;
        g_bushou[kept + k] = moving[static_cast<size_t>(k)];
    }
    // Only one marked general, already the last: he stays, nothing moves.
    return n == 0 || (n == 1 && movers[0] == count - 1) ? 0 : n;
}

}  // namespace table_end

template <typename Stays>
void CBushouRenumbering::MoveFlagged(unsigned short flag, Stays stays)
{
    m_count = g_bushouCount;
    m_movers = table_end::MoveToTableEnd(
        [flag](int, CBushou& b) {
            if (!(b.flags & flag))
                return false;
            b.flags = static_cast<WORD>(b.flags & ~flag);
            return true;
        },
        stays, m_newIndex);
    m_first = m_movers == 0 ? m_count : table_end::Movers().front();
}
