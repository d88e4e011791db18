/*
 * Applies the holder's two choices for a hostage directly to the general and reserve tables. The
 * refusal functions only report and the action functions do not call them, so callers ask first.
 */
#include "Hostages.h"

#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"

int FindKyakushou(int daimyou)
{
    for (int i = 0; i < g_bushouCount; ++i)
        if (g_bushou[i].daimyou == daimyou && g_bushou[i].status == BUSHOU_GUEST)
            return i;
    return -1;
}

CString HostageRaiseRefusal(int bushou)
{
    const CBushou& g = g_bushou[bushou];
    const int f = g.homeDaimyou;
    // Only a living clan outside the player's rule blocks raising; hostages of extinct clans, or
    // with a negative home clan, face just the age test.
    if (f >= 0 && f < DAIMYOU_MAX && g_daimyou[f].toushu != TOUSHU_EXTINCT &&
        GetTopDaimyou(f) != g_playerDaimyou)
        return ReplaceWordGenpuku(ReplaceWordDaimyouke("臣従大名家以外の人質を元服させることはできません"));
    // Born in 1560, he is refused in 1574 (14) and allowed in 1575 (15).
    if (g_year - g.birthYear <= 14)
        return ReplaceWordGenpuku("15歳未満は元服できません");
    return CString();
}

void RaiseHostage(int bushou)
{
    CBushou& g = g_bushou[bushou];
    // He joins his home clan before MakeKyakushou runs on his index.
    g.daimyou = g.homeDaimyou;
    g.kibahei = g.ashigaruhei = g.teppou = 0;
    MakeKyakushou(bushou);
}

CString HostageReturnRefusal(int bushou)
{
    const int a = g_bushou[bushou].homeDaimyou;
    if (a < 0 || a >= DAIMYOU_MAX || g_daimyou[a].toushu == TOUSHU_EXTINCT)
        return ReplaceWordBushou(ReplaceWordDaimyouke("滅亡した大名家の武将なので返還できません"));
    return CString();
}

void ReturnHostage(int bushou)
{
    CBushou& g = g_bushou[bushou];
    if (g_mitoujouCount < BUSHOU_MAX) {
        CBushou& r = g_mitoujouBushou[g_mitoujouCount++];
        // Copied before the original is marked gone, so the reserve entry gets a valid clan.
        r = g;
        r.daimyou = g.homeDaimyou;
    }
    // The record keeps its slot, so other generals' indices stay valid for now.
    g.daimyou = BUSHOU_GONE;
}
