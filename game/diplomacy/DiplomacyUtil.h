// Small look-ups shared by the envoy rules and the computer players.
#pragma once

#include "Random.h"
#include "World.h"

namespace diplo {

// x's relation code / months of enforced hostility toward y.
inline int Code(int x, int y) { return RelationCode(g_daimyou[x].relation[y]); }
inline int Hold(int x, int y) { return RelationHold(g_daimyou[x].relation[y]); }
inline int People(int d) { return g_daimyou[d].code & DAIMYOU_CODE_PEOPLE_MASK; }
// A fresh uniform draw 0..1 (MsRand / 32767).
inline double Draw() { return MsRand() / 32767.0; }
// The top clan of a castle's owner (-1 for a castle without one).
inline int TopOfShiro(int shiro) { return GetTopDaimyou(g_shiro[shiro].daimyou); }
// Calls f(neighbour) for every castle on the route list of `shiro`.
template <typename F>
void ForEachRoute(int shiro, F&& f)
{
    const SHIRO_INIT& init = g_shiroInit[shiro];
    for (int i = 0; i < SHIRO_ROUTE_MAX; ++i) {
        const int t = init.route[i];
        if (t < 0)
            break;
        if (t < g_shiroCount)
            f(t, static_cast<int>(init.routeKind[i]));
    }
}

}  // namespace diplo
