/*
 * Exercises a list of item and key pairs that keeps a running sum of its keys. The tests fill a
 * list, sort, edit or shuffle it, and read it back through the two helpers, one for the keys and
 * one for the items, so that a pair torn apart shows in one of them. Callers may also write the
 * public array directly, and the tests pin down that this mixes with the ordinary methods. The
 * shuffle test depends on the generator being seeded just before Randomize.
 */
#include "SortInt.h"

#include "Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Keys(const CSortInt& s)
{
    std::vector<int> k;
    for (int i = 0; i < s.GetCount(); ++i)
        k.push_back(s.GetSort(i));
    return k;
}

std::vector<int> Items(const CSortInt& s)
{
    std::vector<int> k;
    for (int i = 0; i < s.GetCount(); ++i)
        k.push_back(s.GetItem(i));
    return k;
}

}  // namespace

TEST(SortInt, SortsKeepPairsAndStableTies)
{
    // Keys 5 and 9 each occur twice, so the expected item lists also show whether ties keep their
    // order.
    CSortInt s(10);
    const int keys[] = {5, -2, 9, 5, 0, 9};
    for (int i = 0; i < 6; ++i)
        s.AddData(100 + i, keys[i]);
    EXPECT_EQ(s.GetSortSum(), 26);
    EXPECT_EQ(s.GetItem(s.GetMax()), 102);   // first of the largest
    EXPECT_EQ(s.GetItem(s.GetMin()), 101);

    s.SortTopLarge(-1);
    EXPECT_EQ(Keys(s), (std::vector<int>{9, 9, 5, 5, 0, -2}));
    EXPECT_EQ(Items(s), (std::vector<int>{102, 105, 100, 103, 104, 101}));
    // Starting from the descending list, 100 still precedes 103 and 102 precedes 105: ties keep
    // their current order, they are not reversed.
    s.SortTopSmall(-1);
    EXPECT_EQ(Keys(s), (std::vector<int>{-2, 0, 5, 5, 9, 9}));
    EXPECT_EQ(Items(s), (std::vector<int>{101, 104, 100, 103, 102, 105}));
    // With a count of 2 only the first two places are checked; the test demands nothing of the
    // order behind them.
    s.SortTopLarge(2);
    EXPECT_EQ(s.GetSort(0), 9);
    EXPECT_EQ(s.GetSort(1), 9);
}

TEST(SortInt, EditingKeepsTheSum)
{
    CSortInt s(2);   // adding beyond the capacity is allowed
    s.AddData(1, 10);
    s.AddData(2, 20);
    s.AddData(3, 30);
    s.SetSort(1, 5);
    // 10 + 5 + 30: the replaced key 20 has left the sum.
    EXPECT_EQ(s.GetSortSum(), 45);
    s.SetItem(1, 7);
    s.DeleteData(0);   // those behind move up
    EXPECT_EQ(Items(s), (std::vector<int>{7, 3}));
    EXPECT_EQ(s.GetSortSum(), 35);
    s.DeleteData(1);
    s.AddData(9, 1);
    EXPECT_EQ(Items(s), (std::vector<int>{7, 9}));
    s.DeleteAllData();
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_EQ(s.GetSortSum(), 0);
    // An empty list has no largest entry, so the index is -1.
    EXPECT_EQ(s.GetMax(), -1);
}

TEST(SortInt, CallersAppendThroughThePublicMembers)
{
    CSortInt s(4);
    ASSERT_GE(s.GetCapacity(), 4);
    const int keys[] = {3, 8, 1};
    for (int i = 0; i < 3; ++i) {
        // Both fields go into the slot at m_Count before the count grows, and the sum is raised by
        // hand because nothing else does so on this path.
        s.m_pData[s.m_Count].sort = keys[i];
        s.m_pData[s.m_Count].item = 10 + i;
        ++s.m_Count;
        s.m_SortSum += keys[i];
    }
    s.AddData(13, 5);   // mixes with AddData
    EXPECT_EQ(s.GetSortSum(), 17);
    s.SortTopLarge(-1);
    EXPECT_EQ(Items(s), (std::vector<int>{11, 13, 10, 12}));
    s.DeleteData(0);
    EXPECT_EQ(s.m_Count, 3);
    // Deleting the largest key takes it off the hand-kept sum as well: 17 - 8 = 9.
    EXPECT_EQ(s.m_SortSum, 9);
    EXPECT_EQ(s.m_pData[0].item, 13);
}

TEST(SortInt, PackedItems)
{
    CSortInt s(4);
    s.AddData(static_cast<short>(3), static_cast<short>(-1), 0);
    s.AddData(static_cast<short>(-2), static_cast<short>(7), 0);
    // The low half counts as unsigned, so -1 is stored as 65535 and GetItemLow returns that, while
    // the high half keeps its sign.
    EXPECT_EQ(s.GetItem(0), 3 * 65536 + 65535);
    EXPECT_EQ(s.GetItemHigh(0), 3);
    EXPECT_EQ(s.GetItemLow(0), 65535);
    EXPECT_EQ(s.GetItemHigh(1), -2);
    EXPECT_EQ(s.GetItemLow(1), 7);
}

TEST(SortInt, RandomizeShufflesOnlyTiesAndRepeatsForASeed)
{
    auto run = [](unsigned seed) {
        CSortInt s(40);
        // Item i gets key i % 3, which lets the check below recompute each key from its item.
        for (int i = 0; i < 40; ++i)
            s.AddData(i, i % 3);   // three runs of equal keys
        s.SortTopLarge(-1);
        MsSrand(seed);
        s.Randomize();
        return s;
    };
    CSortInt a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(Items(a), Items(b));
    EXPECT_NE(Items(a), Items(c));
    std::vector<int> keys = Keys(a);
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_GE(keys[i - 1], keys[i]);
    for (int i = 0; i < a.GetCount(); ++i)
        EXPECT_EQ(a.GetItem(i) % 3, a.GetSort(i));   // pairs stay together
    // Seed 1 draws 41, 18467, 6334: for a run of four, j = 41 % 4 = 1,
    // 18467 % 3 = 2, 6334 % 2 = 0.
    CSortInt four(4);
    for (int i = 1; i <= 4; ++i)
        four.AddData(i, 5);
    MsSrand(1);
    four.Randomize();
    // These draws match swaps made from the end: place 3 with 1 gives 1, 4, 3, 2, place 2 with
    // itself changes nothing, and place 1 with 0 gives 4, 1, 3, 2.
    EXPECT_EQ(Items(four), (std::vector<int>{4, 1, 3, 2}));
}
