// The field battle engine and its runner on small hand-built armies, and one
// pinned battle between two full armies.
#include "world_fixture.h"

#include "FieldBattle.h"
#include "LoneFieldBattle.h"
#include "OpeningRetreat.h"
#include "MilitaryPhase.h"
#include "PortableMath.h"
#include "Random.h"
#include "Rounding.h"
#include "ScenarioTables.h"
#include "VolleyMath.h"
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <functional>
#include <string>
#include <vector>

namespace {

// A computer's battle as the runner fights it: set up, up to 20 turns of the
// computer's choices, the defeat losses of a decided battle. Its result (0
// for an undecided one) and the turns played.
int FightToTheEnd(CFieldBattle& f, int& turns)
{
    f.Init();
    for (turns = 1; turns <= 20; ++turns) {
        f.SimulateExchange();
        int actions[2];
        f.DecideActions(actions);
        const int result = f.PlayTurn(actions);
        if (result == 1 || result == 2)
            f.ApplyDefeatLosses(result);
        if (result != -1)
            return result;
    }
    return 0;
}

class FieldBattleTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetScenarioSettings();
        for (int i = 0; i < 2; ++i) {
            CDaimyou& d = AddDaimyou(i);
            d.toushu = TOUSHU_NONE;
            std::snprintf(d.name, sizeof d.name, "家%d", i);
        }
        castle[0] = AddShiro({0});
        castle[1] = AddShiro({1});
        MsSrand(1);
    }
    void TearDown() override
    {
        ResetScenarioSettings();
        for (BYTE& k : g_teppouKouka)
            k = 10;  // the section's defaults
        WorldTest::TearDown();
    }

    int General(int daimyou, int kiba, int ashigaru, int teppou, int buyuu = 5)
    {
        const int b = AddBushou({daimyou, -1, castle[daimyou], kiba, ashigaru, teppou});
        g_bushou[b].buyuu = static_cast<BYTE>(buyuu);
        g_bushou[b].yasenTousotsu = 5;
        g_bushou[b].chibou = 5;
        std::snprintf(g_bushou[b].name, sizeof g_bushou[b].name, "将%d", b);
        return b;
    }
    // Fills the battle's sides from the lists and sets it up.
    void Start(CFieldBattle& f, std::initializer_list<int> a, std::initializer_list<int> b, int attack = 0)
    {
        f.m_phase = &phase;
        f.m_attackSide = attack;
        for (int x : a)
            f.m_bushouList[0][f.m_bushouCount[0]++] = x;
        for (int x : b)
            f.m_bushouList[1][f.m_bushouCount[1]++] = x;
        f.Init();
    }

    int castle[2] = {};
    CMilitaryPhase phase;
};

TEST_F(FieldBattleTest, DeploymentAndSurpriseAttack)
{
    g_kishuu = 1;
    const int a0 = General(0, 10, 100, 50);
    const int a1 = General(0, 10, 100, 80);
    const int a2 = General(0, 10, 100, 10);
    const int b0 = General(1, 50, 500, 0);
    g_daimyou[0].toushu = a2;  // the clan head commands, whatever his guns
    g_bushou[a1].chargeB = 130;
    g_bushou[a1].chibou = 8;  // 3 above the enemy's best
    CFieldBattle f;
    Start(f, {a0, a1, a2}, {b0});
    EXPECT_EQ(1, f.m_surpriseSide);
    EXPECT_EQ(a1, f.m_surpriseBushou);
    EXPECT_EQ(30, g_bushou[a1].chargeB);
    EXPECT_GE(g_bushou[a1].waitB, 2);
    EXPECT_LE(g_bushou[a1].waitB, 4);
    EXPECT_GE(f.m_surpriseTurns, 3);
    EXPECT_LE(f.m_surpriseTurns, 5);
    EXPECT_EQ(4, f.m_position[0]);
    EXPECT_EQ(5, f.m_position[1]);
    ASSERT_EQ(1, f.m_lineCount[0][2]);
    EXPECT_EQ(a2, f.m_lines[0][2][0]);
    EXPECT_EQ(1, f.m_lineCount[0][0]);  // (2 + 1) / 2
    EXPECT_EQ(a1, f.m_lines[0][0][0]);  // most guns first
    EXPECT_EQ(a0, f.m_lines[0][1][0]);
    EXPECT_EQ(5, f.m_command[0]);
    EXPECT_FALSE(f.CanSwapLines(1));  // the surprised side fights from its headquarters
    EXPECT_EQ(b0, f.m_lines[1][2][0]);
    EXPECT_EQ(1, f.DecideAction(0) == FIELD_RETREAT ? 0 : 1);  // the surprising side never retreats
}

