// Each owner's castles and koku, summed in a walk over the castles that a
// step makes anyway and handed to a later step that would walk them again.
#pragma once

#include "World.h"

#include <cstddef>
#include <vector>

struct SHIRO_OWNER_SUMS {
    // By owner (0 .. DAIMYOU_MAX-1); whole numbers, wrapping as sums of the
    // castles one by one would.
    std::vector<unsigned> castles, koku;

    void Clear()
    {
        castles.assign(DAIMYOU_MAX, 0);
        koku.assign(DAIMYOU_MAX, 0);
    }
    // Cleared (and added to) since made or taken.
    bool Made() const { return castles.size() == DAIMYOU_MAX && koku.size() == DAIMYOU_MAX; }
    void Add(const CShiro& s)
    {
        const int o = s.daimyou;
        if (o < 0 || o >= DAIMYOU_MAX)
            return;
        ++castles[static_cast<std::size_t>(o)];
        koku[static_cast<std::size_t>(o)] += static_cast<unsigned>(s.kokudaka);
    }
};
