// Indices 0 .. count-1 of a table grouped by a key (0 .. keys-1, a negative
// key leaves the index out), each group in table order: for the month's
// battle steps that ask "which generals (or ships) are here" once per castle.
#pragma once

#include <vector>

class CIndexGroups {
public:
    template <typename Key>
    void Make(int keys, int count, Key&& key)
    {
        m_start.assign(static_cast<size_t>(keys) + 1, 0);
        for (int i = 0; i < count; ++i) {
            const int k = key(i);
            if (k >= 0)
                ++m_start[static_cast<size_t>(k) + 1];
        }
        for (int k = 0; k < keys; ++k)
            m_start[static_cast<size_t>(k) + 1] += m_start[static_cast<size_t>(k)];
        m_list.assign(static_cast<size_t>(m_start[static_cast<size_t>(keys)]), 0);
        std::vector<int> next(m_start.begin(), m_start.end() - 1);
        for (int i = 0; i < count; ++i) {
            const int k = key(i);
            if (k >= 0)
                m_list[static_cast<size_t>(next[static_cast<size_t>(k)]++)] = i;
        }
    }

    // The group of key k: begin(k) .. end(k).
    const int* begin(int k) const { return m_list.data() + m_start[static_cast<size_t>(k)]; }
    const int* end(int k) const { return m_list.data() + m_start[static_cast<size_t>(k) + 1]; }

private:
    std::vector<int> m_start, m_list;
};
