#include "turnflow_fixture.h"

#include "BushouLifecycle.h"
#include "CtrlDulMap.h"
#include "DaimyouStats.h"
#include "HeadlessRunner.h"
#include "MonthlyEconomy.h"
#include "PersonnelServices.h"
#include "Random.h"
#include "ScenarioFixture.h"
#include "ScenarioTables.h"
#include "ScriptVariables.h"
#include "ShellGlobals.h"
#include "World.h"
#include "WorldChecksum.h"
#include "WorldFormulas.h"
#include "WorldGenerator.h"
#include "WorldSums.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string RunToText(const std::vector<std::string>& args, int* code, std::string* err)
{
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::FILE* out = std::tmpfile();
    std::FILE* errf = std::tmpfile();
    *code = RunHeadless(static_cast<int>(argv.size()), argv.data(), out, errf);
    auto read = [](std::FILE* f) {
        std::string s;
        std::rewind(f);
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        std::fclose(f);
        return s;
    };
    *err = read(errf);
    return read(out);
}

}  // namespace

// 24 automatic months of a small generated world, seed 1: the same world in
// both builds. Re-pinned whenever a rule replaces a least service.
TEST(Determinism, ChecksumAfter24AutomaticMonths)
{
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    MakeSmallWorld(8, 40, 160);
    g_autoRunning = 1;
    g_autoSkipEventMessages = 1;
    CGameFlow flow;
    flow.ProcessMonthEnd();
    EXPECT_EQ(flow.RunMonths(24), 24);
    EXPECT_EQ(g_year, 1562);
    EXPECT_EQ(g_month, 1);
    char text[32];
    std::snprintf(text, sizeof text, "%016" PRIx64, WorldChecksum());
    EXPECT_STREQ(text, "24959c8caa54167c");
    ClearWorld();
}

namespace {

WORLD_GEN_SETUP MidWorldSetup()
{
    WORLD_GEN_SETUP setup;
    setup.seed = 7;
    setup.daimyou = 60;
    setup.shiro = 600;
    setup.bushou = 3000;
    setup.gundan = 40;
    setup.gunsen = 400;
    return setup;
}

}  // namespace

// The month end's sums of all clans at once give what the one-clan sums give.
TEST(ClanBatches, SumsMatchTheOneClanSums)
{
    GenerateWorld(MidWorldSetup());
    for (int i = 0; i < g_bushouCount; i += 7)
        g_bushou[i].flags |= BUSHOU_FLAG_BESIEGING;
    for (int i = 0; i < g_gunsenTable.m_count; i += 3)
        g_gunsenTable.m_entries[i].flags |= GUNSEN_FLAG_BLOCKADE;
    g_shiro[5].daimyou = -1;  // a castle without owner counts for nobody
    CMonthlyEconomy economy;
    const int count = g_activeDaimyouCount;
    const CLAN_TAX_INPUTS in = CalcTaxInputsOfClans(count);
    const std::vector<int>& ijihi = in.ijihi;
    const std::vector<int>& shuunyuu = in.shuunyuu;
    const std::vector<int>& kokudaka = in.headKokudaka;
    const std::vector<int> shuukaku = economy.CalcHeadShuukakuOfClans(count, false);
    ASSERT_EQ(ijihi.size(), static_cast<size_t>(count));
    int withCorps = 0;
    for (int c = 0; c < count; ++c) {
        const size_t i = static_cast<size_t>(c);
        EXPECT_EQ(ijihi[i], CalcDaimyouIjihi(c)) << c;
        EXPECT_EQ(shuunyuu[i], CalcChokkatsuShuunyuu(c)) << c;
        EXPECT_EQ(kokudaka[i], SumGundanKokudaka(c, -1)) << c;
        EXPECT_EQ(shuukaku[i], economy.CalcShuukaku(c, -1, false)) << c;
        withCorps += SumGundanKokudaka(c, -1) != SumChokkatsuKokudaka(c);
    }
    EXPECT_GT(withCorps, 0);  // corps castles are left out of the head's part
    EXPECT_TRUE(CalcTaxInputsOfClans(0).ijihi.empty());
    ClearWorld();
}

