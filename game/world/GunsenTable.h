// The one table of war ships (軍船), g_gunsenTable: groups of ships of one clan
// at one castle, stationed in its port or blockading it from the sea. Here are
// the data, the queries the world formulas use and the operations the
// scenario reader, the new-game set-up and the saved game call; the warfare
// rules add their own operations.
#pragma once

#include "ZoBase.h"

class CArchive;

constexpr int GUNSEN_ENTRY_MAX = 5000;
constexpr WORD GUNSEN_FLAG_BLOCKADE = 0x0001;

struct GUNSEN_ENTRY {
    // The 10-byte stored form: five 16-bit values back to back.
    struct Image {
        static constexpr int Size = 10;
        static constexpr int Flags = 0;
        static constexpr int Daimyou = 2;
        static constexpr int Shiro = 4;
        static constexpr int Ships = 6;
        static constexpr int Destination = 8;
    };

    void WriteImage(BYTE* image) const;  // Image::Size bytes
    void ReadImage(const BYTE* image);

    WORD flags = 0;          // bit 0: blockading the castle from the sea
    short daimyou = -1;      // owner clan
    short shiro = -1;        // castle where the ships are
    short ships = 0;
    short destination = -1;  // castle ordered to, -1 none
};

class CGunsenTable {
public:
    CGunsenTable() = default;
    virtual ~CGunsenTable();

    // Adds ships to the clan's stationed entry at the castle (flags 0, any
    // destination) or appends one (destination none); nothing with a full table.
    void AddGunsen(int daimyou, int shiro, int ships);
    // Ships stationed at the castle (blockade bit clear), any clan.
    int CountAtShiro(int shiro) const;
    // Ships of the clan over all entries (any place, any state).
    int CountOfDaimyou(int daimyou) const;
    // Empties the entries at castles without a water route, then compacts.
    void RemoveAtLandlockedShiro();
    // Ships blockading the castle (blockade bit set), any clan.
    int CountBlockadeAt(int shiro) const;
    // Lifts up to `ships` blockading ships of the clan (-1 any) from the
    // castle in table order: they are stationed in `port` when its top clan
    // is theirs, else lost. A part of an entry moves as a new entry (lost
    // with a full table). The castle's blockader becomes -1 when no
    // blockading ships remain there.
    void WithdrawBlockade(int shiro, int daimyou, int port, int ships);
    // Stations all ships of the entry in the castle when its top clan is
    // theirs (flags 0, destination none), else they are lost.
    void RelocateEntry(int entry, int shiro);
    // Drops the entries without ships, keeping the order of the others.
    void CheckAndCompact();
    // Every entry's destination becomes none.
    void ClearDestinations();

    // The stored form: the entry count (32 bits), then count entries of
    // GUNSEN_ENTRY::Image::Size bytes. Load replaces the table only when the
    // whole table was read: a count outside 0..GUNSEN_ENTRY_MAX gives false
    // and a short file throws the archive's end-of-file exception, both with
    // the table unchanged.
    void Save(CArchive& ar) const;
    bool Load(CArchive& ar);

    GUNSEN_ENTRY m_entries[GUNSEN_ENTRY_MAX];
    int m_count = 0;

private:
    // Drops the entries without ships, keeping the order of the others.
    void Compact();
};

extern CGunsenTable g_gunsenTable;
