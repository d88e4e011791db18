// The general table's order on generated worlds: the fought generals moved to
// its end at once, and the castles' lists the consistency pass rebuilds.
#include "BushouLifecycle.h"
#include "GameUiRecorder.h"
#include "GeneralPlacement.h"
#include "World.h"
#include "WorldChecksum.h"
#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

WORLD_GEN_SETUP SmallWorld(unsigned int seed)
{
    WORLD_GEN_SETUP setup;
    setup.seed = seed;
    setup.daimyou = 30;
    setup.shiro = 200;
    setup.bushou = 900;
    setup.gundan = 20;
    setup.gunsen = 100;
    return setup;
}

}  // namespace

// Moving the marked generals in one pass leaves the world as moving them one
// after the other (the clean-up after the battles did so) leaves it.
TEST(TableOrder, MarkedGeneralsMoveToTheEndAsOneAfterTheOther)
{
    struct Case {
        const char* name;
        std::function<bool(int index, int count)> mark;
    };
    const Case cases[] = {
        {"every seventh", [](int i, int) { return i % 7 == 3; }},
        {"the last alone", [](int i, int n) { return i == n - 1; }},
        {"the last two", [](int i, int n) { return i >= n - 2; }},
        {"the first and the last", [](int i, int n) { return i == 0 || i == n - 1; }},
        {"all", [](int, int) { return true; }},
        {"none", [](int, int) { return false; }},
    };
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    for (const Case& c : cases) {
        std::vector<char> marks;
        auto prepare = [&]() {
            GenerateWorld(SmallWorld(3));
            marks.assign(static_cast<size_t>(g_bushouCount), 0);
            for (int i = 0; i < g_bushouCount; ++i)
                marks[static_cast<size_t>(i)] = c.mark(i, g_bushouCount) ? 1 : 0;
            // Heads, leaders and lords among the marked and unmarked alike.
            for (int k = 0; k < GUNDAN_MAX; ++k)
                if (g_gundan[k].gundanchou < 0 && g_gundan[k].daimyou >= 0)
                    g_gundan[k].gundanchou = (k * 37) % g_bushouCount;
            g_shiro[1].shireikan = static_cast<short>(g_bushouCount - 1);
        };
        prepare();
        std::vector<int> moving;
        for (int i = 0; i < g_bushouCount; ++i)
            if (marks[static_cast<size_t>(i)])
                moving.push_back(i);
        // Each general's index once the marked ones before him have gone.
        for (size_t k = 0; k < moving.size(); ++k)
            MoveBushouToTableEnd(moving[k] - static_cast<int>(k));
        const std::uint64_t oneByOne = WorldChecksum();
        prepare();
        MoveMarkedBushouToTableEnd(marks);
        EXPECT_EQ(WorldChecksum(), oneByOne) << c.name;
    }
    ClearWorld();
}

