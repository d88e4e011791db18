/*
 * Fills the global scenario tables with a reproducible world in one pass, each step building on
 * the ones before it. The old world is cleared and the generator seeded, then come the grid map
 * and province areas, clans, castles, routes and labels. Castles are placed inside the province
 * areas, routes join castles by index, and labels take their positions from the areas. Random
 * values come from one sequence, so adding, dropping or moving a Draw call changes the values
 * drawn after it.
 */
#include "map_sample.h"

#include "CtrlDulMap.h"
#include "DulMapFixture.h"
#include "MapShellState.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "World.h"
#include "WorldGenerator.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// Yields 0 to n - 1. For n of 0 or less it returns 0 without taking a number from the sequence,
// which also keeps the modulo away from zero.
int Draw(int n)
{
    return n <= 0 ? 0 : MsRand() % n;
}
}  // namespace

// cols, rows and clans must be at least 1, since they are used as divisors. With the defaults the
// margins are 34 and 16 cells, a province is 28 x 56 cells and there are 68 provinces.
void BuildMapSample(const MapSampleSetup& s)
{
    ClearWorld();
    ResetScenarioSettings();
    ResetKuniViewCenters();
    // The seed must be set before the first Draw, or the sample would differ from run to run.
    MsSrand(7);
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    map.DeleteAll();
    map.m_OldForm = false;
    // The same 128 steps per grid cell are used below wherever a cell becomes a castle or label
    // position.
    map.m_Unit = 128;
    DulMapFixture::BuildGridMap(map, s.cols, s.rows, s.gridW, s.gridH);

    const int x0 = s.gridW / 16, y0 = s.gridH / 16;
    const int cw = (s.gridW - 2 * x0) / s.cols, ch = (s.gridH - 2 * y0) / s.rows;
    const int kuniCount = s.cols * s.rows;
    g_kuniCount = kuniCount;
    for (int k = 0; k < kuniCount; ++k) {
        // Provinces are numbered row by row: with 17 columns, province 20 is column 3, row 1, and
        // its area starts at cell (118, 72).
        const int i = k % s.cols, j = k / s.cols;
        g_kuniArea[k] = KUNI_AREA{s.scale, x0 + i * cw, y0 + j * ch, x0 + (i + 1) * cw, y0 + (j + 1) * ch};
    }

    // Clans: the viewpoint clan 0, every relation drawn.
    g_daimyouCount = g_daimyouInitCount = s.clans;
    for (int d = 0; d < s.clans; ++d) {
        CDaimyou& c = g_daimyou[d];
        c = CDaimyou();
        std::snprintf(c.name, sizeof c.name, "大名%d家", d);
    }
    // Both directions of a pair are drawn separately, so they may differ. A clan's entry for
    // itself takes no draw; 60 clans use 60 * 59 = 3540 draws before the first castle is placed.
    for (int d = 0; d < s.clans; ++d)
        for (int e = 0; e < s.clans; ++e)
            g_daimyou[d].relation[e] = static_cast<BYTE>(d == e ? 0 : Draw(11));
    g_viewDaimyou = 0;
    g_playerDaimyou = 0;

    g_shiroTypeCount = 1;
    SHIRO_TYPE& t = g_shiroTypes[0];
    t = SHIRO_TYPE{};
    t.offset[SHIRO_TYPE::CLICK_LEFT] = -10;
    t.offset[SHIRO_TYPE::CLICK_TOP] = -10;
    t.offset[SHIRO_TYPE::CLICK_RIGHT] = 10;
    t.offset[SHIRO_TYPE::CLICK_BOTTOM] = 10;
    t.offset[SHIRO_TYPE::SIEGE_RADIUS] = 18;
    t.offset[SHIRO_TYPE::BLOCKADE_RADIUS] = 24;
    g_shiroDotSize = 4;
    g_distanceLimit = 100;

    // Castles: spread over the provinces, owners in blocks of provinces.
    g_shiroCount = s.castles;
    for (int i = 0; i < s.castles; ++i) {
        // The index never falls as i grows, so the castles of a province are neighbours in the
        // table, which the road loop relies on. The product is taken in 64 bits before dividing:
        // castle 999 of 1000 gives 999 * 68 / 1000 = 67, the last province.
        const int k = static_cast<int>(static_cast<long long>(i) * kuniCount / s.castles);
        const int ci = k % s.cols, cj = k / s.cols;
        SHIRO_INIT& init = g_shiroInit[i];
        init = SHIRO_INIT();
        init.kuni = static_cast<BYTE>(k);
        // Two cells (256 steps) stay free on either side: with 28 cells the offset runs from 256
        // to 3327 of 3584.
        init.x = ((x0 + ci * cw) * 128) + 256 + Draw((cw - 4) * 128);
        init.y = ((y0 + cj * ch) * 128) + 256 + Draw((ch - 4) * 128);
        std::snprintf(init.name, sizeof init.name, "城%d", i);
        // Neighbouring provinces get nearby clan numbers, and the draw mixes two clans within a
        // province: province 20 gives 28 or 29.
        const int owner = (k * 7 / 5 + Draw(2)) % s.clans;
        init.daimyou = static_cast<short>(owner);
        CShiro& c = g_shiro[i];
        c = CShiro();
        c.daimyou = static_cast<short>(owner);
        c.bushouCount = static_cast<signed char>(Draw(6));
        if (i % 37 == 3) {
            c.houiBushouCount = static_cast<signed char>(1 + Draw(5));
            c.houiDaimyou = static_cast<short>(Draw(s.clans));
        }
    }
    // Roads to the next castle of the province, a sea route every 9th castle.
    g_routePointCount = 1;
    // Entry 0 is an end mark, so real waypoints start after it.
    g_routePoints[0] = ROUTE_POINT{-1, -1};
    g_routeRects.clear();
    // Links two castles in both directions. The first slot holding -1 is taken on each side, and
    // if either side is full nothing is written, so no one-way link appears. The geometry is
    // stored with a; b gets -2 to mark the reverse direction.
    auto addRoute = [](int a, int b, int kind, int geometry) {
        SHIRO_INIT& A = g_shiroInit[a];
        SHIRO_INIT& B = g_shiroInit[b];
        int ja = 0, jb = 0;
        while (ja < SHIRO_ROUTE_MAX && A.route[ja] != -1)
            ++ja;
        while (jb < SHIRO_ROUTE_MAX && B.route[jb] != -1)
            ++jb;
        if (ja >= SHIRO_ROUTE_MAX || jb >= SHIRO_ROUTE_MAX)
            return;
        A.route[ja] = static_cast<short>(b);
        A.routeKind[ja] = static_cast<BYTE>(kind);
        A.routeGeometry[ja] = static_cast<short>(geometry);
        B.route[jb] = static_cast<short>(a);
        B.routeKind[jb] = static_cast<BYTE>(kind);
        B.routeGeometry[jb] = -2;
    };
    for (int i = 0; i + 1 < s.castles; ++i) {
        if (g_shiroInit[i].kuni == g_shiroInit[i + 1].kuni)
            addRoute(i, i + 1, i % 3, -1);
        // The partner lies 40 castles further on and must exist: with 400 castles, 351 still gets
        // a route and 360 does not.
        if (i % 9 == 0 && i + 40 < s.castles) {
            const int b = i + 40;
            // One waypoint half-way, pushed aside.
            const int first = g_routePointCount + 1;
            // A route takes three entries: a header whose y is the index of its rectangle, the
            // waypoint, and an end mark. The first route uses entries 1 to 3 and the next 4 to 6.
            // The index must be read before the rectangle is pushed.
            g_routePoints[first - 1].y = static_cast<int>(g_routeRects.size());
            const int mx = (g_shiroInit[i].x + g_shiroInit[b].x) / 2 + 600;
            const int my = (g_shiroInit[i].y + g_shiroInit[b].y) / 2 - 600;
            g_routePoints[first] = ROUTE_POINT{mx, my};
            g_routePoints[first + 1] = ROUTE_POINT{-1, -1};
            g_routePointCount = first + 2;
            RECT r;
            // The waypoint is included because its shift can put it outside the box around the two
            // castles.
            r.left = std::min(std::min(g_shiroInit[i].x, g_shiroInit[b].x), mx);
            r.top = std::min(std::min(g_shiroInit[i].y, g_shiroInit[b].y), my);
            r.right = std::max(std::max(g_shiroInit[i].x, g_shiroInit[b].x), mx);
            r.bottom = std::max(std::max(g_shiroInit[i].y, g_shiroInit[b].y), my);
            g_routeRects.push_back(r);
            addRoute(i, b, ROUTE_SEA, first);
            g_shiroInit[i].flags |= SHIRO_FLAG_WATER_ROUTE;
            g_shiroInit[b].flags |= SHIRO_FLAG_WATER_ROUTE;
            g_gunsenTable.AddGunsen(g_shiro[i].daimyou, i, Draw(15));
            // Together with the test for 9 this picks castles 0, 36, 72 and so on.
            if (i % 4 == 0)
                g_shiro[i].fuusaDaimyou = static_cast<short>(Draw(s.clans));
        }
    }

    // Labels: a province label each, and national ones per region row.
    g_labelCount = 0;
    for (int k = 0; k < kuniCount && g_labelCount < LABEL_MAX; ++k) {
        LABEL_INFO& l = g_labels[g_labelCount++];
        l = LABEL_INFO{};
        std::snprintf(l.text, sizeof l.text, "%s", map.KuniName(k));
        l.color = static_cast<BYTE>(k % COLOR_PALLET_MAX);
        l.flags = static_cast<BYTE>(k % 5 == 0 ? 4 : 0);
        l.size = 14;
        l.kuni = static_cast<short>(k);
        // Half the province width in steps (cw * 128 / 2) centres the label; the 512 below puts it
        // four cells under the top edge.
        l.x = g_kuniArea[k].left * 128 + cw * 64;
        l.y = g_kuniArea[k].top * 128 + 512;
    }
    for (int j = 0; j < s.rows && g_labelCount < LABEL_MAX; ++j) {
        LABEL_INFO& l = g_labels[g_labelCount++];
        l = LABEL_INFO{};
        std::snprintf(l.text, sizeof l.text, "地方%d", j);
        l.color = 1;
        l.flags = 1 | 4;
        l.size = 20;
        // No single province owns this label. It sits at the middle of the map's width and of its
        // row: row 1 gives cell 16 + 56 + 28 = 100.
        l.kuni = -1;
        l.x = (s.gridW / 2) * 128;
        l.y = (y0 + j * ch + ch / 2) * 128;
    }
    for (int c = 0; c < COLOR_PALLET_MAX; ++c)
        g_colorPallet[c] = RGB(255 - 20 * c, 230, 140 + 10 * c);
    g_mainMapMinimumWidth = 0;
}