// Choosing the heads of many clans at once changes the world as choosing
// them one clan after the other does, notices included.
TEST(ClanBatches, SuccessorsMatchOneClanAfterTheOther)
{
    auto prepare = [](std::vector<char>& wanted) {
        GenerateWorld(MidWorldSetup());
        g_autoRunning = 0;
        wanted.assign(static_cast<size_t>(g_activeDaimyouCount), 0);
        for (int c = 0; c < g_activeDaimyouCount; c += 2) {
            wanted[static_cast<size_t>(c)] = 1;
            if (c % 4 == 0)
                g_daimyou[c].toushu = TOUSHU_NONE;
        }
        // A clan whose generals all left: nobody to choose.
        for (int i = 0; i < g_bushouCount; ++i)
            if (g_bushou[i].daimyou == 6)
                g_bushou[i].daimyou = -1;
    };
    std::vector<char> wanted;
    CGameUiRecorder oneUi;
    std::uint64_t one = 0;
    {
        CScopedGameUi scoped(&oneUi);
        prepare(wanted);
        for (size_t c = 0; c < wanted.size(); ++c)
            if (wanted[c])
                SelectToushuSuccessor(static_cast<int>(c), false);
        one = WorldChecksum();
    }
    EXPECT_EQ(g_daimyou[6].toushu, TOUSHU_NONE);
    CGameUiRecorder allUi;
    {
        CScopedGameUi scoped(&allUi);
        prepare(wanted);
        SelectToushuSuccessors(wanted);
        EXPECT_EQ(WorldChecksum(), one);
    }
    EXPECT_FALSE(oneUi.Texts(CGameUiRecorder::kNotice).empty());
    EXPECT_EQ(allUi.Texts(CGameUiRecorder::kNotice), oneUi.Texts(CGameUiRecorder::kNotice));
    ClearWorld();
}

// The month end's one pass over the generals asks for the same successions
// and makes the same choices as the plain searches: the best succession
// right (lowest order, ties kept by the head), the right's clan stored
// plainly or with the high bit, heads of other clans, none or missing, and
// generals without a scenario record.
TEST(ClanBatches, HeadsToReplaceMatchThePlainSearch)
{
    struct Plain {
        int best = -1, bestOrder = 0;     // the month end's heir search
        int heir = -1, heirOrder = 9999;  // the choice: first lowest order
        int wise = -1, chibou = 0;        // else the last of the highest 智謀
    };
    auto rightOf = [](int i, int c, int& order) {
        const int no = g_bushou[i].bushouNo;
        if (no < 0 || no >= g_bushouInitCount)
            return false;
        const BUSHOU_INIT& init = g_bushouInit[no];
        const int stored = init.daimyou;
        order = init.keishou;
        return order != -1 && (stored < -2 ? (stored & 0x7FFF) == c : stored == c);
    };
    auto plainSearch = [&](int clans) {
        std::vector<Plain> p(static_cast<size_t>(clans));
        for (int i = 0; i < g_bushouCount; ++i) {
            const int c = g_bushou[i].daimyou;
            if (c < 0 || c >= clans)
                continue;
            Plain& x = p[static_cast<size_t>(c)];
            if (g_bushou[i].chibou >= x.chibou) {
                x.chibou = g_bushou[i].chibou;
                x.wise = i;
            }
            int order = 0;
            if (!rightOf(i, c, order))
                continue;
            if (order < x.heirOrder) {
                x.heirOrder = order;
                x.heir = i;
            }
            if (x.best < 0 || order < x.bestOrder || (order == x.bestOrder && x.best != g_daimyou[c].toushu)) {
                x.best = i;
                x.bestOrder = order;
            }
        }
        return p;
    };
    int kept = 0, replaced = 0, headHoldsBest = 0;
    for (const unsigned seed : {7u, 11u, 23u}) {
        WORLD_GEN_SETUP setup = MidWorldSetup();
        setup.seed = seed;
        GenerateWorld(setup);
        const int clans = g_activeDaimyouCount;
        // Few orders, so that equal rights are common.
        for (int no = 0; no < g_bushouInitCount; ++no) {
            BUSHOU_INIT& init = g_bushouInit[no];
            init.keishou = static_cast<signed char>(MsRand() % 4 - 1);
            const int r = MsRand() % 10;
            if (r == 0)
                init.daimyou = static_cast<short>(MsRand() % clans);
            else if (r < 3 && init.daimyou >= 0)
                init.daimyou = static_cast<short>(init.daimyou | 0x8000);
        }
        for (int i = 0; i < g_bushouCount; i += 37)
            g_bushou[i].bushouNo = -1;
        // Clans where nobody holds a right choose by 智謀.
        for (int i = 0; i < g_bushouCount; ++i) {
            const int no = g_bushou[i].bushouNo;
            if (g_bushou[i].daimyou % 7 == 6 && no >= 0)
                g_bushouInit[no].keishou = -1;
        }
        // Heads: none, another clan's general, -1, or a general holding the
        // best right (the first, a middle or the last of the equals).
        const std::vector<Plain> before = plainSearch(clans);
        for (int c = 0; c < clans; ++c) {
            CDaimyou& d = g_daimyou[c];
            switch (c % 5) {
            case 0:
                d.toushu = TOUSHU_NONE;
                break;
            case 1: {
                // Another clan's general, who may hold this clan's best right.
                const int other = g_daimyou[(c + 1) % clans].toushu;
                d.toushu = other;
                const int no = other >= 0 ? g_bushou[other].bushouNo : -1;
                if (no >= 0 && c % 2 && before[static_cast<size_t>(c)].heir >= 0) {
                    g_bushouInit[no].daimyou = static_cast<short>(c);
                    g_bushouInit[no].keishou = static_cast<signed char>(before[static_cast<size_t>(c)].heirOrder);
                }
                break;
            }
            case 2:
                d.toushu = -1;
                break;
            case 3: {
                const int order = before[static_cast<size_t>(c)].heirOrder;
                std::vector<int> equals;
                for (int i = 0; i < g_bushouCount; ++i) {
                    int o = 0;
                    if (g_bushou[i].daimyou == c && rightOf(i, c, o) && o == order)
                        equals.push_back(i);
                }
                if (!equals.empty())
                    d.toushu = equals[static_cast<size_t>(c / 5) % equals.size()];
                break;
            }
            default:
                break;
            }
        }

        const std::vector<Plain> plain = plainSearch(clans);
        CToushuChoices choices(clans);
        choices.ConsiderAll();
        for (int c = 0; c < clans; ++c) {
            const Plain& x = plain[static_cast<size_t>(c)];
            const int head = g_daimyou[c].toushu;
            const bool wanted = (x.best >= 0 && x.best != head) || head == TOUSHU_NONE;
            EXPECT_EQ(choices.NeedsNewHead(c), wanted) << seed << " clan " << c;
            const int chosen = x.heir >= 0 ? x.heir : x.wise;
            EXPECT_EQ(choices.Chosen(c), chosen < 0 ? TOUSHU_NONE : chosen) << seed << " clan " << c;
            (wanted ? replaced : kept) += 1;
            headHoldsBest += x.best >= 0 && x.best == head;
        }
    }
    EXPECT_GT(kept, 20);
    EXPECT_GT(replaced, 20);
    EXPECT_GT(headHoldsBest, 10);
    ClearWorld();
}