TEST_F(FieldBattleTest, NoSurpriseOnEqualArmiesAndGarrisonCommandsNothing)
{
    g_kishuu = 1;
    const int a = General(0, 10, 100, 0);
    g_bushou[a].chargeB = 200;
    g_bushou[a].chibou = 10;
    g_shiro[castle[1]].shubihei = 110;
    CFieldBattle f;
    f.m_garrisonShiro[1] = castle[1];
    Start(f, {a}, {});
    EXPECT_EQ(0, f.m_surpriseSide);
    EXPECT_EQ(200, g_bushou[a].chargeB);
    EXPECT_EQ(2, f.m_position[0]);
    EXPECT_EQ(7, f.m_position[1]);
    EXPECT_EQ(1, f.m_daimyou[1]);
    EXPECT_EQ(BATTLE_GARRISON_BIT | castle[1], f.m_lines[1][2][0]);
    EXPECT_EQ(0, f.m_command[1]);
    EXPECT_EQ(5, f.m_command[0]);  // his own clan's general
}

TEST_F(FieldBattleTest, RetreatsEndTheTurnBeforeAnything)
{
    g_uchijiniKakuritsu = 100;  // survival base 0.8^20: nearly everyone routed dies
    const int a = General(0, 0, 1000, 0);
    const int b = General(1, 0, 1000, 0);
    const int b2 = General(1, 0, 1, 0);
    CFieldBattle f;
    Start(f, {a}, {b, b2});
    int both[2] = {FIELD_RETREAT, FIELD_RETREAT};
    EXPECT_EQ(0, f.PlayTurn(both));
    EXPECT_EQ(1, f.m_turn);
    f.m_morale[1][0][0] = 0;  // b2 stands in the vanguard, routed
    ASSERT_EQ(b2, f.m_lines[1][0][0]);
    int one[2] = {FIELD_ADVANCE, FIELD_RETREAT};
    EXPECT_EQ(1, f.PlayTurn(one));
    EXPECT_EQ(2, f.m_position[0]);  // nobody moved
    EXPECT_EQ(BUSHOU_GONE, g_bushou[b2].daimyou);
    EXPECT_EQ("家1の将2は討ち死にしました\n", std::string(phase.fateText));
    EXPECT_EQ(1, g_bushou[b].daimyou);  // not routed: never dies
}

TEST_F(FieldBattleTest, NobodyDiesWithoutTheScenariosChance)
{
    g_uchijiniKakuritsu = 0;
    const int a = General(0, 0, 1000, 0);
    const int b = General(1, 0, 10, 0);
    CFieldBattle f;
    Start(f, {a}, {b});
    f.m_morale[1][2][0] = 0;
    int wait[2] = {FIELD_WAIT, FIELD_WAIT};
    EXPECT_EQ(1, f.PlayTurn(wait));  // beaten: the headquarters is routed
    EXPECT_EQ(1, g_bushou[b].daimyou);
    EXPECT_TRUE(phase.fateText.IsEmpty());

    CFieldBattle g;
    g.m_phase = &phase;
    Start(g, {a}, {b});
    g.m_morale[0][2][0] = 0;
    g.m_morale[1][2][0] = 0;
    EXPECT_EQ(0, g.PlayTurn(wait));  // both routed: a draw
}

TEST_F(FieldBattleTest, ComputerChoicesInRainAndWithoutGuns)
{
    const int a = General(0, 0, 1000, 300);
    const int b = General(1, 0, 1000, 300);
    CFieldBattle f;
    Start(f, {a}, {b}, 1);
    f.m_rain = true;
    f.SimulateExchange();
    EXPECT_EQ(FIELD_ADVANCE, f.DecideAction(0));  // attacking: advances
    EXPECT_EQ(FIELD_WAIT, f.DecideAction(1));     // defending: waits
    f.m_rain = false;
    f.SimulateExchange();
    EXPECT_EQ(FIELD_VOLLEY, f.DecideAction(1));  // defending with guns: fires
    f.m_position[0] = 6;
    EXPECT_EQ(FIELD_ATTACK, f.DecideAction(0));  // at distance 1
}

TEST_F(FieldBattleTest, AnEmptiedLineWithMoraleLeftMakesTheAttackerFire)
{
    // The enemy's engaged line has active units but no soldiers, while its
    // other lines have soldiers: its share is 0 and the exchanges to rout it
    // are the most negative number, so the attacking side fires.
    const int a = General(0, 0, 1000, 500);
    const int b0 = General(1, 0, 1000, 0);
    const int b1 = General(1, 0, 1000, 0);
    CFieldBattle f;
    Start(f, {a}, {b0, b1}, 1);
    const int front = f.m_lines[1][0][0];
    f.SimulateExchange();
    f.m_trialMorale[1][0][0] = 50;  // a real loss is expected
    g_bushou[front].ashigaruhei = 0;
    EXPECT_EQ(FIELD_VOLLEY, f.DecideAction(0));
}

