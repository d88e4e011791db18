/*
 * Checks the small helpers of the world code, from rounding, random order and path folders to the
 * row comparisons of the list controls. The random and noise helpers keep state between calls, so
 * the tests first seed with MsSrand or restart the noise with true. Tests that need clans, castles
 * or generals start from the empty world of WorldTest. SortRows turns the sign of a comparison
 * into a row order that can be checked.
 */
#include "world_fixture.h"

#include "DaimyouStats.h"
#include "ListCompare.h"
#include "Random.h"
#include "RecruitIntention.h"
#include "Rounding.h"
#include "WorldUtil.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

TEST(WorldUtil, Rounding)
{
    // RoundAway moves a fraction of any size to the next whole number away from zero;
    // RoundHalfAway is checked on exact halves.
    EXPECT_EQ(-3, RoundAway(-2.1));
    EXPECT_EQ(2, RoundAway(2.0));
    EXPECT_EQ(3, RoundAway(2.1));
    EXPECT_EQ(0, RoundAway(0.0));
    EXPECT_EQ(-3, RoundHalfAway(-2.5));
    EXPECT_EQ(3, RoundHalfAway(2.5));
}

TEST(WorldUtil, AnglesAndInterpolation)
{
    // A full turn is the shortened constant 6.2831853; a more exact value of two pi would miss the
    // tolerance of this check.
    EXPECT_DOUBLE_EQ(6.2831853 - 1.0, NormalizeAngle(-1.0));
    EXPECT_DOUBLE_EQ(1.0, NormalizeAngle(1.0));
    // After x come the value and the x of each point. Both points lie at x = 3 here, so there is
    // no slope, and the result is a fixed 0.5 rather than the mean of 48.
    EXPECT_DOUBLE_EQ(0.5, InterpolateLinear(7.0, 100.0, 3.0, -4.0, 3.0));
    EXPECT_DOUBLE_EQ(15.0, InterpolateLinear(1.5, 20.0, 2.0, 10.0, 1.0));
}

TEST(WorldUtil, RandomOrderIsAReproduciblePermutation)
{
    int one[1] = {7};
    MakeRandomOrder(one, 1);
    EXPECT_EQ(0, one[0]);

    int four[4];
    MsSrand(1);  // draws 41, 18467, 6334, 26500: j = 0, 2, 2, 3
    MakeRandomOrder(four, 4);
    // Starting from 0, 1, 2, 3, only the second step moves anything: it swaps positions 1 and 2.
    EXPECT_EQ((std::vector<int>{0, 2, 1, 3}), std::vector<int>(four, four + 4));

    std::vector<int> a(20), b(20);
    MsSrand(12345);
    MakeRandomOrder(a.data(), 20);
    MsSrand(12345);
    MakeRandomOrder(b.data(), 20);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(i, sorted[i]);
}

// The calls depend on one another: true restarts the sequence, and each false goes one table entry
// further.
TEST(WorldUtil, NoiseSequence)
{
    // value = t + s, s the running sum (mod 256) including t
    EXPECT_EQ(49 + 49, GetNoiseValue(true));
    EXPECT_EQ(15 + 64, GetNoiseValue(false));
    EXPECT_EQ(17 + 81, GetNoiseValue(false));
    int last = 0;
    for (int i = 3; i < 100; ++i)
        last = GetNoiseValue(false);
    // The last value was 84 plus the running sum, so taking 84 off leaves the sum after 100
    // entries.
    const int sum = last - 84;  // the table's last entry is 84
    // After 100 values the table starts again while the sum runs on.
    EXPECT_EQ(49 + (sum + 49) % 256, GetNoiseValue(false));
    EXPECT_EQ(98, GetNoiseValue(true));
}

TEST(WorldUtil, FolderOfPath)
{
    struct Case {
        const char* path;
        int size;
        bool ok;
        const char* folder;
    } cases[] = {
        {"C:\\games\\a.snr", 260, true, "C:\\games\\"},
        {"dir/sub/x.vmf", 260, true, "dir/sub/"},
        {"a.snr", 260, true, ""},
        {"C:a.snr", 260, true, "C:"},
        {"C:\\表\\x", 260, true, "C:\\表\\"},    // 表 ends in 0x5C
        {"C:\\ソ.snr", 260, true, "C:\\"},       // ソ ends in 0x5C too
        {"C:\\games\\a.snr", 9, false, ""},      // needs 9 bytes and the NUL
        {"C:\\games\\a.snr", 10, true, "C:\\games\\"},
    };
    for (const Case& c : cases) {
        char folder[260];
        // The filler has no NUL, so a folder left unwritten or unterminated fails the comparison,
        // also in the case that must give an empty string.
        std::memset(folder, 'x', sizeof folder);
        EXPECT_EQ(c.ok, GetFolderOfPath(c.path, folder, c.size)) << c.path;
        EXPECT_STREQ(c.folder, folder) << c.path;
    }
}