// The reserve step after the illness step takes the clans' counts of
// generals the illness step leaves instead of counting the table: the same
// deaths, appearances, retainers, reports and draws. Clans hold about as many
// generals as they would be given retainers up to, so a count off by one
// changes who gets one.
TEST(ClanBatches, ReserveStepTakesTheIllnessStepsCounts)
{
    struct Result {
        std::uint64_t checksum = 0;
        std::string deaths, appearances;
        int next = 0, count = 0;
    };
    auto run = [](unsigned seed, bool kept) {
        WORLD_GEN_SETUP setup = MidWorldSetup();
        setup.seed = seed;
        setup.bushou = 500;
        setup.mitoujou = 300;
        GenerateWorld(setup);
        g_year += 4;  // deaths and appearances are due
        g_bushouHojuu = 1;
        g_playerDaimyou = 2;
        CTestFlow flow;
        CString deaths, appearances;
        flow.CGameFlow::ProcessIllnessDeaths(deaths);
        const std::vector<int>& counts = flow.ClanGeneralsAfterIllness();
        std::vector<int> fresh(DAIMYOU_MAX, 0);
        for (int i = 0; i < g_bushouCount; ++i)
            if (g_bushou[i].daimyou >= 0 && g_bushou[i].daimyou < DAIMYOU_MAX)
                ++fresh[static_cast<size_t>(g_bushou[i].daimyou)];
        EXPECT_EQ(counts, fresh) << seed;
        Result r;
        r.count = g_bushouCount;
        if (kept)
            ProcessReserveBushou(appearances, counts);
        else
            ProcessReserveBushou(appearances);
        r.count = g_bushouCount - r.count;
        r.checksum = WorldChecksum();
        r.deaths = static_cast<LPCSTR>(deaths);
        r.appearances = static_cast<LPCSTR>(appearances);
        r.next = MsRand();
        return r;
    };
    for (const unsigned seed : {7u, 19u, 31u}) {
        const Result plain = run(seed, false);
        const Result kept = run(seed, true);
        EXPECT_FALSE(plain.deaths.empty()) << seed;
        EXPECT_GT(plain.count, 10) << seed;  // appeared and made generals
        EXPECT_EQ(kept.checksum, plain.checksum) << seed;
        EXPECT_EQ(kept.deaths, plain.deaths) << seed;
        EXPECT_EQ(kept.appearances, plain.appearances) << seed;
        EXPECT_EQ(kept.count, plain.count) << seed;
        EXPECT_EQ(kept.next, plain.next) << seed;
    }
    ClearWorld();
}

