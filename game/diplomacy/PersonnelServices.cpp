#include "PersonnelServices.h"

#include "GeneralPlacement.h"
#include "World.h"

void ReleasePrisoner(int bushou, bool /*notifyHolder*/)
{
    CBushou& b = g_bushou[bushou];
    b.daimyou = b.homeDaimyou;
    if (MoveBushouToShiro(bushou, b.shiro, true, false)) {
        b.flags |= BUSHOU_FLAG_BATTLE;
        b.status = BUSHOU_NORMAL;
        return;
    }
    for (short& c : b.roninCandidates)
        c = -1;
    b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
    b.flags |= BUSHOU_FLAG_BATTLE;
    b.daimyou = BUSHOU_RONIN;
    b.status = BUSHOU_NORMAL;
}

void DissolveGundan(int gundan)
{
    if (gundan < 0 || gundan >= GUNDAN_MAX)
        return;
    CGundan& k = g_gundan[gundan];
    const int c = k.daimyou;
    if (c >= 0 && c < DAIMYOU_MAX) {
        g_daimyou[c].shikin += k.shikin;
        g_daimyou[c].teppou += k.teppou;
        for (int i = 0; i < g_shiroCount; ++i) {
            CShiro& s = g_shiro[i];
            if (s.daimyou == c && s.gundan == gundan) {
                s.gundan = -1;
                s.shireikan = static_cast<short>(g_daimyou[c].toushu);
            }
        }
    }
    for (int i = 0; i < g_bushouCount; ++i) {
        CBushou& b = g_bushou[i];
        if (b.daimyou != BUSHOU_GONE && b.gundan == gundan)
            b.gundan = -1;
    }
    k.gundanchou = -1;
    k.daimyou = -1;
}
