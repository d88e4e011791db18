// The list the personnel steps keep a general in, shared by the walks over
// the generals that find it for them.
#pragma once

#include "World.h"

// His clan's (0 .. DAIMYOU_MAX-1), a held general's holder's
// (DAIMYOU_MAX + holder), or none (-1).
inline int PersonnelListOf(const CBushou& b)
{
    if (b.daimyou >= 0 && b.daimyou < DAIMYOU_MAX)
        return b.daimyou;
    if (b.daimyou == BUSHOU_HELD && b.holderDaimyou >= 0 && b.holderDaimyou < DAIMYOU_MAX)
        return DAIMYOU_MAX + b.holderDaimyou;
    return -1;
}
