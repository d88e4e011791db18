// Small look-ups the domestic rules share.
#pragma once

#include "World.h"

// The clan a general serves: his clan, or its master for a guest general of
// a vassal clan; -1 for generals without a clan.
inline int ServedDaimyou(const CBushou& b)
{
    const int d = b.daimyou;
    if (d < 0 || d >= g_daimyouCount)
        return -1;
    if (b.status == BUSHOU_GUEST && g_daimyou[d].type == DAIMYOU_SHINJUU) {
        const int master = g_daimyou[d].shuka;
        return master >= 0 && master < g_daimyouCount ? master : -1;
    }
    return d;
}

// The generals without a corps stationed in the castles of the province that
// are not besieged and that `serves` accepts, castle by castle in table
// order, each castle's list in order.
template <class Serves, class F>
void ForEachProvinceBushou(int kuni, Serves&& serves, F&& f)
{
    for (int i = 0; i < g_shiroCount; ++i) {
        const CShiro& s = g_shiro[i];
        if (g_shiroInit[i].kuni != kuni || s.houiBushouCount > 0)
            continue;
        for (int k = 0; k < s.bushouCount && k < SHIRO_BUSHOU_MAX; ++k) {
            const int b = s.bushouList[k];
            if (b >= 0 && b < g_bushouCount && g_bushou[b].gundan == -1 && serves(g_bushou[b]))
                f(b);
        }
    }
}
