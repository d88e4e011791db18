// One frame of each battle screen's scene at the standard backgrounds' size
// (490 x 230): a naval frame with 200 ships a side, a field frame with six
// markers of the largest size.
#include "FieldScene.h"
#include "FieldTurnDriver.h"
#include "NavalBattle.h"
#include "NavalScene.h"
#include "World.h"

#include <benchmark/benchmark.h>

using ZoBmp::CControlBmp;

namespace {

// Paints a repeating gradient; the cast to BYTE wraps sums above 255. The row start is computed
// from GetWidthBytes because a row can be longer than its 490 * 3 = 1470 pixel bytes.
void Sea(CControlBmp& bmp)
{
    bmp.CreateBitmap(490, 230, 24, 0, nullptr);
    BYTE* bits = bmp.GetBufferPtr();
    for (int y = 0; y < 230; ++y)
        for (int x = 0; x < 490 * 3; ++x)
            bits[static_cast<size_t>(y) * bmp.GetWidthBytes() + x] = static_cast<BYTE>(x + y);
}

// The first five columns and rows keep palette index 0, the rest is index 1, a dark red.
void Ship(CControlBmp& bmp)
{
    RGBQUAD pal[2] = {};
    pal[1].rgbRed = 120;
    bmp.CreateBitmap(48, 32, 8, 2, pal);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            bmp.GetBufferPtr()[static_cast<size_t>(y) * bmp.GetWidthBytes() + x] = (x > 4 && y > 4) ? 1 : 0;
}

void NavalFrame(benchmark::State& state)
{
    CControlBmp background, left, right, scene;
    Sea(background);
    Ship(left);
    Ship(right);
    CNavalBattle battle;
    battle.m_ships[0] = battle.m_ships[1] = 200;
    battle.m_position[0] = 2;
    battle.m_position[1] = 7;
    for (auto _ : state) {
        DrawNavalFleets(scene, background, left, right, battle);
        // Keeps the compiler from dropping a drawing whose result is not used otherwise.
        benchmark::DoNotOptimize(scene.GetBufferPtr());
    }
}
BENCHMARK(NavalFrame)->Unit(benchmark::kMillisecond);

void FieldFrame(benchmark::State& state)
{
    // The benchmark library may call this function several times, so the tables are cleared before
    // generals are added again.
    ClearWorldTables();
    CControlBmp background, scene;
    Sea(background);
    CFieldTurnDriver driver;
    CFieldBattle& b = driver.m_engine;
    for (int s = 0; s < 2; ++s) {
        for (int l = 0; l < FIELD_LINE_COUNT; ++l) {
            const int g = g_bushouCount++;
            g_bushou[g] = CBushou();
            g_bushou[g].daimyou = static_cast<short>(s);
            g_bushou[g].ashigaruhei = 30000;
            b.m_lines[s][l][0] = g;
            b.m_lineCount[s][l] = 1;
            b.m_morale[s][l][0] = 100;
        }
    }
    b.m_position[0] = 2;
    b.m_position[1] = 7;
    // The largest line equals the 30000 men of each general, so the strength ratio is 1 and the
    // marker size 20 * 1 + 4 = 24.
    driver.m_largestLine = 30000;
    for (auto _ : state) {
        DrawFieldMarkers(scene, background, driver);
        benchmark::DoNotOptimize(scene.GetBufferPtr());
    }
}
BENCHMARK(FieldFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