// Retiring generals within one pass (successors searched only for those who
// lead) changes the world as retiring them one after the other does: heads
// and corps leaders among them, and heads chosen in the pass who then go.
TEST(ClanBatches, RetirementPassMatchesOneAfterTheOther)
{
    auto retireAll = [](bool inPass) {
        GenerateWorld(MidWorldSetup());
        g_autoRunning = 0;
        g_playerDaimyou = 3;
        std::vector<int> order;
        for (int i = 0; i < g_bushouCount; i += 3)
            order.push_back(i);
        for (int c = 0; c < g_activeDaimyouCount; c += 2)
            order.push_back(g_daimyou[c].toushu);
        for (const CGundan& k : g_gundan)
            order.push_back(k.gundanchou);
        CRetirementPass pass;
        for (size_t n = 0; n < order.size(); ++n) {
            if (inPass)
                pass.Retire(order[n], n % 2 == 0);
            else
                RetireBushou(order[n], n % 2 == 0);
        }
        return WorldChecksum();
    };
    CGameUiRecorder oneUi, passUi;
    std::uint64_t one = 0;
    {
        CScopedGameUi scoped(&oneUi);
        one = retireAll(false);
    }
    {
        CScopedGameUi scoped(&passUi);
        EXPECT_EQ(retireAll(true), one);
    }
    EXPECT_FALSE(oneUi.Texts(CGameUiRecorder::kNotice).empty());
    EXPECT_EQ(passUi.Texts(CGameUiRecorder::kNotice), oneUi.Texts(CGameUiRecorder::kNotice));
    ClearWorld();
}

namespace {

// A generated world in the given month whose provinces lie in three regions
// (so that a harvest has good and poor crops).
void GenerateRegionWorld(int month)
{
    WORLD_GEN_SETUP setup = MidWorldSetup();
    setup.month = month;
    GenerateWorld(setup);
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    delete[] map.m_pKuni;
    map.m_KuniCount = g_kuniCount;
    map.m_pKuni = new ZoDulMap::tagKUNI[static_cast<size_t>(g_kuniCount)]();
    for (int k = 0; k < g_kuniCount; ++k)
        map.m_pKuni[k].Region = static_cast<short>(k % 3);
    g_regionCount = 3;
}

void ClearRegionWorld()
{
    ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    delete[] map.m_pKuni;
    map.m_pKuni = nullptr;
    map.m_KuniCount = 0;
    g_regionCount = 0;
    ClearWorld();
}

}  // namespace

// September: adding up the heads' harvest sums for the tax levels first
// leaves the clans' settling as it is (good and poor crops included).
TEST(ClanBatches, KeptHarvestSumsSettleAsFreshOnes)
{
    auto settle = [](bool keep) {
        GenerateRegionWorld(9);
        g_autoRunning = 1;
        CMonthlyEconomy economy;
        economy.Harvest();
        if (keep)
            economy.CalcHeadShuukakuOfClans(g_activeDaimyouCount, false);
        for (int c = 0; c < g_activeDaimyouCount; ++c)
            economy.SettleDaimyou(c, c % TAX_LEVEL_COUNT);
        return WorldChecksum();
    };
    EXPECT_EQ(settle(true), settle(false));
    ClearRegionWorld();
}

