/*
 * Gives the scenario's tables and settings their storage and starting values, and keeps the one
 * province map. ResetScenarioSettings writes the ScenarioDefault constants back over header
 * settings, so that a key missing from the next file does not keep the last file's value. The map
 * sits behind a pointer private to this file: GetMapCtrl creates it when there is none, and
 * ExchangeMapCtrl swaps in another.
 */
#include "ScenarioTables.h"

#include "CtrlDulMap.h"

DAIMYOU_INIT g_daimyouInit[DAIMYOU_INIT_MAX];
BUSHOU_INIT g_bushouInit[BUSHOU_INIT_MAX];
int g_bushouInitCount = 0;
DOUMEI_INIT g_doumeiInit[DOUMEI_INIT_MAX];
int g_doumeiInitCount = 0;
SHIRO_TYPE g_shiroTypes[SHIRO_TYPE_MAX];
int g_shiroTypeCount = 0;
LABEL_INFO g_labels[LABEL_MAX];
int g_labelCount = 0;
KUNI_AREA g_kuniArea[KUNI_MAX];
// All ten are written out because entries left off the list would be 0, which is black.
COLORREF g_colorPallet[COLOR_PALLET_MAX] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                            0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
ROUTE_POINT g_routePoints[ROUTE_POINT_MAX];
int g_routePointCount = 1;
std::vector<RECT> g_routeRects;
CStringArray g_scenarioMessages;
int g_regionCount = 0;

CString g_title;
CString g_endingText;
int g_shiroDotSize = 3;
int g_shiroHyourouMax = 2000;
int g_uchijiniKakuritsu = 5;
int g_seppukuKakuritsu = 5;
int g_juuzokuJoukenHosei = 5;
int g_shinjuuJoukenHosei = 5;
int g_dokuritsuJoukenHosei = 5;
int g_mainMapMinimumWidth = 600;
int g_shiroOffset[2] = {0, 0};
int g_shiroNameOffset = 0;
int g_daimyouNameOffset = 0;
int g_pictureIds[PICTURE_ID_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
int g_kouekisenPrice = 2000;
int g_gunsenPrice = 2000;
BYTE g_bushouHojuu = 1;
int g_kishuu = 1;
BYTE g_keiryaku = 1;
BYTE g_tekiJouTsuuka = 0;
short g_language = 0;
CString g_bgmNormal;
CString g_bgmBattle;
double g_teppouCost[4] = {300.0, 1.0, 50.0, 0.0};
double g_teppouSoubiRitsu[4] = {0.0, 0.1, 50.0, 0.0};
BYTE g_teppouKouka[4] = {10, 10, 10, 10};
MAIN_MAP_RECT g_mainMapRect;

CString g_programFolder;

namespace {
ZoDulMap::CCtrlDulMap* s_mapCtrl = nullptr;
}

ZoDulMap::CCtrlDulMap& GetMapCtrl()
{
    if (!s_mapCtrl)
        s_mapCtrl = new ZoDulMap::CCtrlDulMap;
    return *s_mapCtrl;
}

void ExchangeMapCtrl(std::unique_ptr<ZoDulMap::CCtrlDulMap>& map) noexcept
{
    // Either side may be empty. If map was, the game's pointer becomes null and the next
    // GetMapCtrl creates a fresh object.
    ZoDulMap::CCtrlDulMap* old = s_mapCtrl;
    // release comes before reset: map then owns nothing, so reset deletes nothing and only takes
    // over the old object.
    s_mapCtrl = map.release();
    map.reset(old);
}

// The tables and their counts keep their contents, so this alone does not empty a loaded scenario.
void ResetScenarioSettings()
{
    using namespace ScenarioDefault;
    g_title.Empty();
    g_endingText = ENDING_TEXT;
    g_startYear = START_YEAR;
    g_startMonth = START_MONTH;
    g_heiUnit = HEI_UNIT;
    g_shiroDotSize = SHIRO_DOT_SIZE;
    g_shiroHyourouMax = SHIRO_HYOUROU_MAX;
    // Already in the stored scale: 150 here matches 15 in a file.
    g_distanceLimit = DISTANCE_LIMIT;
    g_uchijiniKakuritsu = UCHIJINI_KAKURITSU;
    g_seppukuKakuritsu = SEPPUKU_KAKURITSU;
    g_juuzokuJoukenHosei = JOUKEN_HOSEI;
    g_shinjuuJoukenHosei = JOUKEN_HOSEI;
    g_dokuritsuJoukenHosei = JOUKEN_HOSEI;
    g_mainMapMinimumWidth = MAIN_MAP_MINIMUM_WIDTH;
    for (int i = 0; i < 4; ++i)
        g_roadCost[i] = ROAD_COST[i];
    g_shiroOffset[0] = g_shiroOffset[1] = 0;
    g_shiroNameOffset = 0;
    g_daimyouNameOffset = 0;
    for (int& id : g_pictureIds)
        id = PICTURE_ID;
    g_kouekisenPrice = 2000;
    g_gunsenPrice = 2000;
    g_bushouHojuu = BUSHOU_HOJUU;
    g_kishuu = KISHUU;
    g_keiryaku = KEIRYAKU;
    g_tekiJouTsuuka = TEKI_JOU_TSUUKA;
    g_language = 0;
}
