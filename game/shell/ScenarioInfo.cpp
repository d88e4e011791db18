/*
 * Formats the loaded scenario's title and table counts as display strings.
 */
#include "ScenarioInfo.h"

#include "ScenarioTables.h"
#include "World.h"

#include <string>

ScenarioInfoTexts MakeScenarioInfo()
{
    ScenarioInfoTexts t;
    t.title = static_cast<LPCSTR>(g_title);
    t.castles = std::to_string(g_shiroCount);
    t.clans = std::to_string(g_daimyouCount - 1);
    t.generals = std::to_string(g_bushouInitCount);
    // A count of 5 gives "4", but 0 stays "0" instead of becoming "-1".
    t.partners = std::to_string(g_tradingPartnerCount >= 1 ? g_tradingPartnerCount - 1 : g_tradingPartnerCount);
    return t;
}
