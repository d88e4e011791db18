/*
 * Growth of the three development values, their payback estimates, the yield lost to conscription
 * and the command itself are checked on castles of one small world. Expected results are worked
 * out from the known random draws in kSeed1, so the tests also fix how many numbers each function
 * draws and in what order. An estimate must neither draw nor write, or the real runs after it
 * would no longer match.
 */
#include "Development.h"

#include "Random.h"
#include "Rounding.h"
#include "economy_fixture.h"

namespace {

// The i-th draw as a fraction from 0 to 1. The index must equal the number of draws made before it
// in the test.
double R(int i) { return kSeed1[i] / 32767.0; }

}  // namespace

// One castle of clan 0 in province 2 with yield 10000, economy 100, mine 20 and support 600. The
// economy's maximum is only 5 above its value, so that a gain of 10 is cut.
class DevelopmentTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        Clan(0).shikin = 1000;
        Clan(1);
        castle = AddShiro({0, -1, 2, 10000, 100, 20, 0, 600});
        g_shiroInit[castle].maxKokudaka = 20000;
        g_shiroInit[castle].maxKeizai = 105;
        g_shiroInit[castle].maxKouzan = 200;
    }
    int castle = 0;
};

// Without a general of the owner in the province P is 0: 800 x (0.9 + 0.2 r).
TEST_F(DevelopmentTest, ReclamationWithoutGeneralsAndWithTheBestPolitician)
{
    const int other = AddShiro({0, -1, 2});
    AddBushou({1, -1, other});  // another clan's general does not count
    const int x = static_cast<int>(800 * (0.9 + 0.2 * R(0)));
    EXPECT_GE(x, 720);
    EXPECT_LE(x, 880);
    EXPECT_EQ(10800, DevelopKokudaka(castle, true));
    EXPECT_EQ(10000 + x, DevelopKokudaka(castle, false));
    EXPECT_EQ(10000 + x, g_shiro[castle].kokudaka);
    // Support grows by the unrounded gain and takes the second draw, after the gain itself has
    // used the first.
    const double raw = 800 * (0.9 + 0.2 * R(0));
    EXPECT_EQ(600 + RoundHalfAway((0.8 + 0.4 * R(1)) * raw / 30 * 900 / 1500), g_shiro[castle].minshuu);

    // Politics 90 in the province (besieging generals do not count): x = 100 x 80.
    const int b = AddBushou({0, -1, other});
    g_bushou[b].seiji = 90;
    const int c = AddBushou({0, -1, other, 0, 0, 0, BUSHOU_FLAG_BESIEGING});
    g_bushou[c].seiji = 99;
    EXPECT_EQ(90, DevelopSkill(castle));
    // 8000 on top of at most 10880 stays below the maximum of 20000, so the full gain shows.
    EXPECT_EQ(std::min(20000, g_shiro[castle].kokudaka + 8000), DevelopKokudaka(castle, true));
}

TEST_F(DevelopmentTest, MaximumCutsAndPaybacks)
{
    // Economy 100 + 10 cut to 105; mines draw their factor and raise no support.
    EXPECT_EQ(105, DevelopKeizai(castle, true));
    EXPECT_EQ(20 + static_cast<int>(15 * (0.8 + 0.4 * R(0))), DevelopKouzan(castle, false));
    EXPECT_EQ(600, g_shiro[castle].minshuu);
    // The next number is the second of the sequence, which shows that the economy estimate drew
    // nothing and the mine drew once.
    EXPECT_EQ(kSeed1[1], MsRand());

    // The harvest falls in September. In month 9 the next one is a full year off, in month 8 one
    // month and in month 10 eleven.
    struct { int month; int payback; } months[] = {{9, 12}, {8, 1}, {10, 11}};
    for (const auto& m : months) {
        g_month = m.month;
        EXPECT_EQ(m.payback, EstimateKokudakaPayback(castle)) << m.month;  // 500 / 800 rounds up to 1
    }
    g_shiro[castle].kokudaka = 20000;
    // With nothing left to gain the estimate is 10000 instead of a division by zero. The same
    // holds below for the economy at its maximum and for a mining skill of 0.
    EXPECT_EQ(10000, EstimateKokudakaPayback(castle));
    EXPECT_EQ(10, EstimateKeizaiPayback(castle));  // 50 / 5
    g_shiro[castle].keizai = 105;
    EXPECT_EQ(10000, EstimateKeizaiPayback(castle));
    g_shiro[castle].kouzan = 20;
    g_daimyou[0].kouzanGijutsu = 300;
    EXPECT_EQ(23, EstimateKouzanPayback(castle));  // 100 / (15 x 0.3) = 22.2
    g_daimyou[0].kouzanGijutsu = 0;
    EXPECT_EQ(10000, EstimateKouzanPayback(castle));
}

