/*
 * Builds game worlds in the program's global tables for tests and benchmarks of saving. A builder
 * reads one scenario text into the tables, then fills in the running game with fixed values or
 * through the game's own new-game set-up. The full-size world starts from the small one and copies
 * its entries up to the capacities. Since the state is global, a build writes over the previous
 * world, and saved bytes can serve as a snapshot of it.
 */
#include "SaveFixture.h"

#include "ConditionalEvent.h"
#include "EmbeddedFile.h"
#include "NewGame.h"
#include "SavedGame.h"
#include "ScenarioFixture.h"
#include "ScenarioTables.h"
#include "ScriptVariables.h"
#include "ShellGlobals.h"
#include "WordAssign.h"
#include "World.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// The raw literal hands \n in D1's text to the reader as a backslash and an n, not as a line
// break. Ordinary rows are mixed with odd ones, such as a colour of 300, a label at -3 and the
// year 1534?. Keep at least two clans, two generals and three castles, because BuildFullWorld uses
// clans and generals 0 and 1 and castle 2 as patterns.
const char kScenario[] =
R"SNR(
ScenarioVer 11
MapFile test.map
StandardAge 60
WordAssign {
SHIRO 砦
}
TradingPartner {
P1 Portugal
}
Daimyou {
D1, 織田家, NORMAL, 5, 500, 1000, 20, 4, NO, STATIC, "line\nnext"
D2, 今川家, AINU, 0, 0, -1, 0, 0, YES, NORMAL, ""
}
ShiroType {
T1, NORMAL, NORMAL, IMG_A, NORMAL, NORMAL, NORMAL, NORMAL, IMG_B, NORMAL, NORMAL, NORMAL, NORMAL, NORMAL, 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20
}
Shiro {
S1, 清洲城, K1, 5, 0, 100, 200, 5000, 4000, 300, 200, 10, 5, YES, 3, 7, NO, 50, T1, D1, ""
S2, 駿府城, K3, 0, 0, 300, 200, 5000, 4000, 300, 200, 10, 5, NO, 0, 0, YES, 50, T1, D2, desc
S3, 岡崎城, K3, 10, 10, 500, 200, 5000, 4000, 300, 200, 10, 5, NO, 0, 0, NO, 50, T1, D2, ""
}
ShiroConnect {
S1, S2, SEA, LINE
S2, S3, BROAD, ARC, 400, 100
S1, S3, HLOOP, NARROW, ARC, 300, 300, 350, 300
}
TradingPort {
P1, S1, S3
}
TradingKuni {
P1, 3, 800, K_ALL
}
TeppouKounyuu {
M1, 堺, 1543, 300.0, 1.0, 50.0, 10.0, 1.0, 100.0
}
TeppouKounyuuMonth {
M1, 2, K2, K4
}
TeppouSeisan {
K1, 1550, 1.0, 0.5, 10.0
}
KuniArea {
K2, 4, 101, 51, 300, 201
}
ColorPallet {
255, 0, 0, red
0, 300, 0, green
}
Label {
"海", -3, 10, NONE, WHOLE, 1, 12, YES, NO
}
Bushou {
B1, 信長, 9, 8, 7, 6, 5, 4, 3, 150, 300, 100, 1534?, 1560, SENSHI, 1549, D1, 0, S1, ""
B2, 義元, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 1519, 1560, UNKNOWN, 1540, (D2), 1, K4, "x"
}
Doumei {
D1, FUSEN, D2
D2, JUUZOKU, D1
D1, SHUKUTEKI, D_ALL
}
Event {
E1, 地震
}
EventDetail {
E1 {
Effect KOKUDAKA, -5.5, 2
Effect TETTAI
Color 300, 0, 0
Probability {
K2, 1,2,3,4,5,6,7,8,9,10,11,12.345
}
PeriodStart 1550, 4
Exclusion E1, RELATE
}
}
SnowKakuritsu {
K1, 1,1,1,1,1,1,1,1,1,1,1,50
}
RainKakuritsu {
R2, 0,0,0,0,0,10,0,0,0,0,0,0
}
ConditionalEvent {
C1 {
Title "Test"
Logic OR
RepeatType REPEATABLE
LoopType SHIRO
LoopVariable i
Condition {
CONTITION_BUSHOU_SHOZOKU, D1, NONE, S2, B2, a  , b
}
Happening {
HAPPENING_HEIGDON, D1, D2, NONE, S3, VARIABLE, NONE, 0, 300
}
Message {
"hello, world"
}
}
}
)SNR"
;

