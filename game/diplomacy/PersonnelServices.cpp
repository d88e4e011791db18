/*
 * Moves generals between service, captivity, release and removal, and breaks up corps, by writing
 * the global tables directly. Capture stores the old clan in homeDaimyou and the captor in
 * holderDaimyou; the willingness test, recruitment and release read these later, so capture comes
 * first. Recruitment and release set the new clan, then ask MoveBushouToShiro for a castle and
 * fall back when it fails.
 */
#include "PersonnelServices.h"

#include "Afx.h"
#include "DiplomacyUtil.h"
#include "GameUi.h"
#include "GeneralPlacement.h"
#include "SortList.h"
#include "World.h"
#include "WorldSums.h"

void CaptureBushou(int captor, int bushou)
{
    CBushou& b = g_bushou[bushou];
    const int home = b.daimyou;
    // The old clan is saved before the next line overwrites it.
    b.homeDaimyou = static_cast<short>(home);
    b.daimyou = BUSHOU_HELD;
    b.holderDaimyou = static_cast<short>(captor);
    b.status = BUSHOU_PRISONER;
    b.kibahei = b.ashigaruhei = b.teppou = 0;
    b.flags |= BUSHOU_FLAG_BATTLE;
    b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
    // A chuusei of 20 gives 51 on a roll of 0 and 60 on 32767; 40 gives at least 111, cut to 100.
    // A chuusei of 3 with a roll of 0 gives 0, so he can be recruited at once.
    int refusal = static_cast<int>((b.chuusei + MsRand() / 32767.0 * 3 - 3) * 3);
    refusal = refusal < 0 ? 0 : refusal > 100 ? 100 : refusal;
    b.refusal = static_cast<signed char>(refusal);
    if (home < 0 || home >= DAIMYOU_MAX)
        return;
    if (g_daimyou[home].toushu == bushou) {
        // 127 lies above the 100 a roll can reach, and marks the head of a clan.
        b.refusal = 127;
        g_daimyou[home].toushu = TOUSHU_NONE;
    }
    // The top clan is compared, so the player also hears of generals lost by clans under his own.
    if (g_playerDaimyou >= 0 && GetTopDaimyou(home) == g_playerDaimyou) {
        CString text;
        text.Format("%s が %s の捕虜になりました", b.name,
                    captor >= 0 && captor < DAIMYOU_MAX ? g_daimyou[captor].name : "");
        GameUi().Notice(text);
    }
}

bool IsRecruitablePrisoner(int bushou)
{
    const CBushou& b = g_bushou[bushou];
    return b.homeDaimyou < 0 || CountChokkatsuShiro(b.homeDaimyou) == 0 || b.refusal == 0;
}

bool RecruitPrisoner(int bushou)
{
    if (!IsRecruitablePrisoner(bushou))
        return false;
    CBushou& b = g_bushou[bushou];
    const int holder = b.holderDaimyou;
    if (holder < 0 || holder >= DAIMYOU_MAX)
        return false;
    // The clan is set before the move and put back if no castle takes him; his status is changed
    // only after success, so a failure leaves him a prisoner.
    b.daimyou = static_cast<short>(holder);
    int target = b.shiro;
    const int head = g_daimyou[holder].toushu;
    if (head >= 0 && head < g_bushouCount)
        target = g_bushou[head].shiro;
    if (!MoveBushouToShiro(bushou, target, false, false)) {
        b.daimyou = BUSHOU_HELD;
        return false;
    }
    b.gundan = -1;
    b.flags |= BUSHOU_FLAG_BATTLE;
    b.status = BUSHOU_NORMAL;
    if (b.homeDaimyou == g_playerDaimyou && g_playerDaimyou >= 0) {
        CString text;
        text.Format("%s が %s に登用されました", b.name, g_daimyou[holder].name);
        GameUi().Notice(text);
    }
    return true;
}

void ReleasePrisoner(int bushou, bool notifyHolder)
{
    CBushou& b = g_bushou[bushou];
    const int holder = b.holderDaimyou;
    const int home = b.homeDaimyou;
    b.daimyou = static_cast<short>(home);
    // A home outside the clan table skips the move and goes on to the ronin case, as a failed move
    // does.
    if (home >= 0 && home < DAIMYOU_MAX && MoveBushouToShiro(bushou, b.shiro, true, false)) {
        b.flags |= BUSHOU_FLAG_BATTLE;
        b.status = BUSHOU_NORMAL;
        if (g_autoRunning)
            return;
        CString text;
        if (home == g_playerDaimyou) {
            text.Format("%s が %s の捕虜から解放され、%s に帰還しました", b.name,
                        holder >= 0 && holder < DAIMYOU_MAX ? g_daimyou[holder].name : "",
                        b.shiro >= 0 ? g_shiroInit[b.shiro].name : "");
            GameUi().Notice(text);
        } else if (notifyHolder && holder == g_playerDaimyou && holder >= 0) {
            text.Format("%s を捕虜から解放し、%s に返還しました", b.name, g_daimyou[home].name);
            GameUi().Notice(text);
        }
        return;
    }
    // No castle of his side is left: a ronin who may turn to his clan's friends.
    CSortList list(DAIMYOU_MAX);
    list.count = 0;
    if (home >= 0 && home < DAIMYOU_MAX) {
        for (int c = 0; c < g_activeDaimyouCount; ++c) {
            if (c == home || g_daimyou[c].toushu == TOUSHU_EXTINCT || diplo::Code(c, home) < REL_FUSEN)
                continue;
            // The sum is the key and the clan number the value, so the sorted values are clan
            // numbers; three matches fill slots 0 to 2 below and leave -1 in the last two.
            list.keys[list.count] = SumChokkatsuKokudaka(c);
            list.values[list.count] = c;
            ++list.count;
        }
    }
    list.SortTopLarge();
    for (int i = 0; i < 5; ++i)
        b.roninCandidates[i] = static_cast<short>(i < list.count ? list.values[i] : -1);
    b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
    b.flags |= BUSHOU_FLAG_BATTLE;
    b.daimyou = BUSHOU_RONIN;
    b.status = BUSHOU_NORMAL;
}

void ExecuteBushou(int bushou)
{
    CBushou& b = g_bushou[bushou];
    // Status and holderDaimyou still read as a prisoner's, so loops over prisoners must test the
    // clan too.
    b.daimyou = BUSHOU_GONE;
    b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BESIEGING);
}

int PrisonerSwapValue(int count, const int* bushou)
{
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        const CBushou& b = g_bushou[bushou[i]];
        // The flat 30 makes numbers count: two generals with abilities summing to 100 each are
        // worth 260, one with 200 only 230.
        sum += b.chibou + b.buyuu + b.seiji + 30;
    }
    return sum;
}

bool IsPrisonerSwapAccepted(int giveCount, const int* give, int takeCount, const int* take)
{
    return PrisonerSwapValue(giveCount, give) < PrisonerSwapValue(takeCount, take);
}

void DissolveGundan(int gundan)
{
    if (gundan < 0 || gundan >= GUNDAN_MAX)
        return;
    CGundan& k = g_gundan[gundan];
    const int c = k.daimyou;
    // Without a valid clan nothing is paid out, but the generals still leave the corps and the
    // slot is freed.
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
    // With the clan at -1, a second call skips the payout and credits nothing twice.
    k.daimyou = -1;
}