TEST_F(FieldBattleTest, AVolleyStopsAnAdvanceOnlyWhenTheEnemyHoldsFire)
{
    g_teppouKouka[2] = 100;  // stop chance at its cap of 1 at distance 2
    const int a = General(0, 0, 1000, 1000, 20);
    const int b = General(1, 0, 10, 1000, 20);
    CFieldBattle f;
    Start(f, {a}, {b});
    f.m_position[0] = 5;
    int actions[2] = {FIELD_VOLLEY, FIELD_ADVANCE};
    f.PlayTurn(actions);
    EXPECT_EQ(FIELD_WAIT, actions[1]);
    EXPECT_EQ(8, f.m_position[1]);  // its only line routed: it fell back, unbounded

    CFieldBattle g;
    Start(g, {a}, {b});
    g.m_position[0] = 5;
    int both[2] = {FIELD_VOLLEY, FIELD_VOLLEY};
    g.PlayTurn(both);
    EXPECT_EQ(FIELD_VOLLEY, both[1]);  // both fired: nobody was stopped
}

TEST_F(FieldBattleTest, CavalryBreaksThroughARoutedSecondLineToTheHeadquarters)
{
    g_kishuu = 0;
    const int a = General(0, 3000, 0, 0, 10);
    const int b0 = General(1, 0, 10, 0);
    const int b1 = General(1, 0, 10, 0);
    const int b2 = General(1, 0, 10, 0);
    CFieldBattle f;
    Start(f, {a}, {b0, b1, b2});
    ASSERT_EQ(1, f.m_lineCount[1][0]);
    ASSERT_EQ(1, f.m_lineCount[1][1]);
    f.m_morale[1][1][0] = 0;
    const BYTE none[2] = {0, 0};
    int broken[2];
    f.Attack(none, broken, false);
    EXPECT_EQ(2, broken[1]);
    EXPECT_EQ(-1, broken[0]);
    EXPECT_LT(f.m_morale[1][2][0], 100);

    CFieldBattle g;
    Start(g, {a}, {b0, b1, b2});
    const BYTE swapped[2] = {1, 0};
    g.Attack(swapped, broken, false);
    EXPECT_EQ(-1, broken[1]);  // a side swapping its lines makes no breakthrough
}

TEST_F(FieldBattleTest, DefeatLossesFallHardestOnRoutedUnits)
{
    const int a = General(0, 100, 100, 100);
    const int b = General(1, 100, 200, 150);
    CFieldBattle f;
    Start(f, {a}, {b});
    f.m_morale[1][2][0] = 0;
    f.ApplyDefeatLosses(1);
    EXPECT_EQ(80, g_bushou[b].kibahei);
    EXPECT_EQ(160, g_bushou[b].ashigaruhei);
    EXPECT_EQ(150, g_bushou[b].teppou);
    EXPECT_EQ(100, g_bushou[a].kibahei);

}

// A computer-only battle between two full armies with their garrisons,
// pinned in both builds.
TEST_F(FieldBattleTest, PinnedBattleOfTwoFullArmies)
{
    g_uchijiniKakuritsu = 20;
    int lists[2][20];
    for (int s = 0; s < 2; ++s) {
        g_shiro[castle[s]].shubihei = static_cast<short>(3000 + 500 * s);
        for (int k = 0; k < 20; ++k) {
            const int b = General(s, 200 + 37 * k + 11 * s, 1500 + 53 * ((k * 7 + s) % 20), 100 * ((k + s) % 6),
                                  (k * 3 + s) % 11);
            g_bushou[b].yasenTousotsu = static_cast<BYTE>((k * 5 + s * 3) % 11);
            lists[s][k] = b;
        }
    }
    g_daimyou[1].toushu = lists[1][7];
    CMilitaryPhase runner;
    const int kuni[2] = {0, -1};
    MsSrand(12345);
    const int result =
        runner.RunFieldBattle(castle[0], castle[1], 20, lists[0], castle[0], 20, lists[1], castle[1], 1, kuni);
    unsigned long long sum = 0;
    for (int b = 0; b < g_bushouCount; ++b)
        sum = sum * 31 + g_bushou[b].kibahei * 7 + g_bushou[b].ashigaruhei * 3 + g_bushou[b].teppou + g_bushou[b].daimyou;
    sum = sum * 31 + g_shiro[castle[0]].shubihei;
    sum = sum * 31 + g_shiro[castle[1]].shubihei;
    EXPECT_EQ(1, result);
    EXPECT_EQ(16902550158869624587ull, sum);
    EXPECT_EQ(14856, MsRand());
    EXPECT_EQ("家1の将32は討ち死にしました\n家1の将24は討ち死にしました\n家1の将34は討ち死にしました\n"
              "家1の将22は討ち死にしました\n家1の将33は討ち死にしました\n",
              std::string(runner.fateText));
}

}  // namespace

