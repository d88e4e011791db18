// Indices 0 .. count-1 of a table grouped by a key (0 .. keys-1, a negative
// key leaves the index out), each group in table order: for the month's
// battle steps that ask "which generals (or ships) are here" once per castle.
#pragma once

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