TEST_F(DevelopmentTest, ConscriptionSpreadsTheLostYield)
{
    g_heiUnit = 10;
    const int a = AddShiro({0, 0, 0, 100});
    const int b = AddShiro({0, 0, 0, 5000});
    const int c = AddShiro({0, 0, 0, 5000});
    const int own = AddShiro({0, -1, 0, 5000});  // the clan head's part: another unit
    // The poorest castle gives what its snapshot holds, 100, though only 50 are left, and its
    // yield stops at 0 instead of going negative.
    g_shiro[a].kokudaka = 50;     // lowered earlier in the phase: the snapshot counts
    ReduceKokudakaByConscription(0, 0, 100);
    // 1000 men: 333 from a (only 100 there), then 900 / 2 = 450 each.
    EXPECT_EQ(0, g_shiro[a].kokudaka);
    EXPECT_EQ(4550, g_shiro[b].kokudaka);
    EXPECT_EQ(4550, g_shiro[c].kokudaka);
    EXPECT_EQ(5000, g_shiro[own].kokudaka);
}

TEST_F(DevelopmentTest, CommandListsRefusesAndPays)
{
    const int besieged = AddShiro({0, -1, 2, 100});
    AddBushou({1, -1, besieged, 0, 10, 0, BUSHOU_FLAG_BESIEGING});
    const int full = AddShiro({0, -1, 2, 100});
    g_shiroInit[full].maxKokudaka = 100;
    const int done = AddShiro({0, -1, 2, 100});
    g_shiroInit[done].maxKokudaka = 5000;
    // 200 against the 100 it was added with marks the castle as developed, which keeps it off the
    // list.
    g_shiro[done].kokudaka = 200;  // developed in this phase
    AddShiro({1, -1, 2, 100});
    EXPECT_EQ(std::vector<int>{castle}, ListDevelopShiro(DEVELOP_KOKUDAKA, 0, 2));
    EXPECT_STREQ("1万0000石", DevelopValueText(DEVELOP_KOKUDAKA, 10000));

    EXPECT_EQ(DEVELOP_NOTHING_CHOSEN, ExecuteDevelop(DEVELOP_KEIZAI, 0, {}));
    EXPECT_EQ("楽市楽座を行う城を指定して下さい", ui.Entries().back().text);
    g_daimyou[0].shikin = 999;
    // 500 a castle make 1000 for the two. The command takes the castles it is given, so the one
    // missing from the list is accepted here.
    EXPECT_EQ(DEVELOP_NO_FUNDS, ExecuteDevelop(DEVELOP_KOKUDAKA, 0, {castle, done}));
    EXPECT_EQ("1000の費用が必要ですが、資金が足りません", ui.Entries().back().text);
    g_daimyou[0].shikin = 1000;  // exactly the cost is enough
    // The funds are checked before the question is asked, and a cancelled question leaves yield
    // and money as they were.
    ui.PushAnswer(IDCANCEL);
    EXPECT_EQ(DEVELOP_CANCELLED, ExecuteDevelop(DEVELOP_KOKUDAKA, 0, {castle, done}));
    EXPECT_EQ(10000, g_shiro[castle].kokudaka);
    EXPECT_EQ(DEVELOP_DONE, ExecuteDevelop(DEVELOP_KOKUDAKA, 0, {castle, done}));
    EXPECT_EQ("1000の費用が必要です。実行しますか？", ui.Entries().back().text);
    EXPECT_EQ(0, g_daimyou[0].shikin);
    EXPECT_GT(g_shiro[castle].kokudaka, 10000);
    EXPECT_GT(g_shiro[done].kokudaka, 200);
}