// Lone units that the generated battles seldom bring together: generals
// routed by a far stronger one's attack (and falling), sides that both fire
// and both hold back, rain, an empty garrison. Each battle is fought twice
// from the same draws, by the lean engine and by CFieldBattle, on generals
// made alike.
TEST_F(FieldBattleTest, LoneUnitsFightAsInTheGeneralEngine)
{
    struct Case {
        int kiba[2], ashigaru[2], teppou[2], buyuu[2];
        int garrison;  // side 1 is the castle's garrison of this many, -1 a general
        int attack;
        bool rain;
    };
    const Case cases[] = {
        {{200, 0}, {400, 500}, {0, 0}, {99, 0}, -1, 1, false},
        {{200, 0}, {400, 500}, {0, 0}, {99, 0}, -1, 0, false},
        {{30, 40}, {500, 450}, {200, 180}, {40, 60}, -1, 0, false},
        {{30, 40}, {500, 450}, {120, 300}, {40, 60}, -1, 2, false},
        {{0, 0}, {600, 0}, {150, 0}, {10, 0}, 700, 1, false},
        {{50, 0}, {300, 0}, {300, 0}, {80, 0}, 400, 1, true},
        {{10, 0}, {200, 0}, {100, 0}, {20, 0}, 0, 1, false},
        {{50, 0}, {300, 0}, {200, 0}, {50, 0}, 500, 1, false},
        {{50, 0}, {300, 0}, {120, 0}, {50, 0}, 900, 1, false},
        {{50, 60}, {300, 400}, {120, 0}, {50, 30}, -1, 1, false},
    };
    g_uchijiniKakuritsu = 60;
    g_weather[0] = 0;
    int units[2] = {General(0, 0, 0, 0), General(1, 0, 0, 0)};
    const auto fight = [&](const Case& c, unsigned seed, bool lean, int& result) {
        for (int s = 0; s < 2; ++s) {
            CBushou& b = g_bushou[units[s]];
            b.kibahei = static_cast<short>(c.kiba[s]);
            b.ashigaruhei = static_cast<short>(c.ashigaru[s]);
            b.teppou = static_cast<short>(c.teppou[s]);
            b.buyuu = static_cast<BYTE>(c.buyuu[s]);
            b.daimyou = static_cast<short>(s);
            b.shiro = -1;
        }
        g_shiro[castle[1]].shubihei = static_cast<short>(c.garrison);
        g_weather[0] = c.rain ? 2 : 0;
        const int kuni[2] = {0, -1};
        const int counts[2] = {1, c.garrison >= 0 ? 0 : 1};
        const int garrisons[2] = {-1, c.garrison >= 0 ? castle[1] : -1};
        const int* lists[2] = {&units[0], &units[1]};
        phase.fateText.Empty();
        MsSrand(seed);
        if (lean) {
            EXPECT_TRUE(PlayLoneFieldBattle(&phase, c.attack, kuni, counts, lists, garrisons, result));
        } else {
            CFieldBattle f;
            f.m_deferTrial = true;
            f.m_kuni[0] = kuni[0];
            f.m_kuni[1] = kuni[1];
            f.m_phase = &phase;
            f.m_attackSide = c.attack;
            for (int s = 0; s < 2; ++s) {
                f.m_bushouCount[s] = counts[s];
                f.m_bushouList[s][0] = units[s];
                f.m_garrisonShiro[s] = garrisons[s];
            }
            int turns = 0;
            result = FightToTheEnd(f, turns);
        }
        std::string record = std::string(phase.fateText) + std::to_string(MsRandState());
        for (int s = 0; s < counts[1] + 1; ++s) {
            const CBushou& b = g_bushou[units[s]];
            record += " " + std::to_string(b.kibahei) + " " + std::to_string(b.ashigaruhei) + " " +
                      std::to_string(b.teppou) + " " + std::to_string(b.daimyou);
        }
        return record + " " + std::to_string(g_shiro[castle[1]].shubihei);
    };
    int fallen = 0;
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 30; ++seed) {
            int lean = -1, plain = -1;
            const std::string a = fight(c, seed, true, lean);
            const std::string b = fight(c, seed, false, plain);
            ASSERT_EQ(b, a) << (&c - cases) << " " << seed;
            ASSERT_EQ(plain, lean) << (&c - cases) << " " << seed;
            fallen += a.find("討ち死に") != std::string::npos ? 1 : 0;
        }
    }
    EXPECT_GT(fallen, 0);
}

