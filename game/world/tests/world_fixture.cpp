/*
 * Builds small worlds directly in the global game tables. ResetWorld empties them; then AddDaimyou
 * fills a clan slot by index, while AddShiro and AddBushou append and return the new index. A
 * castle has to be added before its generals, because AddBushou also enters each general in the
 * list of his castle.
 */
#include "world_fixture.h"

#include "DaimyouStats.h"
#include "GameMessage.h"
#include "RecruitIntention.h"
#include "RouteCost.h"
#include "ScenarioTables.h"

#include <cstring>

void ResetWorld()
{
    // A generated world leaves its generals' fixed records and its clans'
    // order behind.
    for (int i = 0; i < BUSHOU_INIT_MAX; ++i)
        g_bushouInit[i] = BUSHOU_INIT();
    g_bushouInitCount = 0;
    ClearWorldTables();
    std::memset(g_daimyouOrder, 0, sizeof g_daimyouOrder);
    std::memset(g_daimyouStats, 0, sizeof g_daimyouStats);
    g_year = 1560;  // the tests' year
    g_recruitIntention = nullptr;
    g_recruitIntentionCount = 0;
    SetGameMessageHandler(nullptr);
}

CDaimyou& AddDaimyou(int index, int type, int shuka)
{
    CDaimyou& d = g_daimyou[index];
    d = CDaimyou();
    d.type = static_cast<signed char>(type);
    // Without a given shuka the clan gets its own index there.
    d.shuka = shuka == -1 ? index : shuka;
    // The counts only grow: slot 3 in an empty world sets all three to 4, and filling slot 1 later
    // leaves them so.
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
    // The snapshot is taken now, so what a test changes in g_shiro afterwards does not reach it.
    g_shiroSnapshot[i] = s;
    return i;
}

int AddBushou(const BushouSetup& setup)
{
    // Both capacity checks come before the count goes up, so a refused general leaves the tables
    // unchanged. ADD_FAILURE does not stop the test, hence the -1 for the caller.
    if (g_bushouCount >= BUSHOU_MAX) {
        ADD_FAILURE() << "AddBushou: the general table is full (" << BUSHOU_MAX << ")";
        return -1;
    }
    if (setup.shiro >= 0) {
        const CShiro& s = g_shiro[setup.shiro];
        const bool besieging = (setup.flags & BUSHOU_FLAG_BESIEGING) != 0;
        if ((besieging ? s.houiBushouCount : s.bushouCount) >= SHIRO_BUSHOU_MAX) {
            ADD_FAILURE() << "AddBushou: castle " << setup.shiro << " already lists " << SHIRO_BUSHOU_MAX
                          << (besieging ? " besiegers" : " stationed generals")
                          << "; add further generals without listing them";
            return -1;
        }
    }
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
        // Besiegers and stationed generals have separate lists, each with its own count, and the
        // check above looked at the same one. With a negative castle he enters neither.
        if (setup.flags & BUSHOU_FLAG_BESIEGING)
            s.houiBushouList[s.houiBushouCount++] = i;
        else
            s.bushouList[s.bushouCount++] = i;
    }
    return i;
}

void Join(int a, int b, int kind)
{
    JoinShiro(a, b, kind);
}
