// One month end's economy on a world at the tables' capacities: the harvest
// and the settlement of every living clan with its corps (the player's screens
// recorded), in September and in another month. Every castle is a port with
// all voyage slots busy, one in ten of them returning. The world is put back
// outside the timed region.
#include "GameUiRecorder.h"
#include "MonthlyEconomy.h"
#include "CtrlDulMap.h"
#include "Random.h"
#include "ScenarioTables.h"
#include "World.h"
#include "WorldGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Saved {
    std::vector<CDaimyou> daimyou;
    std::vector<CBushou> bushou;
    std::vector<CShiro> shiro;
    std::vector<CGundan> gundan;
    std::vector<CTradingPartner> partners;

    void Save()
    {
        daimyou.assign(g_daimyou, g_daimyou + g_daimyouCount);
        bushou.assign(g_bushou, g_bushou + g_bushouCount);
        shiro.assign(g_shiro, g_shiro + g_shiroCount);
        gundan.assign(g_gundan, g_gundan + GUNDAN_MAX);
        partners.assign(g_tradingPartners, g_tradingPartners + TRADING_PARTNER_MAX);
    }
    void Restore() const
    {
        std::copy(daimyou.begin(), daimyou.end(), g_daimyou);
        std::copy(bushou.begin(), bushou.end(), g_bushou);
        std::copy(shiro.begin(), shiro.end(), g_shiro);
        std::copy(gundan.begin(), gundan.end(), g_gundan);
        std::copy(partners.begin(), partners.end(), g_tradingPartners);
    }
};

void MakeWorld(int month)
{
    GenerateWorld(CapacityWorldSetup());
    g_month = month;
    g_playerDaimyou = 0;
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    delete[] map.m_pKuni;
    map.m_pKuni = new ZoDulMap::tagKUNI[g_kuniCount]();
    map.m_KuniCount = g_kuniCount;
    for (int k = 0; k < g_kuniCount; ++k)
        map.m_pKuni[k].Region = static_cast<short>(k / 25);
    g_regionCount = (g_kuniCount + 24) / 25;
    const int partners = g_tradingPartnerCount > 0 ? g_tradingPartnerCount : 1;
    for (int i = 0; i < g_shiroCount; ++i) {
        g_shiroInit[i].flags |= SHIRO_FLAG_PORT;
        for (int v = 0; v < SHIRO_VOYAGE_MAX; ++v)
            g_shiro[i].voyages[v] = {2, static_cast<BYTE>((i + v) % partners), static_cast<signed char>((i + v) % 10), 6};
    }
}

void RunMonthEnd(benchmark::State& state, int month)
{
    MakeWorld(month);
    Saved saved;
    saved.Save();
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    for (auto _ : state) {
        state.PauseTiming();
        saved.Restore();
        recorder.Reset();
        MsSrand(1);
        state.ResumeTiming();
        CMonthlyEconomy economy;
        const int tax = economy.Harvest();
        for (int i = 0; i < g_activeDaimyouCount; ++i)
            if (g_daimyou[i].toushu != TOUSHU_EXTINCT)
                economy.SettleDaimyou(i, i == g_playerDaimyou ? tax : TAX_LEVEL_STANDARD);
        benchmark::DoNotOptimize(g_daimyou[0].shikin);
    }
}

void BM_MonthEndEconomySeptember(benchmark::State& state) { RunMonthEnd(state, 9); }
void BM_MonthEndEconomyOtherMonth(benchmark::State& state) { RunMonthEnd(state, 5); }

BENCHMARK(BM_MonthEndEconomySeptember)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthEndEconomyOtherMonth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