// Both sides' choices made at once draw and choose as one side after the
// other does (a side facing a retreat only as retreating or not), turn by turn
// through battles between the garrisons and generals of a generated world's
// neighbouring castles, with and without surprise attacks.
TEST(FieldChoicesTest, BothAtOnceMatchOneSideAfterTheOther)
{
    int turns = 0, facingRetreat = 0;
    for (const unsigned seed : {3u, 4u}) {
        WORLD_GEN_SETUP setup;
        setup.seed = seed;
        GenerateWorld(setup);
        g_kishuu = static_cast<int>(seed % 2);
        CMilitaryPhase phase;
        for (int c = 0; c + 1 < g_shiroCount; ++c) {
            CFieldBattle f;
            f.m_phase = &phase;
            f.m_attackSide = c % 3;
            f.m_kuni[0] = 0;
            for (int s = 0; s < 2; ++s) {
                const CShiro& castle = g_shiro[c + s];
                f.m_bushouCount[s] = castle.bushouCount < FIELD_SIDE_MAX ? castle.bushouCount : FIELD_SIDE_MAX;
                for (int k = 0; k < f.m_bushouCount[s]; ++k)
                    f.m_bushouList[s][k] = castle.bushouList[k];
                f.m_garrisonShiro[s] = (c + s) % 2 == 0 || f.m_bushouCount[s] == 0 ? c + s : -1;
            }
            f.Init();
            for (int turn = 0; turn < 20; ++turn) {
                f.SimulateExchange();
                const unsigned before = MsRandState();
                int one[2];
                one[0] = f.DecideAction(0);
                one[1] = f.DecideAction(1);
                const unsigned after = MsRandState();
                MsSrand(before);
                int both[2];
                f.DecideActions(both);
                ASSERT_EQ(after, MsRandState()) << seed << " " << c << " " << turn;
                ASSERT_EQ(one[0], both[0]) << seed << " " << c << " " << turn;
                if (one[0] == FIELD_RETREAT) {
                    ++facingRetreat;
                    ASSERT_EQ(one[1] == FIELD_RETREAT, both[1] == FIELD_RETREAT) << seed << " " << c << " " << turn;
                } else {
                    ASSERT_EQ(one[1], both[1]) << seed << " " << c << " " << turn;
                }
                ++turns;
                if (f.PlayTurn(one) != -1)
                    break;
            }
        }
    }
    EXPECT_GT(facingRetreat, 0);
    EXPECT_GT(turns, 2 * facingRetreat);
    ClearWorld();
}

namespace {

// Battles between the generals and garrisons of a generated world's
// neighbouring castles, fought to their end as the runner fights them (a
// few generals against a castle's whole force, equal forces, attacks from
// either side, surprise attacks): every turn's actions and the generator
// after it, then the fates, the world's checksum and the next draw.
std::vector<unsigned long long> FightGeneratedBattles(unsigned seed, bool deferTrial)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    GenerateWorld(setup);
    g_kishuu = static_cast<int>(seed % 2);
    // Charged generals, so that the weaker side's cunning ones can surprise.
    for (int b = 0; b < g_bushouCount; b += 2)
        g_bushou[b].chargeB = 150;
    // Castles whose generals have no guns, so that some sides have none, and
    // garrisons without soldiers, who are routed by the first volley.
    for (int c = 0; c < g_shiroCount; c += 3) {
        for (int k = 0; k < g_shiro[c].bushouCount; ++k)
            g_bushou[g_shiro[c].bushouList[k]].teppou = 0;
        if (c % 2 == 1)
            g_shiro[c].shubihei = 0;
    }
    CMilitaryPhase phase;
    std::vector<unsigned long long> log;
    for (int c = 0; c + 1 < g_shiroCount; ++c) {
        CFieldBattle f;
        f.m_phase = &phase;
        f.m_deferTrial = deferTrial;
        f.m_attackSide = c % 3;
        f.m_kuni[0] = g_shiroInit[c].kuni;
        f.m_kuni[1] = g_shiroInit[c + 1].kuni;
        for (int s = 0; s < 2; ++s) {
            const CShiro& castle = g_shiro[c + s];
            const int most = s == 0 && c % 2 == 0 ? 1 + c % 4 : FIELD_SIDE_MAX;
            const int n = castle.bushouCount < most ? castle.bushouCount : most;
            f.m_bushouCount[s] = 0;
            for (int k = 0; k < n; ++k) {
                if (g_bushou[castle.bushouList[k]].daimyou >= 0)
                    f.m_bushouList[s][f.m_bushouCount[s]++] = castle.bushouList[k];
            }
            f.m_garrisonShiro[s] = s == 1 || f.m_bushouCount[s] == 0 ? c + s : -1;
        }
        f.Init();
        int result = 0;
        for (int turn = 0; turn < 20; ++turn) {
            f.SimulateExchange();
            int actions[2];
            f.DecideActions(actions);
            log.push_back(static_cast<unsigned long long>(actions[0] * 8 + actions[1]) << 32 | MsRandState());
            result = f.PlayTurn(actions);
            log.push_back(MsRandState());
            if (result == 1 || result == 2)
                f.ApplyDefeatLosses(result);
            if (result != -1)
                break;
        }
        log.push_back(static_cast<unsigned long long>(result + 1) << 40 | (c + 1ull) << 48);
    }
    log.push_back(std::hash<std::string>()(std::string(phase.fateText)));
    log.push_back(WorldChecksum());
    log.push_back(static_cast<unsigned long long>(MsRand()));
    ClearWorld();
    return log;
}

}  // namespace

