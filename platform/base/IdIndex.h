// CIdIndex: the numbers of a table's rows by their ID texts, for readers that
// look IDs up by the thousand. A look-up hashes the given bytes and compares
// them with the stored key in place: it never builds a string. Keys are kept
// in the index's own storage, so the texts it was given may change or go.
// Equal means equal bytes (case matters).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class CIdIndex {
public:
    // The number stored with id, or -1 when id is not in the index.
    int Find(std::string_view id) const
    {
        if (m_slots.empty())
            return -1;
        const std::uint32_t hash = Hash(id);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.no < 0)
                return -1;
            if (s.hash == hash && s.length == id.size() &&
                std::memcmp(m_keys.data() + s.offset, id.data(), id.size()) == 0)
                return s.no;
        }
    }

    // Stores id with no (0 or more). An id already there keeps its first
    // number: false, and nothing changes (so also for a negative no).
    bool Insert(std::string_view id, int no)
    {
        if (no < 0)
            return false;
        if ((m_count + 1) * 2 > m_slots.size())
            Rehash(m_slots.empty() ? 64 : m_slots.size() * 2);
        const std::uint32_t hash = Hash(id);
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        for (; m_slots[i].no >= 0; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.hash == hash && s.length == id.size() &&
                std::memcmp(m_keys.data() + s.offset, id.data(), id.size()) == 0)
                return false;
        }
        m_slots[i] = Slot{hash, no, static_cast<std::uint32_t>(m_keys.size()),
                          static_cast<std::uint32_t>(id.size())};
        m_keys.append(id.data(), id.size());
        ++m_count;
        return true;
    }

    // Makes room for count keys in all, so that filling up to there moves
    // no slot.
    void Reserve(size_t count)
    {
        size_t size = m_slots.empty() ? 64 : m_slots.size();
        while (count * 2 > size)
            size *= 2;
        if (size > m_slots.size())
            Rehash(size);
    }

    // Empties the index; its room stays for the next fill.
    void Clear()
    {
        if (m_count)
            m_slots.assign(m_slots.size(), Slot{});
        m_keys.clear();
        m_count = 0;
    }

    size_t Size() const { return m_count; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        int no = -1;                // -1: the slot is free
        std::uint32_t offset = 0;   // of the key's bytes in m_keys
        std::uint32_t length = 0;
    };

    // FNV-1a over the bytes.
    static std::uint32_t Hash(std::string_view id)
    {
        std::uint32_t h = 2166136261u;
        for (const char c : id) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return h;
    }

    // Room for twice as many keys as are stored at most: a look-up's walk
    // over taken slots stays short.
    void Rehash(size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(m_slots);
        const size_t mask = size - 1;
        for (const Slot& s : old) {
            if (s.no < 0)
                continue;
            size_t i = s.hash & mask;
            while (m_slots[i].no >= 0)
                i = (i + 1) & mask;
            m_slots[i] = s;
        }
    }

    std::vector<Slot> m_slots;   // a power of two in size, at most half taken
    std::string m_keys;          // every key's bytes, one after another
    size_t m_count = 0;
};