// Needs a fresh scenario read before each run: it raises g_daimyouInitCount by one, so a second
// run would count the watcher's slot as a clan. With the text's two clans, g_daimyouCount becomes
// 2 and g_daimyouInitCount 3. Many values derive from the index, so entries swapped by a save or
// load would differ.
void StartGame()
{
    g_daimyouCount = g_daimyouInitCount;
    g_daimyouInitCount = g_daimyouCount + 1;   // the watcher's slot
    for (int d = 0; d < g_daimyouInitCount; ++d) {
        CDaimyou& c = g_daimyou[d];
        c = CDaimyou();
        std::snprintf(c.name, sizeof c.name, "%s", d < g_daimyouCount ? g_daimyouInit[d].name : "");
        c.toushu = d < g_bushouInitCount ? d : TOUSHU_NONE;
        c.shikin = 1000 * (d + 1);
        c.teppou = 7 * d;
        c.shuka = -1;
        c.koukaiGijutsu = static_cast<short>(10 + d);
        c.teppouOrders[2].amount = static_cast<WORD>(30 + d);
        c.teppouOrders[2].months = 2;
        c.strengthHistory[11] = static_cast<short>(500 - d);
        // The remainder is taken before 0x20 is set: clan 0 towards clan 1 gives 1 | 0x20 = 0x21.
        // Remainders stay below 11, so they never reach that bit.
        for (int e = 0; e < g_daimyouInitCount; ++e)
            c.relation[e] = static_cast<BYTE>(e == d ? REL_NOTHING : (e + d) % 11 | 0x20);
    }
    g_daimyou[1].type = DAIMYOU_JUUZOKU;
    g_daimyou[1].shuka = 0;
    for (int b = 0; b < g_bushouInitCount; ++b) {
        CBushou& g = g_bushou[b];
        g = CBushou();
        std::snprintf(g.name, sizeof g.name, "%s", g_bushouInit[b].name);
        g.buyuu = g_bushouInit[b].buyuu;
        g.daimyou = static_cast<short>(b);
        g.shiro = static_cast<short>(b);
        g.kibahei = static_cast<short>(100 + b);
        g.roninCandidates[0] = -1;
        g.flags = BUSHOU_FLAG_ORDERED;
    }
    g_bushouCount = g_bushouInitCount;
    g_mitoujouBushou[0] = g_bushou[0];
    std::snprintf(g_mitoujouBushou[0].name, sizeof g_mitoujouBushou[0].name, "控え");
    // Off the map a general keeps his scenario record's clan, flag bit 15
    // included.
    g_mitoujouBushou[0].daimyou = static_cast<short>(0x8001);
    g_mitoujouCount = 1;
    for (int s = 0; s < g_shiroCount; ++s) {
        CShiro& c = g_shiro[s];
        c = CShiro();
        c.daimyou = g_shiroInit[s].daimyou;
        c.kokudaka = 1000 * (s + 1);
        c.level = static_cast<BYTE>(s + 1);
        c.shubihei = static_cast<short>(50 * s);
        c.voyages[1].ships = 2;
        c.voyages[1].partner = 1;
        // Copied before castles 0 and 1 receive their generals below, so the snapshot lacks those
        // lists. Its kokudaka is also 5 higher, 1005 against 1000 for castle 0, which tells the
        // two tables apart.
        g_shiroSnapshot[s] = c;
        g_shiroSnapshot[s].kokudaka += 5;
    }
    g_shiro[0].bushouCount = 1;
    g_shiro[0].bushouList[0] = 0;
    g_shiro[1].houiBushouCount = 1;
    g_shiro[1].houiBushouList[0] = 1;
    g_shiro[1].houiDaimyou = 0;
    g_shiro[0].gundan = 0;
    g_gundan[0] = CGundan();
    g_gundan[0].gundanchou = 0;
    g_gundan[0].daimyou = 0;
    g_gundan[0].policy = GUNDAN_POLICY_SHINKOU;
    g_rengou[0] = CRengou();
    g_rengou[0].targetDaimyou = 1;
    g_rengou[0].memberCount = 2;
    g_rengou[0].members[0] = 0;
    g_rengou[0].members[1] = 2;
    g_rengouCount = 1;
    g_gunsenTable.AddGunsen(0, 0, 12);
    // The clans stand in reverse, 1 then 0 for two clans, so this differs from plain index order;
    // the rest is zero.
    for (int d = 0; d < DAIMYOU_MAX; ++d)
        g_daimyouOrder[d] = d < g_daimyouCount ? g_daimyouCount - 1 - d : 0;
    g_negotiatedThisTurn[1] = 1;
    g_weather[3] = 2;
    g_year = g_startYear + 3;
    g_month = 7;
    g_phase = PHASE_GAIKOU;
    g_playerDaimyou = 0;
    g_viewDaimyou = 0;
    g_spectator = 0;
    g_viewOnly = 0;
    g_fullDelegation = 0;
    g_choubeiKibaLimit = 300;
    g_choubeiAshigaruLimit = 900;
    g_choubeiKibaLeft = 100;
    g_choubeiAshigaruLeft = 200;
    g_allegianceChangedThisTurn = 1;
    g_orderPosition = 1;
    g_savedSpareWord = 77;
    g_activeDaimyouCount = g_daimyouCount;
    g_wordAssign[WORD_KOKU] = "貫";
    g_scriptVariables.Clear();
    g_scriptVariables.m_variables.push_back({"count", 2.5});
    g_scriptVariables.m_arrays.push_back({"list", {1.0, -2.0}});
    const std::string picture = WriteTempFile(std::string("\x89PNG\r\n\x1A\n", 8) + "body", "end.png");
    g_endingImage.LoadFile(picture.c_str());
}

}  // namespace

