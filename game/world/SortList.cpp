#include "SortList.h"

#include "GameMessage.h"
#include "Random.h"

#include <algorithm>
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

// A whole sort of a long list whose keys all differ has one result however it
// is sorted: sorts it so and returns true. False (nothing changed) when two
// keys are equal, as only the exchange sort itself gives the order of ties.
template <typename Before>
bool SortDistinctKeys(int* keys, int* values, int count, Before before)
{
    std::vector<std::pair<int, int>> pairs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pairs[static_cast<size_t>(i)] = {keys[i], values[i]};
    std::sort(pairs.begin(), pairs.end(),
              [&](const std::pair<int, int>& a, const std::pair<int, int>& b) { return before(a.first, b.first); });
    for (size_t i = 1; i < pairs.size(); ++i)
        if (pairs[i].first == pairs[i - 1].first)
            return false;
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
    if (n == count && count > kShortList && SortDistinctKeys(keys, values, count, before))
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
