#include "world_fixture.h"

#include "DaimyouStats.h"
#include "GameMessage.h"
#include "RecruitIntention.h"

#include <cstring>

void ResetWorld()
{
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiro[i] = CShiro();
        g_shiroSnapshot[i] = CShiro();
        g_shiroInit[i] = SHIRO_INIT();
    }
    for (int i = 0; i < g_bushouCount; ++i)
        g_bushou[i] = CBushou();
    for (int i = 0; i < g_mitoujouCount; ++i)
        g_mitoujouBushou[i] = CBushou();
    for (int i = 0; i < g_daimyouInitCount; ++i)
        g_daimyou[i] = CDaimyou();
    for (CGundan& g : g_gundan)
        g = CGundan();
    for (int i = 0; i < TEPPOU_KOUNYUU_MAX; ++i)
        g_teppouKounyuu[i] = TEPPOU_KOUNYUU();
    for (int i = 0; i < KUNI_MAX; ++i)
        g_teppouSeisan[i] = TEPPOU_SEISAN();
    std::memset(g_daimyouStats, 0, sizeof g_daimyouStats);
    g_gunsenTable.m_count = 0;
    g_shiroCount = g_bushouCount = g_mitoujouCount = 0;
    g_daimyouInitCount = g_daimyouCount = g_activeDaimyouCount = 0;
    g_rengouCount = 0;
    g_year = 1560;
    g_kuniCount = 0;
    g_teppouKounyuuCount = 0;
    g_tradingPartnerCount = 0;
    g_heiUnit = 1;
    g_month = 1;
    g_playerDaimyou = -1;
    g_distanceLimit = 150;
    g_roadCost[0] = 20;
    g_roadCost[1] = 30;
    g_roadCost[2] = 50;
    g_roadCost[3] = 10;
    g_recruitIntention = nullptr;
    g_recruitIntentionCount = 0;
    SetGameMessageHandler(nullptr);
}

CDaimyou& AddDaimyou(int index, int type, int shuka)
{
    CDaimyou& d = g_daimyou[index];
    d = CDaimyou();
    d.type = static_cast<signed char>(type);
    d.shuka = shuka == -1 ? index : shuka;
    if (g_daimyouInitCount <= index)
        g_daimyouInitCount = g_daimyouCount = g_activeDaimyouCount = index + 1;
    return d;
}

int AddShiro(const ShiroSetup& setup)
{
    const int i = g_shiroCount++;
    CShiro& s = g_shiro[i];
    s = CShiro();
    s.daimyou = static_cast<short>(setup.daimyou);
    s.gundan = static_cast<short>(setup.gundan);
    s.kokudaka = setup.kokudaka;
    s.keizai = static_cast<short>(setup.keizai);
    s.kouzan = static_cast<short>(setup.kouzan);
    s.shubihei = static_cast<short>(setup.shubihei);
    s.minshuu = static_cast<short>(setup.minshuu);
    g_shiroInit[i] = SHIRO_INIT();
    g_shiroInit[i].kuni = static_cast<BYTE>(setup.kuni);
    if (g_kuniCount <= setup.kuni)
        g_kuniCount = setup.kuni + 1;
    g_shiroSnapshot[i] = s;
    return i;
}

int AddBushou(const BushouSetup& setup)
{
    const int i = g_bushouCount++;
    CBushou& b = g_bushou[i];
    b = CBushou();
    b.daimyou = static_cast<short>(setup.daimyou);
    b.gundan = static_cast<short>(setup.gundan);
    b.shiro = static_cast<short>(setup.shiro);
    b.kibahei = static_cast<short>(setup.kiba);
    b.ashigaruhei = static_cast<short>(setup.ashigaru);
    b.teppou = static_cast<short>(setup.teppou);
    b.flags = setup.flags;
    b.bushouNo = static_cast<short>(i);
    if (setup.shiro >= 0) {
        CShiro& s = g_shiro[setup.shiro];
        if (setup.flags & BUSHOU_FLAG_BESIEGING)
            s.houiBushouList[s.houiBushouCount++] = i;
        else
            s.bushouList[s.bushouCount++] = i;
    }
    return i;
}

void Join(int a, int b, int kind)
{
    for (int side = 0; side < 2; ++side) {
        SHIRO_INIT& init = g_shiroInit[side == 0 ? a : b];
        int r = 0;
        while (init.route[r] != -1)
            ++r;
        init.route[r] = static_cast<short>(side == 0 ? b : a);
        init.routeKind[r] = static_cast<BYTE>(kind);
    }
}