static void ReadFixtureScenario()
{
    InstallTestMap(4);
    if (LoadScenarioText(kScenario) != 0) {
        std::fprintf(stderr, "fixture scenario: %s\n", static_cast<const char*>(LastMessage()));
        std::abort();
    }
}

void BuildSmallWorld()
{
    ReadFixtureScenario();
    StartGame();
}

void BuildNewGame()
{
    ReadFixtureScenario();
    SetupNewGame();
}

void BuildFullWorld()
{
    BuildSmallWorld();
    g_daimyouCount = 999;
    g_daimyouInitCount = DAIMYOU_MAX;
    for (int d = 2; d < DAIMYOU_MAX; ++d) {
        g_daimyouInit[d] = g_daimyouInit[d % 2];
        g_daimyou[d] = g_daimyou[d % 2];
        // Odd slots copy clan 1, which StartGame made DAIMYOU_JUUZOKU with shuka 0; without these
        // resets every odd slot would be the same.
        g_daimyou[d].shuka = -1;
        g_daimyou[d].type = DAIMYOU_INDEPENDENT;
    }
    // Castle 2 is the pattern because StartGame puts generals in the lists of castles 0 and 1;
    // copying those would list one general in many castles.
    for (int s = g_shiroCount; s < SHIRO_MAX; ++s) {
        g_shiroInit[s] = g_shiroInit[2];
        g_shiro[s] = g_shiro[2];
        g_shiroSnapshot[s] = g_shiroSnapshot[2];
    }
    g_shiroCount = SHIRO_MAX;
    // Entries 0 and 1 copy themselves and keep clans 0 and 1, so the patterns stay intact for
    // later copies. The remainder keeps each clan index inside the table.
    for (int b = 0; b < BUSHOU_MAX; ++b) {
        g_bushouInit[b] = g_bushouInit[b % 2];
        g_bushou[b] = g_bushou[b % 2];
        g_bushou[b].daimyou = static_cast<short>(b % DAIMYOU_MAX);
        g_mitoujouBushou[b] = g_mitoujouBushou[0];
    }
    g_bushouInitCount = g_bushouCount = g_mitoujouCount = BUSHOU_MAX;
    // The count is raised after the loop, which starts at the old count; in the other order
    // nothing would be copied.
    for (int t = g_shiroTypeCount; t < SHIRO_TYPE_MAX; ++t)
        g_shiroTypes[t] = g_shiroTypes[0];
    g_shiroTypeCount = SHIRO_TYPE_MAX;
    for (int p = g_tradingPartnerCount; p < TRADING_PARTNER_MAX; ++p)
        g_tradingPartners[p] = g_tradingPartners[0];
    g_tradingPartnerCount = TRADING_PARTNER_MAX;
    for (int d = 0; d < DAIMYOU_MAX; ++d)
        g_daimyouOrder[d] = d;
}

std::string SaveTestPath(const char* name)
{
    // WriteTempFile is called for the path and the file is then removed, so the first save there
    // meets no existing file.
    const std::string path = WriteTempFile("", name);
    std::remove(path.c_str());
    return path;
}

// Uses the current form, so a comparison of two results covers what that form stores and misses
// any state outside it.
std::vector<BYTE> WorldBytes()
{
    return SaveGameBytes();
}