// The deferred trial exchange (a line's trial morale told from the kept
// state, the whole trial made only where that cannot be done), the lines
// drawn up only when read and their figures kept while the sides choose give
// the plain battle's choices, draws and world, battle by battle.
TEST(FieldChoicesTest, DeferredTrialMatchesThePlainOne)
{
    for (unsigned seed = 5; seed < 17; ++seed) {
        const std::vector<unsigned long long> plain = FightGeneratedBattles(seed, false);
        const std::vector<unsigned long long> deferred = FightGeneratedBattles(seed, true);
        ASSERT_EQ(plain.size(), deferred.size()) << seed;
        for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(plain[i], deferred[i]) << seed << " at " << i;
        // Battles that end at once and battles fought with volleys over turns.
        int longest = 0, turns = 0;
        for (const unsigned long long entry : plain) {
            if (entry >> 48) {
                longest = turns > longest ? turns : longest;
                turns = 0;
            } else if (entry >> 32) {
                ++turns;
            }
        }
        EXPECT_GT(longest, 3) << seed;
    }
}

namespace {

// Battles between a generated world's castles, mostly of one unit a side (a
// general or a garrison, varied soldiers, guns, abilities, guests, rain,
// guns' effects and chances to fall, empty garrisons), some of several
// generals (sallies of two or three with the garrison), some with surprise attacks,
// fought as the runner fights them: by the lean engines where they take the
// battle (one unit a side, a retreat at the first choice) or always by
// CFieldBattle. Each battle's result, the generator after it and both sides'
// records, then the fates, the world's checksum and the next draw. `taken`
// counts the battles the lean engines played, `longer` the plain battles of
// 3 turns or more.
std::vector<unsigned long long> FightLoneBattles(unsigned seed, bool lean, int& taken, int& longer)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    setup.shiro = 120;
    setup.bushou = 400;
    GenerateWorld(setup);
    g_kishuu = static_cast<int>(seed % 2);
    g_uchijiniKakuritsu = seed % 3 == 0 ? 0 : (seed % 3 == 1 ? 5 : 60);
    g_teppouKouka[0] = static_cast<BYTE>(6 + seed % 9);
    g_teppouKouka[1] = static_cast<BYTE>(5 + seed % 11);
    g_teppouKouka[2] = static_cast<BYTE>(4 + seed % 13);
    for (int k = 0; k < g_kuniCount; ++k)
        g_weather[k] = static_cast<BYTE>((k + seed) % 4 == 0 ? 2 : 0);
    for (int b = 0; b < g_bushouCount; ++b) {
        CBushou& g = g_bushou[b];
        const unsigned h = (static_cast<unsigned>(b) + 1) * 2654435761u ^ seed * 40503u;
        g.kibahei = static_cast<short>(h % 7 == 0 ? 0 : (h >> 3) % 400);
        g.ashigaruhei = static_cast<short>(h % 11 == 0 ? 0 : (h >> 5) % 1500);
        const int guns = h % 3 == 0 ? 0 : static_cast<int>((h >> 9) % 700);
        g.teppou = static_cast<short>(guns < g.ashigaruhei ? guns : g.ashigaruhei);
        g.buyuu = static_cast<BYTE>((h >> 12) % 100);
        g.yasenTousotsu = static_cast<BYTE>((h >> 15) % 20);
        g.chibou = static_cast<BYTE>((h >> 18) % 100);
        g.chargeB = static_cast<BYTE>(h % 2 ? 150 : 0);
        if (h % 13 == 0)
            g.status = BUSHOU_GUEST;
    }
    for (int c = 0; c < g_shiroCount; ++c)
        g_shiro[c].shubihei = static_cast<short>(c % 9 == 0 ? 0 : (c * 7919u + seed) % 2500);
    CMilitaryPhase phase;
    std::vector<unsigned long long> log;
    // The side's first general still in the world, -1 none.
    const auto firstGeneral = [](int c, int skip) {
        const CShiro& castle = g_shiro[c];
        for (int k = 0; k < castle.bushouCount; ++k) {
            if (g_bushou[castle.bushouList[k]].daimyou >= 0 && skip-- == 0)
                return castle.bushouList[k];
        }
        return -1;
    };
    for (int round = 0; round < 3; ++round) {
        for (int c = 0; c + 1 < g_shiroCount; ++c) {
            const int pick = (c + round) % 8;
            int lists[2][3] = {{firstGeneral(c, 0), firstGeneral(c, 1), -1},
                               {firstGeneral(c + 1, 0), firstGeneral(c + 1, 1), firstGeneral(c + 1, 2)}};
            int counts[2] = {lists[0][0] >= 0 ? 1 : 0, lists[1][0] >= 0 ? 1 : 0};
            int garrisons[2] = {-1, c + 1};
            if (pick == 1 || counts[0] == 0)  // garrison against garrison
                counts[0] = 0, garrisons[0] = c;
            if (pick == 2 && counts[1] == 1)  // general against general
                garrisons[1] = -1;
            if (pick == 3 && lists[0][1] >= 0)  // two generals
                counts[0] = 2;
            if (pick == 4 && counts[1] == 1)  // a general with his garrison
                garrisons[1] = c + 1;
            else if (pick == 6 && lists[1][2] >= 0)  // a sally of two or three generals and the garrison
                counts[1] = 2 + c % 2;
            else if (pick != 2)
                counts[1] = 0;
            const int attackSide = (c + round) % 3;
            const int kuni[2] = {g_shiroInit[c].kuni, pick == 5 ? -1 : g_shiroInit[c + 1].kuni};
            const int* sides[2] = {lists[0], lists[1]};
            int result = -1;
            if (lean && (PlayLoneFieldBattle(&phase, attackSide, kuni, counts, sides, garrisons, result) ||
                         PlayOpeningRetreat(counts, sides, garrisons, result))) {
                ++taken;
            } else {
                CFieldBattle f;
                f.m_phase = &phase;
                f.m_deferTrial = true;
                f.m_attackSide = attackSide;
                f.m_kuni[0] = kuni[0];
                f.m_kuni[1] = kuni[1];
                for (int s = 0; s < 2; ++s) {
                    f.m_bushouCount[s] = counts[s];
                    for (int k = 0; k < counts[s]; ++k)
                        f.m_bushouList[s][k] = lists[s][k];
                    f.m_garrisonShiro[s] = garrisons[s];
                }
                int turns = 0;
                result = FightToTheEnd(f, turns);
                longer += turns >= 3 ? 1 : 0;
            }
            unsigned long long records = 0;
            for (int s = 0; s < 2; ++s) {
                for (int k = 0; k < counts[s]; ++k) {
                    const CBushou& g = g_bushou[lists[s][k]];
                    records = records * 1000003 + static_cast<unsigned short>(g.kibahei);
                    records = records * 1000003 + static_cast<unsigned short>(g.ashigaruhei);
                    records = records * 1000003 + static_cast<unsigned short>(g.teppou);
                    records = records * 1000003 + static_cast<unsigned short>(g.daimyou);
                }
                if (garrisons[s] >= 0)
                    records = records * 1000003 + static_cast<unsigned short>(g_shiro[garrisons[s]].shubihei);
            }
            log.push_back(static_cast<unsigned long long>(result + 1) << 32 | MsRandState());
            log.push_back(records);
        }
    }
    log.push_back(std::hash<std::string>()(std::string(phase.fateText)));
    log.push_back(WorldChecksum());
    log.push_back(static_cast<unsigned long long>(MsRand()));
    ClearWorld();
    ResetScenarioSettings();
    for (BYTE& k : g_teppouKouka)
        k = 10;
    return log;
}

}  // namespace