// Settling every clan from the sums prepared in the indexing passes changes
// the world, draws and screens as settling unit by unit from the tables
// does: besieged castles and generals, vassals with corps, trade ships due,
// and clans whose men desert (after which their own sums no longer hold).
TEST(ClanBatches, PreparedSettlementMatchesUnitByUnit)
{
    struct Result {
        std::uint64_t checksum;
        int nextDraw;
        std::vector<int> mines;
        std::vector<CGameUiRecorder::Entry> screens;
    };
    auto settle = [](int month, bool prepared) {
        CGameUiRecorder ui;
        CScopedGameUi scoped(&ui);
        GenerateRegionWorld(month);
        g_autoRunning = 0;
        g_playerDaimyou = 5;  // a vassal
        for (int i = 0; i < g_bushouCount; i += 7)
            g_bushou[i].flags |= BUSHOU_FLAG_BESIEGING;
        // Besieged castles with and without generals, and generals whose
        // castle is besieged while their clan's castles are not.
        for (int i = 0; i < g_shiroCount; ++i) {
            if (i % 11 == 0) {
                g_shiro[i].houiBushouCount = 1;
            } else if (i % 5 == 1 && i + 1 < g_shiroCount) {
                g_shiro[i].houiBushouCount = 1;
                for (int k = 0; k < g_shiro[i].bushouCount; ++k)
                    g_bushou[g_shiro[i].bushouList[k]].shiro = static_cast<short>(i + 1);
            }
        }
        for (int i = 0; i < g_bushouCount; i += 13)
            g_bushou[i].shiro = (i / 13 % 20) * 11;
        for (int i = 0; i < g_shiroCount; i += 3) {
            g_shiroInit[i].flags |= SHIRO_FLAG_PORT;
            KOUEKI_VOYAGE& v = g_shiro[i].voyages[i % SHIRO_VOYAGE_MAX];
            v.ships = static_cast<signed char>(1 + i % 4);
            v.partner = static_cast<BYTE>(i % 3);
            v.monthsLeft = static_cast<signed char>(i % 2);
            v.months = 3;
        }
        for (int c = 0; c < g_activeDaimyouCount; ++c)
            if (c % 4 == 0 || g_daimyou[c].type == DAIMYOU_SHINJUU)
                g_daimyou[c].shikin = -100000000;
        for (CGundan& g : g_gundan)
            g.shikin = -100000000;
        g_gundan[0].daimyou = 5;  // a vassal's corps
        CMonthlyEconomy economy;
        economy.Harvest();
        if (prepared) {
            economy.PrepareSettlement(g_activeDaimyouCount);
            const CLAN_TAX_INPUTS in = economy.TakeTaxInputs();
            const CLAN_TAX_INPUTS want = CalcTaxInputsOfClans(month == 9 ? g_activeDaimyouCount : 0);
            EXPECT_EQ(in.ijihi, want.ijihi);
            EXPECT_EQ(in.shuunyuu, want.shuunyuu);
            EXPECT_EQ(in.headKokudaka, want.headKokudaka);
            // Each unit's upkeep and besieged mark before settling.
            CMonthlyEconomy fresh;
            for (int c = 0; c < g_activeDaimyouCount; ++c)
                for (int g = -1; g < GUNDAN_MAX; ++g) {
                    if (g >= 0 && (g_gundan[g].gundanchou == -1 || g_gundan[g].daimyou != c))
                        continue;
                    ECONOMY_UPKEEP a, b;
                    bool besiegedA = false, besiegedB = false;
                    EXPECT_EQ(economy.CalcUpkeep(c, g, false, a, besiegedA),
                              fresh.CalcUpkeep(c, g, false, b, besiegedB));
                    EXPECT_EQ(besiegedA, besiegedB) << c << " " << g;
                }
        }
        for (int c = 0; c < g_activeDaimyouCount; ++c)
            economy.SettleDaimyou(c, c % TAX_LEVEL_COUNT);
        Result r;
        r.checksum = WorldChecksum();
        r.nextDraw = MsRand();
        for (int c = 0; prepared && c < g_activeDaimyouCount; ++c)
            r.mines.push_back(economy.MinesOf(c));
        r.screens = ui.Entries();
        return r;
    };
    for (const int month : {1, 9}) {
        const Result fresh = settle(month, false);
        std::vector<int> mines(static_cast<size_t>(g_activeDaimyouCount), 0);
        for (int i = 0; i < g_shiroCount; ++i)
            if (g_shiro[i].daimyou >= 0 && g_shiro[i].daimyou < g_activeDaimyouCount)
                mines[static_cast<size_t>(g_shiro[i].daimyou)] += g_shiro[i].kouzan;
        const Result fast = settle(month, true);
        EXPECT_EQ(fast.checksum, fresh.checksum) << month;
        EXPECT_EQ(fast.nextDraw, fresh.nextDraw) << month;
        EXPECT_EQ(fast.mines, mines) << month;
        ASSERT_EQ(fast.screens.size(), fresh.screens.size()) << month;
        for (size_t k = 0; k < fast.screens.size(); ++k) {
            const CGameUiRecorder::Entry &a = fast.screens[k], &b = fresh.screens[k];
            EXPECT_EQ(a.kind, b.kind) << k;
            EXPECT_EQ(a.text, b.text) << k;
            EXPECT_EQ(a.ships.size(), b.ships.size()) << k;
            EXPECT_EQ(a.report.besieged, b.report.besieged) << k;
            EXPECT_TRUE(std::equal(a.report.income, a.report.income + 5, b.report.income)) << k;
            EXPECT_TRUE(std::equal(a.report.upkeep, a.report.upkeep + 7, b.report.upkeep)) << k;
            EXPECT_EQ(a.report.corps.size(), b.report.corps.size()) << k;
        }
        // Men deserted, ships came back and a screen showed it.
        bool shipsShown = false;
        for (const CGameUiRecorder::Entry& e : fresh.screens)
            shipsShown |= e.kind == CGameUiRecorder::kTradeShipReturn;
        EXPECT_TRUE(shipsShown) << month;
    }
    ClearRegionWorld();
}

namespace {

// Every clan run by the computer, the watcher's slot the player's.
void RunByComputer()
{
    g_autoRunning = 1;
    g_fullDelegation = 1;
    g_viewDaimyou = g_playerDaimyou = g_daimyouInitCount - 1;
}

// Every ninth general, unless he heads his clan, the willing prisoner of
// the next clan.
void TakePrisoners()
{
    for (int i = 0; i < g_bushouCount; i += 9) {
        const int c = g_bushou[i].daimyou;
        if (c < 0 || i == g_daimyou[c].toushu)
            continue;
        CaptureBushou((c + 1) % g_activeDaimyouCount, i);
        g_bushou[i].refusal = 0;
    }
}

// Clans 10, 13, ... 37 follow clan c - 7 (vassals and subordinates by turns).
void MakeFollowers()
{
    for (int c = 10; c < 40; c += 3) {
        g_daimyou[c].type = c % 2 ? DAIMYOU_SHINJUU : DAIMYOU_JUUZOKU;
        g_daimyou[c].shuka = static_cast<short>(c - 7);
    }
}

}  // namespace

