/*
 * Defines the world's tables and global values and can return them to a start state. Other code
 * reads and writes these globals directly, and the counts tell how far a table is filled. The
 * start values of the counts, date and settings appear twice, in the definitions here and in
 * ClearWorldTables, and must be changed together.
 */
#include "World.h"

CDaimyou g_daimyou[DAIMYOU_MAX];
CBushou g_bushou[BUSHOU_MAX];
CBushou g_mitoujouBushou[BUSHOU_MAX];
CShiro g_shiro[SHIRO_MAX];
CShiro g_shiroSnapshot[SHIRO_MAX];
CGundan g_gundan[GUNDAN_MAX];
CRengou g_rengou[RENGOU_MAX];
SHIRO_INIT g_shiroInit[SHIRO_MAX];
TEPPOU_KOUNYUU g_teppouKounyuu[TEPPOU_KOUNYUU_MAX];
TEPPOU_SEISAN g_teppouSeisan[KUNI_MAX];
CTradingPartner g_tradingPartners[TRADING_PARTNER_MAX];

int g_daimyouInitCount = 0;
int g_daimyouCount = 0;
int g_activeDaimyouCount = 0;
int g_bushouCount = 0;
int g_mitoujouCount = 0;
int g_shiroCount = 0;
int g_rengouCount = 0;
int g_kuniCount = 0;
int g_teppouKounyuuCount = 0;
int g_tradingPartnerCount = 0;

int g_year = 0;
int g_month = 1;
int g_startYear = 0;
int g_startMonth = 1;
int g_phase = PHASE_EVENT;
int g_playerDaimyou = -1;
BYTE g_spectator = 0;
BYTE g_viewOnly = 0;
BYTE g_autoRunning = 0;
int g_daimyouOrder[DAIMYOU_MAX] = {};
BYTE g_weather[KUNI_MAX] = {};

int g_heiUnit = 1;
int g_distanceLimit = 150;
int g_roadCost[4] = {20, 30, 50, 10};

const char* DaimyouName(int daimyou)
{
    // The bound is the number of clan slots in use, not the capacity: with 40 clans, 39 gives a
    // name and 40 gives "なし".
    if (daimyou < 0 || daimyou >= g_daimyouInitCount)
        return "なし";
    // Points at the clan's own name rather than a copy, so it holds only until that record
    // changes.
    return g_daimyou[daimyou].name;
}

void ClearWorldTables()
{
    // The loops run to the current counts, which is why the counts are zeroed after them; zeroed
    // first, they would leave old records in place.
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
    // The corps table has no count of its own, so all its slots are reset.
    for (CGundan& g : g_gundan)
        g = CGundan();
    for (int i = 0; i < g_rengouCount; ++i)
        g_rengou[i] = CRengou();
    for (TEPPOU_KOUNYUU& t : g_teppouKounyuu)
        t = TEPPOU_KOUNYUU();
    for (TEPPOU_SEISAN& t : g_teppouSeisan)
        t = TEPPOU_SEISAN();
    for (int i = 0; i < g_tradingPartnerCount; ++i)
        g_tradingPartners[i] = CTradingPartner();
    for (BYTE& w : g_weather)
        w = 0;
    g_gunsenTable.m_count = 0;
    g_shiroCount = g_bushouCount = g_mitoujouCount = 0;
    g_daimyouInitCount = g_daimyouCount = g_activeDaimyouCount = 0;
    g_rengouCount = g_kuniCount = g_teppouKounyuuCount = g_tradingPartnerCount = 0;
    g_year = 0;
    g_month = 1;
    g_startYear = 0;
    g_startMonth = 1;
    g_phase = PHASE_EVENT;
    g_playerDaimyou = -1;
    g_spectator = g_viewOnly = g_autoRunning = 0;
    g_heiUnit = 1;
    g_distanceLimit = 150;
    g_roadCost[0] = 20;
    g_roadCost[1] = 30;
    g_roadCost[2] = 50;
    g_roadCost[3] = 10;
}
