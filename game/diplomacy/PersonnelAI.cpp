#include "PersonnelAI.h"

#include "GameUi.h"
#include "PersonnelServices.h"
#include "SortList.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldFormulas.h"

#include <vector>

void CPersonnelAI::BeginSteps()
{
    m_prisoners.clear();
    for (int i = 0; i < g_bushouCount; ++i)
        if (g_bushou[i].status == BUSHOU_PRISONER)
            m_prisoners.push_back(i);
    m_prisonersIndexed = true;
}

void CPersonnelAI::EndSteps()
{
    m_prisonersIndexed = false;
    m_prisoners.clear();
}

void CPersonnelAI::RunDaimyou(int a)
{
    auto recruit = [&](int i) {
        CBushou& b = g_bushou[i];
        if (b.status != BUSHOU_PRISONER || b.daimyou != BUSHOU_HELD || b.holderDaimyou != a)
            return;
        if (!IsRecruitablePrisoner(i) || !RecruitPrisoner(i))
            return;
        if (!g_autoRunning) {
            CString text;
            text.Format("%sは%sの家臣になりました", b.name, g_daimyou[b.daimyou].name);
            GameUi().Notice(text);
        }
    };
    if (m_prisonersIndexed) {
        for (const int i : m_prisoners)
            recruit(i);
    } else {
        for (int i = 0; i < g_bushouCount; ++i)
            recruit(i);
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
    // The clans whose top clan is `a`: `a` itself and the vassals under it.
    bool mine[DAIMYOU_MAX];
    for (int e = 0; e < DAIMYOU_MAX; ++e)
        mine[e] = GetTopDaimyou(e) == a;
    auto isMine = [&](int e) { return e >= 0 && e < DAIMYOU_MAX && mine[e]; };

    int free = 0;
    for (int s = 0; s < g_shiroCount; ++s)
        if (isMine(g_shiro[s].daimyou))
            free += SHIRO_BUSHOU_MAX - g_shiro[s].bushouCount;

    // One pass sums the clan's generals and keeps, in table order, every
    // general the choice below can take (a vassal's man or a held hostage).
    double sumBuyuu = 0, sumChibou = 0;
    int n = 0;
    std::vector<int> candidates;
    for (int i = 0; i < g_bushouCount; ++i) {
        const CBushou& b = g_bushou[i];
        if (isMine(b.daimyou)) {
            sumBuyuu += b.buyuu;
            sumChibou += b.chibou;
            ++n;
            if (b.daimyou != a)
                candidates.push_back(i);
        } else if (b.status == BUSHOU_HOSTAGE && b.daimyou == BUSHOU_HELD && b.holderDaimyou == a) {
            candidates.push_back(i);
        }
    }
    const double avgBuyuu = n ? sumBuyuu / n : 0, avgChibou = n ? sumChibou / n : 0;
    auto able = [&](const CBushou& b) { return b.buyuu > avgBuyuu || b.chibou > avgChibou; };

    CSortList pairs(static_cast<int>(candidates.size()));
    pairs.count = 0;
    for (const int i : candidates) {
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
