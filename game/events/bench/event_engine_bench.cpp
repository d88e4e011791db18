// The monthly run of condition events on a world at the tables' capacities
// (999 clans, 10000 castles, 30000 generals): 200 events of 20 conditions
// (comparisons, clan, castle and general tests, the last one false); and the
// scanning conditions and ranking names one at a time.
#include "ConditionalEvent.h"
#include "EventEngine.h"
#include "ScriptVariables.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Clan d is headed by general d, who belongs to it because d % 999 is d for the first 999
// generals. Castles and generals are dealt out to the clans in turn, so castle 1000 goes to clan
// 1.
void BuildWorld()
{
    ClearWorldTables();
    g_daimyouInitCount = g_daimyouCount = g_activeDaimyouCount = 999;
    g_shiroCount = SHIRO_MAX;
    g_bushouCount = BUSHOU_MAX;
    for (int d = 0; d < 999; ++d) {
        g_daimyou[d] = CDaimyou();
        g_daimyou[d].toushu = d;
    }
    for (int s = 0; s < g_shiroCount; ++s) {
        g_shiro[s] = CShiro();
        g_shiro[s].daimyou = static_cast<short>(s % 999);
        g_shiro[s].kokudaka = 1000 + s % 77;
        g_shiroInit[s] = SHIRO_INIT();
        // The routes form one ring: each castle leads to the next, and the last leads back to
        // castle 0.
        g_shiroInit[s].route[0] = static_cast<short>((s + 1) % g_shiroCount);
    }
    for (int b = 0; b < g_bushouCount; ++b) {
        g_bushou[b] = CBushou();
        g_bushou[b].daimyou = static_cast<short>(b % 999);
        g_bushou[b].shiro = static_cast<short>(b % g_shiroCount);
        // The scenario number equals the table index, so the number in arg[4] finds the general at
        // the same position.
        g_bushou[b].bushouNo = static_cast<short>(b);
    }
    g_year = 1560;
    g_month = 5;
}

void Row(CEventCondition& c, int type, const char* a, const char* b, int clan, int shiro, int bushou)
{
    c.type = static_cast<WORD>(type);
    c.arg[0] = static_cast<short>(clan);
    c.arg[1] = -1;
    c.arg[2] = static_cast<short>(shiro);
    c.arg[4] = static_cast<short>(bushou);
    c.data1 = a;
    c.data2 = b;
}

void BuildEvents()
{
    g_conditionalEvents.clear();
    for (int n = 0; n < 200; ++n) {
        auto e = std::make_unique<CConditionalEvent>();
        e->flags = COND_FLAG_REPEATABLE;
        // The 19 rows cycle through four kinds: five each of the first three and four of the last.
        // The comparison works on 1560*12+5 = 18725 against 18000.
        for (int i = 0; i < 19; ++i) {
            CEventCondition& c = e->conditions[i];
            switch (i % 4) {
            case 0: Row(c, 3, "#Year*12+#Month", "1500*12", -1, -1, -1); break;
            case 1: Row(c, 22, "", "", (n * 7 + i) % 999, -1, -1); break;
            // Castle and clan get the same number below 999, and castle s belongs to clan s there,
            // so the ownership test holds.
            case 2: Row(c, 23, "", "", (n * 13 + i) % 999, (n * 13 + i) % 999, -1); break;
            default: Row(c, 29, "", "", -1, -1, (n * 31 + i) % BUSHOU_MAX); break;
            }
        }
        // After g_scriptVariables.Clear(), x has no value and counts as 0, so 0 = 1 fails. The
        // event does not fire, and the world stays the same from one iteration to the next.
        Row(e->conditions[19], 0, "x", "1", -1, -1, -1);   // false
        e->conditionCount = 20;
        g_conditionalEvents.push_back(std::move(e));
    }
    g_conditionalEventCount = 200;
}

void BM_MonthlyRun200Events(benchmark::State& state)
{
    BuildWorld();
    BuildEvents();
    g_scriptVariables.Clear();
    CEventEngine engine;
    // DoNotOptimize keeps the result in use, so the compiler cannot drop the measured call.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.RunConditionEvents());
    g_conditionalEvents.clear();
    g_conditionalEventCount = 0;
}
BENCHMARK(BM_MonthlyRun200Events)->Unit(benchmark::kMillisecond);

// One condition of a scanning type (19, 20, 40, 41) between the last clan
// pair, so that the whole table is scanned.
void BM_ScanningCondition(benchmark::State& state)
{
    BuildWorld();
    g_conditionalEvents.clear();
    auto e = std::make_unique<CConditionalEvent>();
    const int type = static_cast<int>(state.range(0));
    Row(e->conditions[0], type, "", "", 997, 5, -1);
    e->conditions[0].arg[1] = 998;
    e->conditionCount = 1;
    g_conditionalEvents.push_back(std::move(e));
    g_conditionalEventCount = 1;
    g_daimyou[998].toushu = 998;
    // In the ring castle 997 leads to castle 998, so the two clans would meet early in the scan.
    // Giving the castles of clan 998 to clan 0 removes such meetings.
    for (int s = 0; s < g_shiroCount; ++s)
        if (g_shiro[s].daimyou == 998)
            g_shiro[s].daimyou = 0;   // 997 and 998 never meet: a full scan
    CEventEngine engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.CheckEventConditions(0));
    g_conditionalEvents.clear();
    g_conditionalEventCount = 0;
}
BENCHMARK(BM_ScanningCondition)->Arg(19)->Arg(20)->Arg(40)->Arg(41)->Unit(benchmark::kMicrosecond);

void BM_RankingName(benchmark::State& state)
{
    BuildWorld();
    CScriptVariables vars;
    // The argument picks the name: rank 1, rank 999 in a world of 999 clans, or a random clan
    // among the top ten.
    const char* text = state.range(0) == 0 ? "#石高順大名(1)" : state.range(0) == 1 ? "#直轄石高順大名(999)" : "#ランダム上位大名(10)";
    double v = 0.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(vars.EvaluateExpression(text, v));
}
BENCHMARK(BM_RankingName)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
