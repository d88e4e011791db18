#include "SortList.h"

#include "GameMessage.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_messages;
void Record(LPCSTR text) { g_messages.push_back(text); }

void Fill(CSortList& list, const std::vector<int>& keys)
{
    list.count = static_cast<int>(keys.size());
    for (int i = 0; i < list.count; ++i) {
        list.keys[i] = keys[i];
        list.values[i] = 100 + i;
    }
}

std::vector<int> Keys(const CSortList& l) { return {l.keys, l.keys + l.count}; }
std::vector<int> Values(const CSortList& l) { return {l.values, l.values + l.count}; }

}  // namespace

TEST(SortList, CapacityMessages)
{
    g_messages.clear();
    SetGameMessageHandler(Record);
    {
        CSortList fits(49999);
        EXPECT_TRUE(g_messages.empty());
        EXPECT_EQ(49999, fits.count);
        CSortList big(50000);
        ASSERT_EQ(1u, g_messages.size());
        EXPECT_EQ(std::string("Debug Message : ソート数が50000以上です"), g_messages[0]);
        EXPECT_EQ(50000, big.capacity);
        CSortList negative(-1);
        ASSERT_EQ(2u, g_messages.size());
        EXPECT_EQ(std::string("Debug Message : ソート数がマイナスです"), g_messages[1]);
        EXPECT_EQ(0, negative.count);
    }
    SetGameMessageHandler(nullptr);
}

TEST(SortList, SortsCarryValuesWithKeys)
{
    CSortList list(10);
    Fill(list, {5, 1, 9, 3});
    list.SortTopSmall();
    EXPECT_EQ((std::vector<int>{1, 3, 5, 9}), Keys(list));
    EXPECT_EQ((std::vector<int>{101, 103, 100, 102}), Values(list));
    list.SortTopLarge();
    EXPECT_EQ((std::vector<int>{9, 5, 3, 1}), Keys(list));
    EXPECT_EQ((std::vector<int>{102, 100, 103, 101}), Values(list));
    // The exchange sort is not stable: 100 ends up behind the other 2.
    Fill(list, {2, 1, 2, 3});
    list.SortTopLarge();
    EXPECT_EQ((std::vector<int>{103, 102, 100, 101}), Values(list));
}

TEST(SortList, MinAndDelete)
{
    CSortList list(5);
    Fill(list, {5, 3, 3});
    EXPECT_EQ(1, list.GetMin());
    list.DeleteData(3);
    list.DeleteData(-1);
    EXPECT_EQ(3, list.count);
    list.DeleteData(0);
    EXPECT_EQ((std::vector<int>{3, 3}), Keys(list));
    EXPECT_EQ((std::vector<int>{101, 102}), Values(list));
    list.count = 1;
    EXPECT_EQ(0, list.GetMin());
}

TEST(SortList, TieShuffleIsReproducibleAndKeepsKeyOrder)
{
    const std::vector<int> keys = {7, 3, 7, 7, 1, 7, 3, 7};
    auto shuffled = [&](unsigned seed) {
        CSortList list(8);
        Fill(list, keys);
        list.SortTopLarge();
        MsSrand(seed);
        list.Randomize();
        EXPECT_EQ((std::vector<int>{7, 7, 7, 7, 7, 3, 3, 1}), Keys(list));
        return Values(list);
    };
    const std::vector<int> first = shuffled(1);
    EXPECT_EQ(first, shuffled(1));
    std::vector<int> sevens(first.begin(), first.begin() + 5);
    std::sort(sevens.begin(), sevens.end());
    EXPECT_EQ((std::vector<int>{100, 102, 103, 105, 107}), sevens);
    EXPECT_EQ(104, first[7]);
    bool differs = false;
    for (unsigned seed = 2; seed < 10 && !differs; ++seed)
        differs = shuffled(seed) != first;
    EXPECT_TRUE(differs);
}

TEST(SortList, PartialSortSettlesTheFirstPlaces)
{
    CSortList list(5);
    Fill(list, {1, 2, 3, 9, 8});
    list.SortTopLarge(2);
    EXPECT_EQ((std::vector<int>{9, 8, 1, 2, 3}), Keys(list));
}

