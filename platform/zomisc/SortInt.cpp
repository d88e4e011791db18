/*
 * Keeps a growable array of key and item pairs, owned through m_pData and ordered on request.
 * Randomize belongs after a sort, since it shuffles only neighbours with equal keys. Sorting and
 * shuffling move whole pairs and leave m_SortSum alone, while deletion adjusts it. A copy gets its
 * own array of the same capacity.
 */
#include "SortInt.h"

#include "Random.h"

#include <algorithm>
#include <climits>
#include <cstddef>

CSortInt::CSortInt(int capacity) : m_Capacity(capacity > 0 ? capacity : 1)
{
    m_pData = new Pair[static_cast<size_t>(m_Capacity)]();
}

CSortInt::CSortInt(const CSortInt& other) : m_Capacity(other.m_Capacity)
{
    m_pData = new Pair[static_cast<size_t>(m_Capacity)]();
    std::copy(other.m_pData, other.m_pData + other.m_Count, m_pData);
    m_Count = other.m_Count;
    m_SortSum = other.m_SortSum;
}

CSortInt& CSortInt::operator=(const CSortInt& other)
{
    if (this != &other) {
        // The new array is allocated before the old one is released, so a throwing new leaves this
        // object unchanged.
        Pair* data = new Pair[static_cast<size_t>(other.m_Capacity)]();
        std::copy(other.m_pData, other.m_pData + other.m_Count, data);
        delete[] m_pData;
        m_pData = data;
        m_Capacity = other.m_Capacity;
        m_Count = other.m_Count;
        m_SortSum = other.m_SortSum;
    }
    return *this;
}

CSortInt::~CSortInt()
{
    delete[] m_pData;
}

void CSortInt::Grow()
{
    // Doubling is capped at INT_MAX, since m_Capacity * 2 would overflow above half of it.
    const int capacity = m_Capacity > INT_MAX / 2 ? INT_MAX : m_Capacity * 2;
    Pair* data = new Pair[static_cast<size_t>(capacity)]();
    std::copy(m_pData, m_pData + m_Count, data);
    delete[] m_pData;
    m_pData = data;
    m_Capacity = capacity;
}

// A full stable sort: the first n pairs are then the wanted ones, and equal
// keys keep their order of addition in every build.
void CSortInt::SortTopLarge(int)
{
    if (m_Count < 2)
        return;
    std::stable_sort(m_pData, m_pData + m_Count,
                     [](const Pair& a, const Pair& b) { return a.sort > b.sort; });
}

void CSortInt::SortTopSmall(int)
{
    if (m_Count < 2)
        return;
    std::stable_sort(m_pData, m_pData + m_Count,
                     [](const Pair& a, const Pair& b) { return a.sort < b.sort; });
}

void CSortInt::Randomize()
{
    const size_t n = m_Count > 0 ? static_cast<size_t>(m_Count) : 0;
    for (size_t begin = 0; begin < n;) {
        size_t end = begin + 1;
        // With keys 9, 9, 5 the first run is indexes 0 to 1 and takes one draw; the lone 5 takes
        // none.
        while (end < n && m_pData[end].sort == m_pData[begin].sort)
            ++end;
        for (size_t i = end - begin - 1; i > 0; --i) {
            const size_t j = static_cast<size_t>(MsRand()) % (i + 1);
            std::swap(m_pData[begin + i], m_pData[begin + j]);
        }
        begin = end;
    }
}

int CSortInt::GetMax() const
{
    // -1 also marks that nothing has been picked yet; the strict comparison below keeps the first
    // of several equal keys.
    int best = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (best < 0 || m_pData[i].sort > m_pData[best].sort)
            best = i;
    return best;
}

int CSortInt::GetMin() const
{
    int best = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (best < 0 || m_pData[i].sort < m_pData[best].sort)
            best = i;
    return best;
}

void CSortInt::DeleteData(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    // The key is subtracted before the copy overwrites it, and widened so that negating INT_MIN is
    // defined.
    AddToSum(-static_cast<long long>(m_pData[index].sort));
    std::copy(m_pData + index + 1, m_pData + m_Count, m_pData + index);
    --m_Count;
}