// The lean engines give CFieldBattle's results, draws, records and fates,
// battle by battle, and leave every other battle to it.
TEST(LoneFieldBattleTest, MatchesTheGeneralEngine)
{
    int taken = 0, longer = 0, fallen = 0;
    for (unsigned seed = 21; seed < 27; ++seed) {
        int plainTaken = 0, plainLonger = 0, leanLonger = 0;
        const std::vector<unsigned long long> plain = FightLoneBattles(seed, false, plainTaken, plainLonger);
        const std::vector<unsigned long long> lean = FightLoneBattles(seed, true, taken, leanLonger);
        ASSERT_EQ(plain.size(), lean.size()) << seed;
        for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(plain[i], lean[i]) << seed << " at " << i;
        longer += plainLonger;
        fallen += plain[plain.size() - 3] != std::hash<std::string>()(std::string()) ? 1 : 0;
    }
    // Most battles are the lean engine's, many of them fought over turns, and
    // some generals fell.
    EXPECT_GT(taken, 1000);
    EXPECT_GT(longer, 200);
    EXPECT_GT(fallen, 0);
}

// The kept powers are ZoMath::Pow's own bits, whether asked
// first or again, from the table or the slots (values that share a slot
// taking turns), at the table's edges and outside it.
TEST(VolleyMathTest, KeptPowersAreThePlainOnes)
{
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const int whole[] = {0, 1, 2, 3, 7, 1000, 32767, VOLLEY_POW_TABLE_SIZE - 1, VOLLEY_POW_TABLE_SIZE, 655340, -1};
    for (int round = 0; round < 2; ++round) {
        for (const int n : whole) {
            EXPECT_TRUE(same(ZoMath::Pow(n, 0.9), PowNineTenths(n))) << n;
            EXPECT_TRUE(same(ZoMath::Pow(n, 0.9), PowNineTenths(static_cast<double>(n)))) << n;
        }
        for (int i = 0; i < 200; ++i) {
            const double x = 1 + i / 7.0;
            EXPECT_TRUE(same(ZoMath::Pow(x, 0.9), PowNineTenths(x))) << x;
        }
        for (const int chance : {1, 5, 5, 37, 1, 100})
            EXPECT_TRUE(same(ZoMath::Pow(0.8, chance / 5.0), DeathChanceBase(chance))) << chance;
    }
}

