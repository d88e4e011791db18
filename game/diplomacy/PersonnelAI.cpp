#include "PersonnelAI.h"

#include "GameUi.h"
#include "PersonnelServices.h"
#include "SortList.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"

void CPersonnelAI::RunDaimyou(int a)
{
    for (int i = 0; i < g_bushouCount; ++i) {
        CBushou& b = g_bushou[i];
        if (b.status != BUSHOU_PRISONER || b.daimyou != BUSHOU_HELD || b.holderDaimyou != a)
            continue;
        if (!IsRecruitablePrisoner(i) || !RecruitPrisoner(i))
            continue;
        if (!g_autoRunning) {
            CString text;
            text.Format("%sは%sの家臣になりました", b.name, g_daimyou[b.daimyou].name);
            GameUi().Notice(text);
        }
    }
    InviteGuests(a);
}

void CPersonnelAI::InviteGuests(int a)
{
    if (g_bushouCount == 0)
        return;
    // Guests come only from clans that follow the clan (a vassal's generals,
    // a follower's hostages): without a follower nothing below can be chosen,
    // and nothing below draws or writes before the choice.
    bool hasFollower = false;
    for (int e = 0; e < DAIMYOU_MAX && !hasFollower; ++e)
        hasFollower = g_daimyou[e].shuka == a &&
                      (g_daimyou[e].type == DAIMYOU_JUUZOKU || g_daimyou[e].type == DAIMYOU_SHINJUU);
    if (!hasFollower)
        return;
    int free = 0;
    for (int s = 0; s < g_shiroCount; ++s)
        if (GetTopDaimyou(g_shiro[s].daimyou) == a)
            free += SHIRO_BUSHOU_MAX - g_shiro[s].bushouCount;

    double sumBuyuu = 0, sumChibou = 0;
    int n = 0;
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        if (GetTopDaimyou(b.daimyou) != a)
            continue;
        sumBuyuu += b.buyuu;
        sumChibou += b.chibou;
        ++n;
    }
    const double avgBuyuu = n ? sumBuyuu / n : 0, avgChibou = n ? sumChibou / n : 0;
    auto able = [&](const CBushou& b) { return b.buyuu > avgBuyuu || b.chibou > avgChibou; };

    CSortList pairs(g_bushouCount);
    pairs.count = 0;
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        if (!able(b))
            continue;
        const int e = b.daimyou;
        if (e >= 0 && e != a && g_daimyou[e].type == DAIMYOU_SHINJUU && g_daimyou[e].shuka == a &&
            g_daimyou[e].toushu != i) {
            pairs.keys[pairs.count] = e;
            pairs.values[pairs.count++] = i;
            continue;
        }
        const int h = b.homeDaimyou;
        if (b.status == BUSHOU_HOSTAGE && b.daimyou == BUSHOU_HELD && b.holderDaimyou == a &&
            g_year - b.birthYear >= 15 && h >= 0 && h < DAIMYOU_MAX &&
            (g_daimyou[h].type == DAIMYOU_JUUZOKU || g_daimyou[h].type == DAIMYOU_SHINJUU) &&
            g_daimyou[h].shuka == a) {
            pairs.keys[pairs.count] = h;
            pairs.values[pairs.count++] = i;
        }
    }
    if (pairs.count == 0)
        return;
    pairs.SortTopLarge();
    for (int start = 0; start < pairs.count;) {
        int end = start;
        while (end < pairs.count && pairs.keys[end] == pairs.keys[start])
            ++end;
        // The ablest (武勇 + 2 x 智謀); a guest among the ablest keeps his
        // place, other ties go to the first in table order.
        int best = -1, bestValue = -1;
        bool guestOnTop = false;
        for (int i = start; i < end; ++i) {
            const CBushou& b = g_bushou[pairs.values[i]];
            const int v = b.buyuu + 2 * b.chibou;
            if (v > bestValue || (v == bestValue && pairs.values[i] < best)) {
                bestValue = v;
                best = pairs.values[i];
            }
        }
        for (int i = start; i < end; ++i) {
            const CBushou& b = g_bushou[pairs.values[i]];
            if (b.status == BUSHOU_GUEST && b.buyuu + 2 * b.chibou == bestValue)
                guestOnTop = true;
        }
        start = end;
        if (guestOnTop)
            continue;
        CBushou& g = g_bushou[best];
        if (g.status == BUSHOU_NORMAL) {
            if (g.daimyou == g_playerDaimyou && g_playerDaimyou >= 0) {
                CString text;
                text.Format(ReplaceWordBushou("当家の %s が %s に客将として招かれました"), g.name,
                            g_daimyou[a].name);
                GameUi().Notice(text);
            }
            MakeKyakushou(best);
        } else if (g.status == BUSHOU_HOSTAGE && free > 0) {
            g.daimyou = g.homeDaimyou;
            g.kibahei = g.ashigaruhei = g.teppou = 0;
            if (g.daimyou == g_playerDaimyou && g_playerDaimyou >= 0) {
                CString text;
                text.Format(ReplaceWordGenpuku("当家から人質に出していた %s が %s で元服し、客将に取立てられました"),
                            g.name, g_daimyou[a].name);
                GameUi().Notice(text);
            }
            MakeKyakushou(best);
            --free;
        }
    }
}