// The ranking shown after the computer clans' personnel steps (kept from
// the phase's start) is the ranking the castles and clans then give:
// prisoners recruited and hostages raised change no castle or clan standing.
TEST(ClanBatches, RankingAfterThePersonnelStepsIsAFreshOne)
{
    CGameUiRecorder ui;
    CScopedGameUi scoped(&ui);
    GenerateWorld(MidWorldSetup());
    RunByComputer();
    TakePrisoners();
    for (int i = 4; i < g_bushouCount; i += 31) {
        CBushou& b = g_bushou[i];
        if (b.daimyou < 0 || i == g_daimyou[b.daimyou].toushu)
            continue;
        b.homeDaimyou = b.daimyou;
        b.holderDaimyou = g_daimyou[b.daimyou].shuka;
        b.daimyou = BUSHOU_HELD;
        b.status = BUSHOU_HOSTAGE;
    }
    CGameFlow flow;
    flow.ProcessMonthEnd();
    ASSERT_EQ(g_phase, PHASE_JINJI);
    int recruited = 0;
    for (int i = 0; i < g_bushouCount; i += 9)
        recruited += g_bushou[i].status == BUSHOU_NORMAL && g_bushou[i].daimyou >= 0;
    EXPECT_GT(recruited, 0);
    const std::vector<GameClanRow> kept = ui.lastRanking;
    flow.UpdateDaimyouStats();
    ASSERT_EQ(kept.size(), ui.lastRanking.size());
    for (size_t r = 0; r < kept.size(); ++r) {
        EXPECT_EQ(kept[r].daimyou, ui.lastRanking[r].daimyou) << r;
        EXPECT_EQ(kept[r].name, ui.lastRanking[r].name) << r;
        EXPECT_EQ(kept[r].image, ui.lastRanking[r].image) << r;
        EXPECT_EQ(kept[r].kokudaka, ui.lastRanking[r].kokudaka) << r;
    }
    ClearWorld();
}

// The month end's ranking and the one at the personnel phase's start take
// the castles and koku of each owner from walks over the castles made for
// other steps (the siege reset's; the economy's, or September's koku
// growth): every ranking is the one a walk of its own gives, stats and rows,
// vassals, ownerless castles and the clans of the whole table included.
TEST(ClanBatches, RankingsFromKeptSumsAreFreshOnes)
{
    // Each ranking is made again at once (from the castles: the sums serve
    // one ranking) and compared.
    class CCheckedFlow : public CGameFlow {
    public:
        void StartPhase(int phase) override { held = phase; }
        void UpdateDaimyouStats() override
        {
            const size_t fields = sizeof g_daimyouStats / sizeof g_daimyouStats[0][0];
            CGameFlow::UpdateDaimyouStats();
            const std::vector<int> kept(&g_daimyouStats[0][0], &g_daimyouStats[0][0] + fields);
            const std::vector<GameClanRow> keptRows = ui->lastRanking;
            CGameFlow::UpdateDaimyouStats();
            const std::vector<int> fresh(&g_daimyouStats[0][0], &g_daimyouStats[0][0] + fields);
            EXPECT_EQ(kept, fresh) << g_month << " ranking " << checks;
            ASSERT_EQ(keptRows.size(), ui->lastRanking.size());
            EXPECT_GT(keptRows.size(), 40u);
            for (size_t r = 0; r < keptRows.size(); ++r) {
                EXPECT_EQ(keptRows[r].daimyou, ui->lastRanking[r].daimyou) << g_month << " " << r;
                EXPECT_EQ(keptRows[r].image, ui->lastRanking[r].image) << g_month << " " << r;
                EXPECT_EQ(keptRows[r].kokudaka, ui->lastRanking[r].kokudaka) << g_month << " " << r;
            }
            ++checks;
        }
        CGameUiRecorder* ui = nullptr;
        int held = -1;
        int checks = 0;
    };
    for (const int month : {1, 9}) {
        CGameUiRecorder ui;
        CScopedGameUi scoped(&ui);
        WORLD_GEN_SETUP setup = MidWorldSetup();
        setup.month = month;
        GenerateWorld(setup);
        RunByComputer();
        MakeFollowers();
        for (int i = 0; i < g_shiroCount; i += 41)
            g_shiro[i].daimyou = -1;
        CCheckedFlow flow;
        flow.ui = &ui;
        flow.ProcessMonthEnd();  // its own ranking
        ASSERT_EQ(flow.held, PHASE_JINJI);
        flow.UpdateDaimyouStats();  // the phase's start
        EXPECT_EQ(flow.checks, 2) << month;
        // The sums served once: later rankings see the castles as they are.
        const int owner = g_shiro[1].daimyou;
        ASSERT_GE(owner, 0);
        const int before = g_daimyouStats[owner][1];
        g_shiro[1].kokudaka += 1000;
        flow.CGameFlow::UpdateDaimyouStats();
        EXPECT_EQ(g_daimyouStats[owner][1], before + 1000) << month;
    }
    ClearWorld();
}

