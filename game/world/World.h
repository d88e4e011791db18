// The game world: fixed-capacity tables indexed by number, their counts and
// the world's global values. Slots in use always form a prefix of a table;
// -1 in an index field means none.
#pragma once

#include "Bushou.h"
#include "Daimyou.h"
#include "GunsenTable.h"
#include "Gundan.h"
#include "Rengou.h"
#include "Shiro.h"
#include "ShiroInit.h"
#include "TeppouKounyuu.h"
#include "TeppouSeisan.h"
#include "TradingPartner.h"
#include "ZoBase.h"

// Capacities.
constexpr int DAIMYOU_MAX = 1000;
constexpr int BUSHOU_MAX = 30000;
constexpr int SHIRO_MAX = 10000;
constexpr int GUNDAN_MAX = 100;
constexpr int RENGOU_MAX = 50;
constexpr int KUNI_MAX = 250;
constexpr int TEPPOU_KOUNYUU_MAX = 10;
constexpr int TRADING_PARTNER_MAX = 101;

// Phases (g_phase).
enum {
    PHASE_EVENT = 0,
    PHASE_JINJI = 1,     // personnel
    PHASE_GUNBI = 2,     // armament
    PHASE_GAIKOU = 3,    // diplomacy
    PHASE_NAISEI = 4,    // domestic
    PHASE_SENRYAKU = 5,  // strategy
    PHASE_SHUTSUJIN = 6, // sortie
    PHASE_NORMAL = 7,
};

// Tables.
extern CDaimyou g_daimyou[DAIMYOU_MAX];
extern CBushou g_bushou[BUSHOU_MAX];
extern CBushou g_mitoujouBushou[BUSHOU_MAX];
extern CShiro g_shiro[SHIRO_MAX];
extern CShiro g_shiroSnapshot[SHIRO_MAX];
extern CGundan g_gundan[GUNDAN_MAX];
extern CRengou g_rengou[RENGOU_MAX];
extern SHIRO_INIT g_shiroInit[SHIRO_MAX];
extern TEPPOU_KOUNYUU g_teppouKounyuu[TEPPOU_KOUNYUU_MAX];
extern TEPPOU_SEISAN g_teppouSeisan[KUNI_MAX];
extern CTradingPartner g_tradingPartners[TRADING_PARTNER_MAX];

// Counts.
extern int g_daimyouInitCount;  // clan table size (scenario clans + the watcher slot once a game runs)
extern int g_daimyouCount;      // clans in play: every loop over clans runs to it
extern int g_activeDaimyouCount;  // the scenario's clans, which act in the phases (set by the new-game set-up)
extern int g_bushouCount;
extern int g_mitoujouCount;
extern int g_shiroCount;        // shared by g_shiro, g_shiroSnapshot and g_shiroInit
extern int g_rengouCount;
extern int g_kuniCount;
extern int g_teppouKounyuuCount;
extern int g_tradingPartnerCount;

// Date, phase and player.
extern int g_year;
extern int g_month;
extern int g_startYear;
extern int g_startMonth;
extern int g_phase;
extern int g_playerDaimyou;  // -1 before a game has started
extern BYTE g_spectator;
extern BYTE g_viewOnly;
extern BYTE g_autoRunning;
extern int g_daimyouOrder[DAIMYOU_MAX];
extern BYTE g_weather[KUNI_MAX];

// Scenario settings used by the world's formulas.
extern int g_heiUnit;        // soldier unit, 1 or 10
extern int g_distanceLimit;  // one month's travel in route-cost units (x 10)
extern int g_roadCost[4];    // broad, narrow, mountain, sea

// The clan that a castle, general or clan ultimately counts for: the clan
// itself, or its master when it is a vassal. Negative values stay.
inline int GetTopDaimyou(int daimyou)
{
    if (daimyou < 0 || daimyou >= DAIMYOU_MAX)
        return daimyou;
    const CDaimyou& d = g_daimyou[daimyou];
    return d.type == DAIMYOU_SHINJUU ? d.shuka : daimyou;
}
// A clan's name for notices and reports: "なし" for no clan (-1) or an index
// outside the clan table.
const char* DaimyouName(int daimyou);

// Empties every table of the world (the slots in use and the corps) and puts
// the counts, date, phase, player and settings back to their start values.
void ClearWorldTables();