// After the pass every castle lists, in table order, the first 20 of the
// generals standing in it (stationed, or besieging it) and names the last
// listed besieger's top clan: the departures before a general, and the moves
// of generals found in another side's castle, leave every entry naming the
// right general.
TEST(TableOrder, ConsistencyPassListsFollowTheTable)
{
    struct Case {
        const char* name;
        bool strangers;  // generals in another side's castle or in none
    };
    const Case cases[] = {{"departures and besiegers", false}, {"with strangers", true}};
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    for (const Case& c : cases) {
        for (unsigned int seed = 1; seed <= 3; ++seed) {
            GenerateWorld(SmallWorld(seed));
            g_autoRunning = 1;
            const int clans = g_activeDaimyouCount;
            for (int i = 0; i < g_bushouCount; ++i) {
                CBushou& b = g_bushou[i];
                if (b.daimyou < 0)
                    continue;
                if (i % 11 == 5)
                    b.daimyou = BUSHOU_GONE;
                else if (i % 13 == 6)
                    b.daimyou = BUSHOU_RONIN;
                else if (i % 5 == 2)
                    b.flags |= BUSHOU_FLAG_BESIEGING;
                else if (c.strangers && i % 19 == 7)
                    b.shiro = -1;
                else if (c.strangers && i % 23 == 8)
                    b.daimyou = static_cast<short>((b.daimyou + 1) % clans);
            }
            if (c.strangers)
                g_shiro[4].daimyou = -1;
            const int before = g_bushouCount;

            ValidateBushouLocations();
            ASSERT_LT(g_bushouCount, before) << c.name;
            std::vector<std::vector<int>> stationed(static_cast<size_t>(g_shiroCount));
            std::vector<std::vector<int>> besieging(static_cast<size_t>(g_shiroCount));
            std::vector<int> besiegerTop(static_cast<size_t>(g_shiroCount), -1);
            for (int i = 0; i < g_bushouCount; ++i) {
                const CBushou& b = g_bushou[i];
                ASSERT_GE(b.daimyou, BUSHOU_HELD) << c.name << " seed " << seed << " general " << i;
                if (b.daimyou < 0)
                    continue;
                ASSERT_GE(b.shiro, 0) << c.name << " seed " << seed << " general " << i;
                const size_t s = static_cast<size_t>(b.shiro);
                if (b.flags & BUSHOU_FLAG_BESIEGING) {
                    if (besieging[s].size() < SHIRO_BUSHOU_MAX) {
                        besieging[s].push_back(i);
                        besiegerTop[s] = GetTopDaimyou(b.daimyou);
                    }
                    continue;
                }
                EXPECT_EQ(GetTopDaimyou(b.daimyou), GetTopDaimyou(g_shiro[s].daimyou))
                    << c.name << " seed " << seed << " general " << i;
                if (stationed[s].size() < SHIRO_BUSHOU_MAX)
                    stationed[s].push_back(i);
            }
            for (int s = 0; s < g_shiroCount; ++s) {
                const CShiro& shiro = g_shiro[s];
                const std::vector<int> listed(shiro.bushouList, shiro.bushouList + shiro.bushouCount);
                const std::vector<int> houi(shiro.houiBushouList, shiro.houiBushouList + shiro.houiBushouCount);
                EXPECT_EQ(listed, stationed[static_cast<size_t>(s)]) << c.name << " seed " << seed << " castle " << s;
                EXPECT_EQ(houi, besieging[static_cast<size_t>(s)]) << c.name << " seed " << seed << " castle " << s;
                EXPECT_EQ(shiro.houiDaimyou, besiegerTop[static_cast<size_t>(s)]) << c.name << " castle " << s;
            }
        }
    }
    ClearWorld();
}