TEST(SortList, TieShuffleDrawsAsTheRuleSays)
{
    // Seed 1 draws 41, 18467, 6334, 26500: r = j + k + floor(draw / 32768 x (L - k))
    // gives 0, 2, 2, 3 for a run of four.
    CSortList list(4);
    Fill(list, {5, 5, 5, 5});
    MsSrand(1);
    list.Randomize();
    EXPECT_EQ((std::vector<int>{100, 102, 101, 103}), Values(list));
    // Runs of one draw nothing; the run of two draws twice (r = 1, then 2).
    Fill(list, {9, 5, 5, 1});
    MsSrand(1);
    list.Randomize();
    EXPECT_EQ((std::vector<int>{100, 101, 102, 103}), Values(list));
    EXPECT_EQ(6334, MsRand());
}

// Every order the plain exchange sort gives, ties included, for both
// directions, whole and partial sorts and short and long lists.
namespace {

std::vector<int> PlainExchangeSort(std::vector<int> keys, std::vector<int> values, int n, bool large)
{
    const int count = static_cast<int>(keys.size());
    if (n < 0 || n > count)
        n = count;
    const int last = n < count ? n : count - 1;
    for (int i = 0; i < last; ++i)
        for (int j = i + 1; j < count; ++j)
            if (large ? keys[j] > keys[i] : keys[j] < keys[i]) {
                std::swap(keys[i], keys[j]);
                std::swap(values[i], values[j]);
            }
    return values;
}

}  // namespace

TEST(SortList, OrderIsThePlainExchangeSorts)
{
    auto reference = PlainExchangeSort;
    MsSrand(5);
    CSortList list(100);
    for (int round = 0; round < 300; ++round) {
        const int count = round % 2 == 0 ? round % 41 : 60 + round % 20;
        // Distinct keys now and then (the long lists' other way of sorting).
        const int spread = round % 5 == 0 ? 1000000 : 1 + round % 7;
        std::vector<int> keys;
        for (int i = 0; i < count; ++i)
            keys.push_back(MsRand() % spread);
        std::vector<int> values;
        for (int i = 0; i < count; ++i)
            values.push_back(100 + i);
        const int n = round % 3 == 0 ? -1 : static_cast<int>(MsRand() % (count + 2));
        const bool large = round / 2 % 2 == 0;
        Fill(list, keys);
        if (large)
            list.SortTopLarge(n);
        else
            list.SortTopSmall(n);
        EXPECT_EQ(reference(keys, values, n, large), Values(list)) << round;
        if (large) {
            // Settling the places one by one orders them the same.
            Fill(list, keys);
            const int places = n < 0 || n > count ? count : n;
            for (int i = 0; i < places; ++i)
                list.SettleLarge(i);
            EXPECT_EQ(reference(keys, values, n, large), Values(list)) << round;
        }
    }
}

// Long lists of mostly distinct keys with a few runs of equal keys (a clan
// ranking by kokudaka): the order of the ties is the plain exchange sort's,
// wherever the ties sit among the other keys, in both directions.
TEST(SortList, LongListsWithFewTiesKeepTheExchangeSortsOrder)
{
    MsSrand(11);
    for (int round = 0; round < 120; ++round) {
        const int count = 65 + static_cast<int>(MsRand() % 400);
        std::vector<int> keys, values;
        for (int i = 0; i < count; ++i) {
            keys.push_back(static_cast<int>(MsRand()) * 100 + i);
            values.push_back(100 + i);
        }
        // Up to 80 runs of 2 to 5 equal keys (more runs than the list sorts
        // by runs, now and then), the smallest and largest keys among them.
        const int runs = round % 4 == 3 ? 80 : 1 + round % 6;
        for (int r = 0; r < runs; ++r) {
            const int key = r == 0 ? -1 : r == 1 ? 1 << 30 : keys[MsRand() % count];
            const int copies = 2 + static_cast<int>(MsRand() % 4);
            for (int c = 0; c < copies; ++c)
                keys[MsRand() % count] = key;
        }
        const bool large = round % 2 == 0;
        CSortList list(count);
        Fill(list, keys);
        if (large)
            list.SortTopLarge();
        else
            list.SortTopSmall();
        EXPECT_EQ(PlainExchangeSort(keys, values, -1, large), Values(list)) << round;
    }
}
