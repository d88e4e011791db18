#include "SortList.h"

#include "GameMessage.h"
#include "Random.h"

#include <utility>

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

template <typename Before>
void CSortList::ExchangeSort(int n, Before before)
{
    // Only the first n places are settled; n = count sorts the whole list.
    if (n < 0 || n > count)
        n = count;
    const int last = n < count ? n : count - 1;
    for (int i = 0; i < last; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (before(keys[j], keys[i])) {
                std::swap(keys[i], keys[j]);
                std::swap(values[i], values[j]);
            }
        }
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
