// Indices 0 .. count-1 of a table grouped by a key (0 .. keys-1, a negative
// key leaves the index out), each group in table order: for the month's
// battle steps that ask "which generals (or ships) are here" once per castle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The indices a step walks: the listed ones (in table order), or with no
// list every index 0 .. count-1.
class CIndexWalk {
public:
    CIndexWalk(const std::vector<int>* list, int count)
        : m_list(list ? list->data() : nullptr), m_count(list ? static_cast<int>(list->size()) : count)
    {
    }
    int size() const { return m_count; }
    int operator[](int k) const { return m_list ? m_list[k] : k; }

private:
    const int* m_list;
    int m_count;
};

class CIndexGroups {
public:
    template <typename Key>
    void Make(int keys, int count, Key&& key)
    {
        Make(keys, CIndexWalk(nullptr, count), key);
    }
    // The same over the walked indices only (the others have no key).
    template <typename Key>
    void Make(int keys, const CIndexWalk& walk, Key&& key)
    {
        m_start.assign(static_cast<size_t>(keys) + 1, 0);
        std::vector<int> keyed(static_cast<size_t>(walk.size()));
        for (int w = 0; w < walk.size(); ++w) {
            const int k = key(walk[w]);
            keyed[static_cast<size_t>(w)] = k;
            if (k >= 0)
                ++m_start[static_cast<size_t>(k) + 1];
        }
        for (int k = 0; k < keys; ++k)
            m_start[static_cast<size_t>(k) + 1] += m_start[static_cast<size_t>(k)];
        m_list.assign(static_cast<size_t>(m_start[static_cast<size_t>(keys)]), 0);
        std::vector<int> next(m_start.begin(), m_start.end() - 1);
        for (int w = 0; w < walk.size(); ++w) {
            const int k = keyed[static_cast<size_t>(w)];
            if (k >= 0)
                m_list[static_cast<size_t>(next[static_cast<size_t>(k)]++)] = walk[w];
        }
    }

    // The group of key k: begin(k) .. end(k).
    const int* begin(int k) const { return m_list.data() + m_start[static_cast<size_t>(k)]; }
    const int* end(int k) const { return m_list.data() + m_start[static_cast<size_t>(k) + 1]; }

private:
    std::vector<int> m_start, m_list;
};

// N slots of T for each castle, kept from month to month: the room is made
// once, and Begin empties again only the slots of the castles marked used.
template <typename T, int N>
class CCastleSlots {
public:
    // Every slot of castles 0 .. castles-1 empty; no castle marked.
    void Begin(int castles, const T& empty)
    {
        const size_t room = static_cast<size_t>(castles) * N;
        if (m_slots.size() != room) {
            m_slots.assign(room, empty);
        } else {
            for (int c : m_used)
                std::fill_n(&m_slots[static_cast<size_t>(c) * N], N, empty);
        }
        m_used.clear();
    }
    T* At(int c) { return &m_slots[static_cast<size_t>(c) * N]; }
    // The castle's slots are to be written: the next Begin empties them.
    void Use(int c) { m_used.push_back(c); }
    // The castles marked, in castle order, each once: sorted through a bit a
    // castle, without comparing them.
    const std::vector<int>& UsedInOrder()
    {
        m_marks.assign(m_slots.size() / N / 64 + 1, 0);
        for (int c : m_used)
            m_marks[static_cast<size_t>(c) >> 6] |= 1ULL << (c & 63);
        m_used.clear();
        for (size_t w = 0; w < m_marks.size(); ++w) {
            for (unsigned long long bits = m_marks[w]; bits != 0; bits &= bits - 1)
                m_used.push_back(static_cast<int>(w * 64) + __builtin_ctzll(bits));
        }
        return m_used;
    }

private:
    std::vector<T> m_slots;
    std::vector<int> m_used;
    std::vector<unsigned long long> m_marks;
};