TEST_F(WorldTest, BushouNumberLookups)
{
    AddBushou({0});
    AddBushou({0});
    // AddBushou numbers a general by his index, so a differing number is set by hand. Both tables
    // hold 40, and each lookup must answer from its own.
    g_bushou[1].bushouNo = 40;
    g_mitoujouBushou[0].bushouNo = 40;
    g_mitoujouCount = 1;
    EXPECT_EQ(1, BushouNoToIndex(40));
    EXPECT_EQ(-1, BushouNoToIndex(41));
    EXPECT_EQ(0, MitoujouBushouNoToIndex(40));
}

namespace {

// Sorts rows with a comparison the way the list controls do: a result above
// 0 puts the second row first.
template <typename Compare>
std::vector<int> SortRows(std::vector<int> rows, int column, Compare compare)
{
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < rows.size(); ++j) {
            // On a tie the earlier row stays the best, but the swap below can still carry a row
            // past its equals, so ties need not keep their order.
            if (compare(rows[best], rows[j], column) > 0)
                best = j;
        }
        std::swap(rows[i], rows[best]);
    }
    return rows;
}

}  // namespace

TEST_F(WorldTest, CompareBushouOrders)
{
    AddDaimyou(0).toushu = 1;
    AddDaimyou(1, DAIMYOU_SHINJUU, 0).toushu = 4;
    const int s = AddShiro({0, -1, 0, 0, 0, 0, 500});
    AddBushou({0, 2, s, 5, 100});   // 0: member of corps 2
    AddBushou({0, -1, s, 1, 1});    // 1: head of the independent clan 0
    AddBushou({0, -1, s, 9, 300});  // 2: clan 0, no corps
    AddBushou({0, 2, s, 0, 50});    // 3: leader of corps 2
    AddBushou({1, -1, s, 0, 0});    // 4: head of the vassal clan 1
    g_gundan[2].gundanchou = 3;
    const std::vector<int> rows = {0, 1, 2, 3, 4, 0x8000 | s};
    auto compare = [](int a, int b, int column) { return CompareBushou(a, b, column); };

    EXPECT_EQ((std::vector<int>{0, 0x8000 | s, 1, 2, 3, 4}), SortRows(rows, 0, compare));
    // By standing: the heads of the independent and the vassal clan, the general without a corps,
    // the corps leader, the member, and the castle row last.
    EXPECT_EQ((std::vector<int>{1, 4, 2, 3, 0, 0x8000 | s}), SortRows(rows, 1, compare));
    // By soldiers, most first: the castle's garrison of 500, then general 2 with 9 horse and 300
    // foot, down to general 4 with none.
    EXPECT_EQ((std::vector<int>{0x8000 | s, 2, 0, 3, 1, 4}), SortRows(rows, 4, compare));
    EXPECT_EQ(0, CompareBushou(1, 2, 99));
    EXPECT_EQ(0, CompareBushou(1, 2, 14));  // no prisoner screen
    // The global only borrows this local array; ResetWorld in TearDown sets the pointer back to
    // null. General 2 has the higher value and goes first.
    short intention[5] = {0, 0, 1, 0, 0};
    g_recruitIntention = intention;
    g_recruitIntentionCount = 5;
    EXPECT_EQ(1, CompareBushou(1, 2, 14));
    EXPECT_EQ(-1, CompareBushou(2, 1, 14));
}

TEST_F(WorldTest, CompareDaimyouOrders)
{
    for (int i = 0; i < 3; ++i)
        AddDaimyou(i);
    g_daimyouStats[0][0] = 5;
    g_daimyouStats[1][0] = 9;
    g_daimyouStats[2][0] = 5;
    g_daimyouStats[2][13] = 1;
    g_daimyou[1].kouzanGijutsu = 300;
    g_playerDaimyou = 2;
    auto compare = [](int a, int b, int column) { return CompareDaimyou(a, b, column); };
    const std::vector<int> rows = {0, 1, 2};
    EXPECT_EQ((std::vector<int>{0, 1, 2}), SortRows(rows, 0, compare));
    EXPECT_EQ((std::vector<int>{1, 0, 2}), SortRows(rows, 1, compare));   // stats 0
    // Clans 0 and 1 tie here. Clan 1 comes before 0 only because the swap that brought 2 to the
    // front sent 0 to the end.
    EXPECT_EQ((std::vector<int>{2, 1, 0}), SortRows(rows, 16, compare));  // stats 13
    EXPECT_EQ((std::vector<int>{1, 0, 2}), SortRows(rows, 13, compare));  // mining
    EXPECT_EQ((std::vector<int>{2, 1, 0}), SortRows(rows, 19, compare));  // player first
    EXPECT_EQ(0, CompareDaimyou(0, 2, 1));
}
