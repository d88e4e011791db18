/*
 * Builds small economy worlds by writing straight into global state: the map's province array, the
 * region count and the trading partner table. SetUp starts each test with no provinces and a
 * reseeded generator, helpers then add what a test needs, and TearDown clears the globals before
 * the base fixture's own teardown.
 */
#include "economy_fixture.h"

#include "CtrlDulMap.h"
#include "Random.h"
#include "ScenarioTables.h"

const int kSeed1[20] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464,
                        5705, 28145, 23281, 16827, 9961, 491, 2995, 11942, 4827, 5436};

void SetKuniRegions(const std::vector<int>& regions, int regionCount)
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    delete[] map.m_pKuni;
    // Nulled so that an empty list, or a throwing allocation below, leaves no dangling pointer for
    // the next call's delete[].
    map.m_pKuni = nullptr;
    map.m_KuniCount = static_cast<int>(regions.size());
    if (!regions.empty()) {
        map.m_pKuni = new ZoDulMap::tagKUNI[regions.size()]();
        for (size_t k = 0; k < regions.size(); ++k)
            map.m_pKuni[k].Region = static_cast<short>(regions[k]);
    }
    g_regionCount = regionCount;
}

void EconomyTest::SetUp()
{
    WorldTest::SetUp();
    SetKuniRegions({}, 0);
    MsSrand(1);
}

void EconomyTest::TearDown()
{
    SetKuniRegions({}, 0);
    ResetScenarioSettings();
    for (double& v : g_teppouCost)
        v = 0;
    for (TEPPOU_SEISAN& t : g_teppouSeisan)
        t = TEPPOU_SEISAN();
    WorldTest::TearDown();
}

CDaimyou& EconomyTest::Clan(int index, int people, int type, int shuka)
{
    CDaimyou& d = AddDaimyou(index, type, shuka);
    d.toushu = 0;
    d.code = static_cast<BYTE>(people);
    std::snprintf(d.name, sizeof d.name, "家%d", index);
    return d;
}

void EconomyTest::Partner(int index, const char* name, int uriage)
{
    // The count only grows: index 2 on an empty table makes it 3, with slots 0 and 1 left as they
    // were.
    if (g_tradingPartnerCount <= index)
        g_tradingPartnerCount = index + 1;
    CTradingPartner& p = g_tradingPartners[index];
    std::snprintf(p.name, sizeof p.name, "%s", name);
    for (int& u : p.uriage)
        u = uriage;
}
