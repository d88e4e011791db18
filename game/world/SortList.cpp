#include "SortList.h"

#include "GameMessage.h"
#include "Random.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

CSortList::CSortList(int n)
{
    if (n >= 50000)
        ShowGameMessage("Debug Message : ソート数が50000以上です");
    if (n < 0) {
        ShowGameMessage("Debug Message : ソート数がマイナスです");
        n = 0;  // an empty list: nothing can be written into it
    }
    capacity = n;
    count = n;
    values = new int[static_cast<size_t>(n) + 1]();
    keys = new int[static_cast<size_t>(n) + 1]();
}

CSortList::~CSortList()
{
    delete[] values;
    delete[] keys;
}

namespace {

// Where the whole exchange sort leaves the pairs with one key, in order,
// without running it. Seen from that key every pair sorts before it, after it
// or ties with it, and a pass over place i moves the tied pairs by those
// classes alone, never by the keys within a class:
//  - a pair that sorts before in place i stays there;
//  - a tied pair in place i is carried to the first later pair that sorts
//    before (which ends in place i), or stays when there is none;
//  - a pair that sorts after in place i picks up the first later pair that
//    does not sort after; one that sorts before ends in place i, a tied one
//    is carried on as above; an after-pair takes the place it left.
// `cls` (kAfter, kTie, kBefore per place) and `ids` (the value of each tied
// pair by place) are worked on in place; the `tied` values go to `out` in the
// order the sort leaves them.
constexpr unsigned char kAfter = 0, kTie = 1, kBefore = 2;

void OrderOfTies(unsigned char* cls, int* ids, int count, int tied, int* out)
{
    int placed = 0;
    // Places i + 1 .. seen sort after: each pair picked up is replaced by an
    // after-pair, so the after-pairs gather behind place i and are not
    // scanned again.
    int seen = 0;
    for (int i = 0; placed < tied && i < count; ++i) {
        if (cls[i] == kBefore)
            continue;
        int from = i;  // the tied pair this pass carries
        if (cls[i] == kAfter) {
            int f = std::max(i, seen) + 1;  // a tied pair is still left after place i
            while (cls[f] == kAfter)
                ++f;
            seen = f;
            const unsigned char picked = cls[f];
            cls[f] = kAfter;
            if (picked == kBefore) {
                cls[i] = kBefore;
                continue;
            }
            from = f;
        }
        const void* g = std::memchr(cls + from + 1, kBefore, static_cast<size_t>(count - from - 1));
        if (g == nullptr) {
            cls[i] = kTie;
            out[placed++] = ids[from];
        } else {
            const int at = static_cast<int>(static_cast<const unsigned char*>(g) - cls);
            cls[at] = kTie;
            ids[at] = ids[from];
            cls[i] = kBefore;
        }
    }
}

// The whole sort of a long list: by key, then each run of equal keys in the
// exchange sort's own order. False (nothing changed) when there are so many
// runs of equal keys that the exchange sort itself is cheaper.
template <typename Before>
bool SortLongList(int* keys, int* values, int count, Before before)
{
    std::vector<std::pair<int, int>> pairs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pairs[static_cast<size_t>(i)] = {keys[i], values[i]};
    std::sort(pairs.begin(), pairs.end(),
              [&](const std::pair<int, int>& a, const std::pair<int, int>& b) { return before(a.first, b.first); });
    constexpr int kMostRuns = 64;
    int runs = 0;
    for (size_t i = 1; i < pairs.size(); ++i)
        if (pairs[i].first == pairs[i - 1].first && (i < 2 || pairs[i - 1].first != pairs[i - 2].first))
            ++runs;
    if (runs > kMostRuns)
        return false;
    std::vector<unsigned char> cls;
    std::vector<int> ids, order;
    for (size_t start = 0; start < pairs.size();) {
        size_t end = start + 1;
        while (end < pairs.size() && pairs[end].first == pairs[start].first)
            ++end;
        if (end - start > 1) {
            const int key = pairs[start].first;
            cls.resize(static_cast<size_t>(count));
            ids.resize(static_cast<size_t>(count));
            order.resize(end - start);
            for (int p = 0; p < count; ++p) {
                cls[static_cast<size_t>(p)] = before(keys[p], key) ? kBefore : before(key, keys[p]) ? kAfter : kTie;
                ids[static_cast<size_t>(p)] = values[p];
            }
            OrderOfTies(cls.data(), ids.data(), count, static_cast<int>(end - start), order.data());
            for (size_t k = start; k < end; ++k)
                pairs[k].second = order[k - start];
        }
        start = end;
    }
    for (int i = 0; i < count; ++i) {
        keys[i] = pairs[static_cast<size_t>(i)].first;
        values[i] = pairs[static_cast<size_t>(i)].second;
    }
    return true;
}

}  // namespace

template <typename Before>
void CSortList::ExchangeSort(int n, Before before)
{
    // Only the first n places are settled; n = count sorts the whole list.
    if (n < 0 || n > count)
        n = count;
    constexpr int kShortList = 64;
    if (n == count && count > kShortList && SortLongList(keys, values, count, before))
        return;
    const int last = n < count ? n : count - 1;
    for (int i = 0; i < last; ++i) {
        // The pair in place i is kept aside while the pass runs.
        int key = keys[i], value = values[i];
        for (int j = i + 1; j < count; ++j) {
            if (before(keys[j], key)) {
                std::swap(key, keys[j]);
                std::swap(value, values[j]);
            }
        }
        keys[i] = key;
        values[i] = value;
    }
}

void CSortList::SortTopSmall(int n)
{
    ExchangeSort(n, [](int a, int b) { return a < b; });
}

void CSortList::SortTopLarge(int n)
{
    ExchangeSort(n, [](int a, int b) { return a > b; });
}

void CSortList::SettleLarge(int i)
{
    for (int j = i + 1; j < count; ++j) {
        if (keys[j] > keys[i]) {
            std::swap(keys[i], keys[j]);
            std::swap(values[i], values[j]);
        }
    }
}

int CSortList::GetMin() const
{
    int best = 0;
    for (int i = 1; i < count; ++i) {
        if (keys[i] < keys[best])
            best = i;
    }
    return best;
}

void CSortList::DeleteData(int index)
{
    if (index < 0 || index >= count)
        return;
    for (int i = index; i < count - 1; ++i) {
        keys[i] = keys[i + 1];
        values[i] = values[i + 1];
    }
    --count;
}

void CSortList::Randomize()
{
    int j = 0;
    while (j < count) {
        int length = 1;
        while (j + length < count && keys[j + length] == keys[j])
            ++length;
        if (length > 1) {
            for (int k = 0; k < length; ++k) {
                const int r = j + k + static_cast<int>(MsRand() / 32768.0 * (length - k));
                std::swap(values[r], values[j + k]);
            }
        }
        j += length;
    }
}