// The personnel phase's first steps after a month end take the generals'
// lists and the prisoners from the economy's walk over the generals: the
// same recruits, guests and draws as lists of their own, with prisoners,
// hostages and vassals' guests about.
TEST(ClanBatches, PersonnelStepsAfterTheMonthEndTakeTheEconomysLists)
{
    // Drops the kept lists, so that the steps list the generals themselves.
    class CFreshListsFlow : public CGameFlow {
    public:
        void StartPhase(int phase) override
        {
            std::vector<int> none, noPrisoners;
            m_personnelAI->KeepLists(none, noPrisoners);
            CGameFlow::StartPhase(phase);
        }
    };
    auto run = [](bool kept, unsigned seed, int month) {
        CGameUiRecorder ui;
        CScopedGameUi scoped(&ui);
        WORLD_GEN_SETUP setup = MidWorldSetup();
        setup.seed = seed;
        setup.month = month;
        GenerateWorld(setup);
        RunByComputer();
        MakeFollowers();
        TakePrisoners();
        for (int i = 4; i < g_bushouCount; i += 7) {
            CBushou& b = g_bushou[i];
            if (b.daimyou < 0 || i == g_daimyou[b.daimyou].toushu)
                continue;
            // Held by the master of a vassal clan (raised as its guest when
            // of age), else by another clan.
            const CDaimyou& home = g_daimyou[b.daimyou];
            const bool follower = home.type == DAIMYOU_SHINJUU || home.type == DAIMYOU_JUUZOKU;
            b.homeDaimyou = b.daimyou;
            b.holderDaimyou = static_cast<short>(follower ? home.shuka : (b.daimyou + 3) % g_activeDaimyouCount);
            b.daimyou = BUSHOU_HELD;
            b.status = BUSHOU_HOSTAGE;
            b.birthYear = static_cast<short>(g_year - 20);
        }
        std::unique_ptr<CGameFlow> flow = kept ? std::make_unique<CGameFlow>() : std::make_unique<CFreshListsFlow>();
        flow->ProcessMonthEnd();
        EXPECT_EQ(g_phase, PHASE_JINJI);
        int recruited = 0;
        for (int i = 0; i < g_bushouCount; ++i)
            recruited += g_bushou[i].status == BUSHOU_GUEST;
        return std::make_pair(WorldChecksum() ^ static_cast<std::uint64_t>(MsRand()), recruited);
    };
    for (const unsigned seed : {7u, 13u})
        for (const int month : {1, 9}) {
            const auto fresh = run(false, seed, month);
            const auto kept = run(true, seed, month);
            EXPECT_EQ(kept.first, fresh.first) << seed << " " << month;
            EXPECT_EQ(kept.second, fresh.second) << seed << " " << month;
            EXPECT_GT(fresh.second, 0) << seed << " " << month;  // guests were made
        }
    ClearWorld();
}

namespace {

// Two clans, three castles and two generals on the test map.
const char* const kRunnerScenario =
    "ScenarioVer 11\nMapFile test.map\nStandardAge 60\n"
    "Daimyou {\nD1, 甲家, NORMAL, 5, 500, 1000, 20, 4, NO, NORMAL, \"\"\n"
    "D2, 乙家, NORMAL, 0, 0, -1, 0, 0, NO, NORMAL, \"\"\n}\n"
    "ShiroType {\nT1, NORMAL, NORMAL, IMG_A, NORMAL, NORMAL, NORMAL, NORMAL, IMG_B, NORMAL, NORMAL, NORMAL, "
    "NORMAL, NORMAL, 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n}\n"
    "Shiro {\nS1, 一城, K1, 5, 0, 100, 200, 5000, 4000, 300, 200, 10, 5, YES, 3, 7, NO, 50, T1, D1, \"\"\n"
    "S2, 二城, K3, 0, 0, 300, 200, 5000, 4000, 300, 200, 10, 5, NO, 0, 0, YES, 50, T1, D2, \"\"\n"
    "S3, 三城, K3, 10, 10, 500, 200, 5000, 4000, 300, 200, 10, 5, NO, 0, 0, NO, 50, T1, D2, \"\"\n}\n"
    "ShiroConnect {\nS1, S2, SEA, LINE\nS2, S3, BROAD, ARC, 400, 100\n}\n"
    "Bushou {\nB1, 一郎, 9, 8, 7, 6, 5, 4, 3, 150, 300, 100, 1534, 1590, SENSHI, 1549, D1, 0, S1, \"\"\n"
    "B2, 二郎, 5, 5, 5, 5, 5, 5, 5, 0, 100, 0, 1519, 1562, UNKNOWN, 1540, D2, 0, S2, \"\"\n}\n";

}  // namespace

