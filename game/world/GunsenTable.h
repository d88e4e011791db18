// The one table of war ships (軍船), g_gunsenTable: groups of ships of one clan
// at one castle. Only the data and the queries the world formulas use are
// here; the warfare rules add their operations.
#pragma once

#include "ZoBase.h"

constexpr int GUNSEN_ENTRY_MAX = 5000;
constexpr WORD GUNSEN_FLAG_BLOCKADE = 0x0001;

struct GUNSEN_ENTRY {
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

    // Ships of the clan over all entries (any place, any state).
    int CountOfDaimyou(int daimyou) const;

    GUNSEN_ENTRY m_entries[GUNSEN_ENTRY_MAX];
    int m_count = 0;
};

extern CGunsenTable g_gunsenTable;
