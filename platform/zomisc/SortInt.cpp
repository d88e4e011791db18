#include "SortInt.h"

#include "Random.h"

#include <algorithm>

CSortInt::CSortInt(int capacity)
{
    if (capacity > 0)
        m_Data.reserve(static_cast<size_t>(capacity));
}

CSortInt::~CSortInt() = default;

// A full stable sort: the first n pairs are then the wanted ones, and equal
// keys keep their order of addition in every build.
void CSortInt::SortTopLarge(int)
{
    std::stable_sort(m_Data.begin(), m_Data.end(),
                     [](const Pair& a, const Pair& b) { return a.sort > b.sort; });
}

void CSortInt::SortTopSmall(int)
{
    std::stable_sort(m_Data.begin(), m_Data.end(),
                     [](const Pair& a, const Pair& b) { return a.sort < b.sort; });
}

void CSortInt::Randomize()
{
    const size_t n = m_Data.size();
    for (size_t begin = 0; begin < n;) {
        size_t end = begin + 1;
        while (end < n && m_Data[end].sort == m_Data[begin].sort)
            ++end;
        for (size_t i = end - begin - 1; i > 0; --i) {
            const size_t j = static_cast<size_t>(MsRand()) % (i + 1);
            std::swap(m_Data[begin + i], m_Data[begin + j]);
        }
        begin = end;
    }
}

int CSortInt::GetMax() const
{
    int best = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (best < 0 || m_Data[i].sort > m_Data[best].sort)
            best = i;
    return best;
}

int CSortInt::GetMin() const
{
    int best = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (best < 0 || m_Data[i].sort < m_Data[best].sort)
            best = i;
    return best;
}

void CSortInt::DeleteData(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    AddToSum(-static_cast<long long>(m_Data[index].sort));
    m_Data.erase(m_Data.begin() + index);
}