namespace {

// splitmix64: the sweep's own inputs, apart from the game's generator.
std::uint64_t NextSweepBits(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double FromBits(std::uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

}  // namespace

// The integer path gives ZoMath::Pow's bits wherever it answers, answers
// nearly always inside its range and never outside it: gun ratios plus one,
// any double of the range, the range's edges.
TEST(VolleyMathTest, FastPowerHasThePlainBits)
{
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const double x : {1.0, 0.5, 0.0, -2.0, 0x1.0p40, 1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        double result = 7;
        EXPECT_FALSE(FastPowNineTenths(x, result)) << x;
        EXPECT_EQ(7, result);
    }
    const double edges[] = {FromBits(0x3FF0000000000001ULL), 1.5, 2.0, 3.0, 100001.0, 655341.0,
                            FromBits(0x426FFFFFFFFFFFFFULL)};
    for (const double x : edges) {
        double result = 0;
        if (FastPowNineTenths(x, result)) {
            EXPECT_TRUE(same(ZoMath::Pow(x, 0.9), result)) << x;
        }
    }
    std::uint64_t state = 2024;
    constexpr int kEach = 100000;
    int answered = 0, differing = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (int c = 0; c < kEach; ++c) {
            const std::uint64_t u = NextSweepBits(state);
            double x;
            if (kind == 0)  // guns over soldiers, plus one
                x = static_cast<double>(u % 655341) / (1 + (u >> 32) % 655340) + 1;
            else if (kind == 1)  // any double in [1, 2^40)
                x = FromBits((u & 0x000FFFFFFFFFFFFFULL) | (static_cast<std::uint64_t>(1023 + (u >> 52) % 40) << 52));
            else  // dense in [1, 2)
                x = FromBits((u & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
            double result = 0;
            if (!FastPowNineTenths(x, result))
                continue;
            ++answered;
            if (!same(ZoMath::Pow(x, 0.9), result) && ++differing <= 5)
                ADD_FAILURE() << std::hexfloat << x << " gives " << result << ", not " << ZoMath::Pow(x, 0.9);
        }
    }
    EXPECT_EQ(0, differing);
    EXPECT_GT(answered, 3 * kEach * 97 / 100);
}

// A volley's morale blow from the cheap power is the rounded exact blow:
// over gun ratios, distances, effect settings and draws, a targetless line,
// and draws put right at a rounding boundary of the exact blow (where the
// cheap power cannot tell and the exact one must answer), one blow asked for
// many draws before and after it turns exact.
TEST(VolleyMathTest, MoraleBlowIsTheRoundedExactBlow)
{
    const BYTE kept = g_teppouKouka[0];
    std::uint64_t state = 77;
    int mismatches = 0;
    auto check = [&](CVolleyMoraleBlow& blow, double r, int d, double u) {
        const int exact = RoundHalfAway(VolleyMoraleBase(r, d) * (u + 0.5));
        const int cheap = blow.Loss(u);
        if (cheap != exact && ++mismatches <= 5)
            ADD_FAILURE() << std::hexfloat << "r " << r << " d " << d << " u " << u << " k1 "
                          << int(g_teppouKouka[0]) << ": " << cheap << " not " << exact;
    };
    for (const BYTE k1 : {BYTE(0), BYTE(1), BYTE(10), BYTE(37), BYTE(255)}) {
        g_teppouKouka[0] = k1;
        for (int c = 0; c < 3000; ++c) {
            const std::uint64_t bits = NextSweepBits(state);
            const int guns = static_cast<int>(bits % 65535);
            const int soldiers = static_cast<int>((bits >> 20) % 65535);
            const int d = 2 + static_cast<int>((bits >> 40) % 8);
            const double r = soldiers <= 0 ? 100000.0 : static_cast<double>(guns) / soldiers;
            CVolleyMoraleBlow blow(r, d);
            EXPECT_EQ(blow.Moderate(), VolleyMoraleBase(r, d) > -1e6 && VolleyMoraleBase(r, d) < 1e6);
            for (int j = 0; j < 8; ++j)
                check(blow, r, d, static_cast<int>(NextSweepBits(state) % 32768) / 32767.0);
            // Draws whose exact blow lands on a boundary (and a few units of
            // the last place beside it), then plain draws again.
            const double base = VolleyMoraleBase(r, d);
            if (!(base > 0.5 && base < 1e5))
                continue;
            const double edge = (static_cast<int>(base) + 0.5) / base - 0.5;
            double u = edge;
            for (int step = 0; step < 3; ++step)
                u = std::nextafter(u, 0.0);
            for (int step = 0; step < 7; ++step, u = std::nextafter(u, 2.0))
                check(blow, r, d, u);
            check(blow, r, d, 0.25);
            CVolleyMoraleBlow fresh(r, d);
            check(fresh, r, d, edge);
        }
    }
    EXPECT_EQ(0, mismatches);
    g_teppouKouka[0] = kept;
}