TEST(HeadlessRunner, RunsAScenarioAndRefusesBadInput)
{
    InstallTestMap();
    const std::string path = WriteTempFile(kRunnerScenario, "runner.snr");
    int code = 0;
    std::string err;
    const std::string first = RunToText({path, "1", "-1", "30"}, &code, &err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(first, "months 30\nchecksum bf4a1a974896c08e\n");
    // The same seed gives the same run; a player's clan plays another game.
    EXPECT_EQ(RunToText({path, "1", "-1", "30"}, &code, &err), first);
    const std::string played = RunToText({path, "1", "0", "30"}, &code, &err);
    EXPECT_EQ(code, 0) << err;
    // (The passive player loses his clan to the computer before month 30.)
    EXPECT_EQ(played, "months 28\nchecksum c72a51fe5d582761\n");
    RunToText({path, "1", "3", "3"}, &code, &err);  // no such clan
    EXPECT_EQ(code, 2);

    EXPECT_EQ(RunToText({path, "1", "-1"}, &code, &err), "");
    EXPECT_EQ(code, 2);
    EXPECT_EQ(err.find("usage: "), 0u);
    RunToText({path, "x", "-1", "3"}, &code, &err);
    EXPECT_EQ(code, 2);

    const std::string bad = WriteTempFile("ScenarioVer 11\nDaimyou {\nbroken\n", "bad.snr");
    EXPECT_EQ(RunToText({bad, "1", "-1", "3"}, &code, &err), "");
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(err.empty());
    RunToText({path + ".missing", "1", "-1", "3"}, &code, &err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("cannot be opened"), std::string::npos);
    ClearWorld();
}

// The same scenario with a timed event and condition events, 24 automatic
// months: the events change the world, and the checksum (with the fired
// flags and the script variables) is the same in both builds.
TEST(HeadlessRunner, RunsAScenarioWithEvents)
{
    InstallTestMap();
    // Both clans stand still (STATIC), so that no conquest ends the run early.
    std::string scenario = kRunnerScenario;
    for (size_t at; (at = scenario.find(", NO, NORMAL,")) != std::string::npos;)
        scenario.replace(at, 13, ", NO, STATIC,");
    const std::string path = WriteTempFile(
        scenario +
        "Event {\nE1, 豊作\n}\n"
        "EventDetail {\nE1 {\nEffect KOKUDAKA, 10, 5\n"
        "Probability {\nK1, 50,50,50,50,50,50,50,50,50,50,50,50\nK3, 30,30,30,30,30,30,30,30,30,30,30,30\n}\n}\n}\n"
        "ConditionalEvent {\n"
        "C1 {\nTitle \"毎月\"\nRepeatType REPEATABLE\nLoopType DAIMYOU\nLoopVariable DaimyouA\n"
        "Condition {\nCONDITION_DAIMYOU_EXIST, VARIABLE, NONE, NONE, NONE, 0, 0\n}\n"
        "Happening {\nHAPPENING_ADD, NONE, NONE, NONE, NONE, NONE, NONE, months, 1\n}\n"
        "Happening {\nHAPPENING_DAIMYOU_KEIZAI_PLUS, D2, NONE, NONE, NONE, NONE, NONE, 3, 0\n}\n}\n"
        "C2 {\nTitle \"一度\"\n"
        "Condition {\nCONDITION_LARGE_EQUAL, NONE, NONE, NONE, NONE, months, 12\n}\n"
        "Happening {\nHAPPENING_DAIMYOU_SHIKIN, D2, NONE, NONE, NONE, NONE, NONE, months*100, 0\n}\n"
        "Happening {\nHAPPENING_SHIRO_SHOZOKU_CHANGE, D1, NONE, S3, NONE, NONE, NONE, 0, 0\n}\n"
        "Message {\n\"%Year%年\"\n}\n}\n"
        "}\n",
        "events.snr");
    int code = 0;
    std::string err;
    const std::string first = RunToText({path, "1", "-1", "24"}, &code, &err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(first, "months 24\nchecksum 7ccaf6d80cf6a35e\n");
    EXPECT_GE(g_scriptVariables.GetValue("months"), 24);
    EXPECT_EQ(g_shiro[2].daimyou, 0);
    EXPECT_EQ(RunToText({path, "1", "-1", "24"}, &code, &err), first);

    // A game started in a process that played before gives the same run as
    // in a fresh one: nothing of the earlier world reaches the new game, even
    // where a failed load left the counts at zero so that clearing the world
    // cleared nothing.
    GenerateWorld(CapacityWorldSetup());
    for (int i = 0; i < g_shiroCount; ++i)
        g_shiroSnapshot[i] = g_shiro[i];
    const std::string bad = WriteTempFile("ScenarioVer 11\nDaimyou {\nbroken\n", "bad.snr");
    RunToText({bad, "1", "-1", "3"}, &code, &err);
    EXPECT_EQ(code, 1);
    ClearWorld();
    EXPECT_EQ(RunToText({path, "1", "-1", "24"}, &code, &err), first);
    ClearWorld();
}
