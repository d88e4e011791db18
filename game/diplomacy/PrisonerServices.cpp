/*
 * Turns a general into a prisoner, judges whether he can be won over, and moves a willing one into
 * his holder's service. The three steps share the general's entry in g_bushou: capture writes the
 * home clan, holder and refusal that the other two read.
 */
#include "PrisonerServices.h"

#include "GameUi.h"
#include "GeneralPlacement.h"
#include "Random.h"
#include "World.h"
#include "WorldSums.h"

#include <cstdio>

void CaptureBushou(int captor, int bushou)
{
    CBushou& b = g_bushou[bushou];
    const int home = b.daimyou;
    b.homeDaimyou = static_cast<short>(home);
    b.daimyou = BUSHOU_HELD;
    b.holderDaimyou = static_cast<short>(captor);
    b.status = BUSHOU_PRISONER;
    b.kibahei = b.ashigaruhei = b.teppou = 0;
    b.flags = static_cast<WORD>((b.flags | BUSHOU_FLAG_BATTLE) & ~BUSHOU_FLAG_BESIEGING);
    // A chuusei of 10 gives 21 on a roll of 0 and 30 on 32767; the result is cut to 0 to 100
    // before it goes into a signed char.
    int refusal = static_cast<int>((b.chuusei + MsRand() / 32767.0 * 3 - 3) * 3);
    refusal = refusal < 0 ? 0 : (refusal > 100 ? 100 : refusal);
    b.refusal = static_cast<signed char>(refusal);
    // The range test comes first because a general without a clan has no entry in g_daimyou to
    // read.
    if (home >= 0 && home < DAIMYOU_MAX && g_daimyou[home].toushu == bushou) {
        b.refusal = 127;
        g_daimyou[home].toushu = TOUSHU_NONE;
    }
    if (g_playerDaimyou >= 0 && GetTopDaimyou(home) == g_playerDaimyou) {
        char text[128];
        std::snprintf(text, sizeof text, "%s が %s の捕虜になりました", b.name, DaimyouName(captor));
        GameUi().Notice(text);
    }
}

bool IsRecruitablePrisoner(int bushou)
{
    const CBushou& b = g_bushou[bushou];
    return CountChokkatsuShiro(b.homeDaimyou) == 0 || b.refusal == 0;
}

bool RecruitPrisoner(int bushou)
{
    if (!IsRecruitablePrisoner(bushou))
        return false;
    CBushou& b = g_bushou[bushou];
    const int holder = b.holderDaimyou;
    b.daimyou = static_cast<short>(holder);
    int target = b.shiro;
    // He goes to the castle of the holder's head; without a head, the target stays the castle he
    // is recorded in.
    if (holder >= 0 && holder < DAIMYOU_MAX && g_daimyou[holder].toushu >= 0)
        target = g_bushou[g_daimyou[holder].toushu].shiro;
    if (!MoveBushouToShiro(bushou, target, false, false)) {
        // Undoes the clan set before the move, so that he counts as held again.
        b.daimyou = BUSHOU_HELD;
        return false;
    }
    b.gundan = -1;
    b.flags |= BUSHOU_FLAG_BATTLE;
    b.status = BUSHOU_NORMAL;
    if (g_playerDaimyou >= 0 && b.homeDaimyou == g_playerDaimyou) {
        char text[128];
        std::snprintf(text, sizeof text, "%s が %s に登用されました", b.name, DaimyouName(holder));
        GameUi().Notice(text);
    }
    return true;
}