// The consistency pass that moves the fought generals to the table's end in
// its own walk over the generals leaves the world, and tells, what the move
// and then the pass leave and tell: with everyone in place (the pass lists
// them all during the move), with generals that leave the table or must
// move (before, among and after the fought ones, where the pass goes on in
// its own walk), and with few or no fought generals.
TEST(TableOrder, PassWithTheMoveOfTheFoughtAsAfterIt)
{
    struct Case {
        const char* name;
        std::function<bool(int index, int count)> fought;
        // Makes general `index` (of `count`) leave, move or besiege.
        std::function<void(int index, int count, CBushou& b)> spoil;
    };
    const int clans = 30;
    auto none = [](int, int, CBushou&) {};
    const Case cases[] = {
        {"every seventh fought, all in place", [](int i, int) { return i % 7 == 3; }, none},
        {"besiegers, a stranger early, the last two fought", [](int i, int n) { return i >= n - 2; },
         [](int i, int, CBushou& b) {
             if (i % 5 == 2)
                 b.flags |= BUSHOU_FLAG_BESIEGING;
             if (i == 40)
                 b.shiro = -1;
         }},
        {"departures late, the last three fought", [](int i, int n) { return i >= n - 3; },
         [clans](int i, int n, CBushou& b) {
             if (i > n * 2 / 3 && i % 11 == 5)
                 b.daimyou = BUSHOU_GONE;
             else if (i > n / 2 && i % 13 == 6)
                 b.daimyou = BUSHOU_RONIN;
             else if (i > n / 3 && i % 23 == 8)
                 b.daimyou = static_cast<short>((b.daimyou + 1) % clans);
         }},
        {"strangers among the fought only", [](int i, int) { return i % 7 == 3; },
         [clans](int i, int, CBushou& b) {
             if (i % 7 == 3 && i % 2 == 0 && b.daimyou >= 0)
                 b.daimyou = static_cast<short>((b.daimyou + 1) % clans);
             else if (i % 14 == 10)
                 b.daimyou = BUSHOU_HELD;
         }},
        {"the last alone fought", [](int i, int n) { return i == n - 1; }, none},
        {"the first alone fought, one departure", [](int i, int) { return i == 0; },
         [](int i, int n, CBushou& b) {
             if (i == n / 2)
                 b.daimyou = BUSHOU_GONE;
         }},
        {"nobody fought", [](int, int) { return false; }, none},
        {"all fought", [](int, int) { return true; }, none},
    };
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    struct Result {
        std::uint64_t checksum = 0;
        std::vector<std::string> notices;
    };
    for (const Case& c : cases) {
        for (unsigned int seed : {1u, 2u}) {
            auto run = [&](bool inThePass) {
                GenerateWorld(SmallWorld(seed));
                g_autoRunning = 1;
                // The generated ronin archived first.
                ValidateBushouLocations();
                const int n = g_bushouCount;
                for (int i = 0; i < n; ++i) {
                    CBushou& b = g_bushou[i];
                    if (b.daimyou < 0)
                        continue;
                    c.spoil(i, n, b);
                    if (c.fought(i, n))
                        b.flags |= BUSHOU_FLAG_BATTLE;
                }
                // Lords among the fought and the others, one beyond the table
                // and one the first of the fought.
                for (int s = 0; s < g_shiroCount; s += 3)
                    g_shiro[s].shireikan = static_cast<short>((s * 7) % n);
                g_shiro[1].shireikan = static_cast<short>(n + 2);
                for (int i = 0; i < n; ++i) {
                    if (g_bushou[i].flags & BUSHOU_FLAG_BATTLE) {
                        g_shiro[2].shireikan = static_cast<short>(i);
                        break;
                    }
                }
                for (int k = 0; k < GUNDAN_MAX; ++k)
                    if (g_gundan[k].gundanchou < 0 && g_gundan[k].daimyou >= 0)
                        g_gundan[k].gundanchou = (k * 37) % n;
                ui.Reset();
                if (inThePass) {
                    VALIDATE_EXTRAS extras;
                    extras.moveFlagged = BUSHOU_FLAG_BATTLE;
                    ValidateBushouLocations(extras);
                } else {
                    // The move on its own, then the pass.
                    std::vector<char> marks(static_cast<size_t>(n), 0);
                    for (int i = 0; i < n; ++i) {
                        CBushou& b = g_bushou[i];
                        marks[static_cast<size_t>(i)] = (b.flags & BUSHOU_FLAG_BATTLE) ? 1 : 0;
                        b.flags &= static_cast<WORD>(~BUSHOU_FLAG_BATTLE);
                    }
                    MoveMarkedBushouToTableEnd(marks);
                    ValidateBushouLocations();
                }
                Result r;
                r.checksum = WorldChecksum();
                for (const CGameUiRecorder::Entry& e : ui.Entries())
                    r.notices.push_back(std::to_string(static_cast<int>(e.kind)) + e.text);
                return r;
            };
            const Result after = run(false);
            const Result in = run(true);
            EXPECT_EQ(in.checksum, after.checksum) << c.name << " seed " << seed;
            EXPECT_EQ(in.notices, after.notices) << c.name << " seed " << seed;
        }
    }
    ClearWorld();
}
