/*
 * Puts the game's global tables and its shared map object into a known small state, then lets a
 * test add clans, castles and relation codes by writing straight into those globals. The reset
 * comes first, because castles are appended at the current count.
 */
#include "map_fixture.h"

#include "CtrlDulMap.h"
#include "DulMapFixture.h"
#include "MapShellState.h"
#include "WorldGenerator.h"

#include <cstdio>
#include <cstring>

void ResetMapWorld()
{
    ClearWorld();
    ResetScenarioSettings();
    ResetKuniViewCenters();
    g_viewDaimyou = -1;
    g_cloudKuni = false;
    g_cloudZenkoku = false;
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    map.DeleteAll();
    map.m_OldForm = false;
    map.m_Unit = 128;
    DulMapFixture::BuildSmallMap(map);
    g_kuniCount = 2;
    g_kuniArea[0] = KUNI_AREA{2, 4, 4, 16, 20};
    g_kuniArea[1] = KUNI_AREA{2, 16, 4, 28, 20};
    for (int i = 2; i < KUNI_MAX; ++i)
        g_kuniArea[i] = KUNI_AREA{};
    g_shiroTypes[0] = SHIRO_TYPE{};
    g_shiroTypeCount = 1;
    g_labelCount = 0;
    // The waypoint pool starts with one end entry (-1, -1), which the count includes.
    g_routePointCount = 1;
    g_routePoints[0] = ROUTE_POINT{-1, -1};
    g_routeRects.clear();
    g_mainMapRect = MAIN_MAP_RECT{};
    g_gunsenTable.m_count = 0;
}

int AddMapShiro(int x, int y, int kuni, int daimyou, int type)
{
    const int i = g_shiroCount++;
    g_shiro[i] = CShiro();
    // The owner goes into both the live castle and its scenario entry, so the two tables agree.
    g_shiro[i].daimyou = static_cast<short>(daimyou);
    g_shiroInit[i] = SHIRO_INIT();
    g_shiroInit[i].x = x;
    g_shiroInit[i].y = y;
    g_shiroInit[i].kuni = static_cast<BYTE>(kuni);
    g_shiroInit[i].daimyou = static_cast<short>(daimyou);
    g_shiroInit[i].shiroType = static_cast<short>(type);
    std::snprintf(g_shiroInit[i].name, sizeof g_shiroInit[i].name, "S%d", i);
    return i;
}

// Refills from slot 0 rather than appending, and clears relations toward all slots, so SetCode
// must come afterwards.
void AddMapClans(int count)
{
    for (int i = 0; i < count; ++i) {
        g_daimyou[i] = CDaimyou();
        std::snprintf(g_daimyou[i].name, sizeof g_daimyou[i].name, "C%d", i);
        for (int k = 0; k < DAIMYOU_MAX; ++k)
            g_daimyou[i].relation[k] = REL_NOTHING;
    }
    g_daimyouCount = g_daimyouInitCount = count;
}

void SetCode(int a, int b, int code)
{
    g_daimyou[a].relation[b] = static_cast<BYTE>(code);
}
