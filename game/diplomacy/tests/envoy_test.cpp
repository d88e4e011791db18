// Envoys' answers, hostages given, the independence estimate and the
// computer diplomacy on small worlds. Every case pins how many draws the
// rules made, so a draw past a failed test is caught.
#include "DiplomacyAI.h"
#include "EnvoyTarget.h"
#include "Envoys.h"
#include "Treaties.h"
#include "envoy_fixture.h"

#include <algorithm>
#include <cstring>

namespace {

// One proposal from clan 0 to clan 1, with clan 2 as the other neighbour of clan 1.
struct ProposeRow {
    const char* name;
    int people;   // of the receiver
    int hold;     // receiver's hold toward the proposer
    int codeCB;   // the other neighbour toward the receiver
    // Koku of clans 0, 1 and 2 in that order; each gets one castle with it.
    int kA, kB, kC;
    bool accepted;
    // Draws expected since the seed; 0 means the answer was settled without chance.
    int draws;
};

}  // namespace

// The first draw after seed 1 is 41, so r = 41 / 32767, about 0.00125. Against 1000 koku a
// proposer with 1 koku stands at 0.001, just under r, and is refused; one with 1000 koku is
// accepted. With people code 0 the same 1 koku is accepted without a draw.
TEST_F(EnvoyTest, AllianceProposalAnswers)
{
    const ProposeRow rows[] = {
        {"another enemy, r within the ratio", 1, 0, REL_NOTHING, 1000, 1000, 100, true, 1},
        {"r above the ratio", 1, 0, REL_NOTHING, 1, 1000, 100, false, 1},
        {"people code 0", 0, 0, REL_NOTHING, 1, 1000, 100, true, 0},
        {"hold toward the proposer", 1, 3, REL_NOTHING, 1000, 1000, 100, false, 0},
        {"proposer the weakest neighbour", 1, 0, REL_FUSEN, 100, 1000, 500, false, 0},
        {"proposer not the weakest", 1, 0, REL_FUSEN, 500, 1000, 100, true, 1},
        {"receiver without koku", 1, 0, REL_NOTHING, 1000, 0, 100, true, 1},
    };
    for (const ProposeRow& row : rows) {
        // Each row gets a fresh world and seed. Without the new seed, DrawsMade would count the
        // draws of earlier rows too.
        ResetWorld();
        MsSrand(1);
        Clans(3);
        // The castles form a line, 0 - 1 - 2, so the receiver borders both others while the
        // proposer and clan 2 do not touch.
        const int a = Castle(0, row.kA), b = Castle(1, row.kB), c = Castle(2, row.kC);
        Join(a, b, ROUTE_BROAD);
        Join(b, c, ROUTE_BROAD);
        g_daimyou[1].code = static_cast<BYTE>(row.people);
        // Hold and relation come after Clans, which writes REL_NOTHING over the whole relation
        // table of its clans.
        g_daimyou[1].SetRelationHold(0, row.hold);
        SetCode(2, 1, row.codeCB);
        EXPECT_EQ(row.accepted, ProposeFusenDoumei(0, 1)) << row.name;
        EXPECT_EQ(row.accepted ? REL_FUSEN : REL_NOTHING, RelationCode(g_daimyou[0].relation[1])) << row.name;
        // Checked last because DrawsMade takes a draw itself. It finds the next number in the
        // known sequence: 18467 stands at index 1, so one draw was made.
        EXPECT_EQ(row.draws, DrawsMade()) << row.name;
    }
}

namespace {

// One demand by clan 0 on clan 1; kind, people and koku vary, while the soldiers stay at 1000
// against 10.
struct DemandRow {
    const char* name;
    int kind;  // route between the two, -1 none
    int people;
    int kB;
    bool accepted;
    int draws;
};

}  // namespace

// With people code 0 the koku share decides: 2000 against 100000 is 2 % and is accepted, 3000 is 3
// % and is refused. The draw counts tell apart refusals that look the same: 0 without a border, 1
// for the local estimate, 2 at the koku test.
TEST_F(EnvoyTest, SubordinationDemandAnswers)
{
    // kA 100000 with 1000 foot against kB with 10 foot. The koku test draws
    // before the strength test; H is 1.0 by a broad road and 0.5 by sea.
    const DemandRow rows[] = {
        {"broad road", ROUTE_BROAD, 1, 30000, true, 4},
        {"sea only: the koku test fails, no second draw", ROUTE_SEA, 1, 30000, false, 2},
        {"people code 0 within 3%", ROUTE_BROAD, 0, 2000, true, 4},
        {"people code 0 above 3%", ROUTE_BROAD, 0, 3000, false, 2},
        {"local estimate 1.0", ROUTE_BROAD, 1, 60000, false, 1},
        {"not bordering", -1, 1, 30000, false, 0},
    };
    for (const DemandRow& row : rows) {
        ResetWorld();
        MsSrand(1);
        Clans(2);
        // The last argument adds a general with that many foot, which gives the strength test
        // something to compare.
        const int a = Castle(0, 100000, 1000), b = Castle(1, row.kB, 10);
        if (row.kind >= 0)
            Join(a, b, row.kind);
        g_daimyou[1].code = static_cast<BYTE>(row.people);
        EXPECT_EQ(row.accepted, DemandJuuzoku(0, 1)) << row.name;
        // A refused demand must leave the clan's type as it was, independent.
        EXPECT_EQ(row.accepted ? DAIMYOU_JUUZOKU : DAIMYOU_INDEPENDENT, g_daimyou[1].type) << row.name;
        EXPECT_EQ(row.draws, DrawsMade()) << row.name;
    }
}

// When the player is the receiver, the answer alone decides. The demanding clan has 100 koku
// against 100000 and no route, yet OK still makes the demand succeed, and no draw is made.
TEST_F(EnvoyTest, ThePlayerAnswersDemandsInTheEnvoyVisit)
{
    for (int answer : {IDCANCEL, IDOK}) {
        ResetWorld();
        MsSrand(1);
        // Drops the first round's entry, so the count of 1 and Entries()[0] refer to this round.
        m_ui.Reset();
        Clans(2);
        Castle(0, 100);
        Castle(1, 100000);
        g_playerDaimyou = 1;
        m_ui.PushAnswer(answer);
        EXPECT_EQ(answer == IDOK, DemandJuuzoku(0, 1));
        ASSERT_EQ(1u, m_ui.Entries().size());
        const CGameUiRecorder::Entry& e = m_ui.Entries()[0];
        EXPECT_EQ(CGameUiRecorder::kEnvoyVisit, e.kind);
        EXPECT_EQ("従属要求使者来訪", e.text);
        // Mode 1 marks the subordination demand; daimyou is the clan that sent the envoy.
        EXPECT_EQ(1, e.mode);
        EXPECT_EQ(0, e.daimyou);
        EXPECT_EQ(0, DrawsMade());
    }
}

// Clan 1 applies to clan 0, which in the besieged rows is also the besieger. With 100 soldiers,
// 400 provisions last 4 months: (1/4)^0.3 is about 0.66, and the first r, 0.00125, is below it, so
// the application is refused.
TEST_F(EnvoyTest, ApplicationFromABesiegedLastCastle)
{
    struct Row {
        int hyourou;  // months = hyourou / 100 soldiers
        bool besieged;
        bool accepted;
        int draws;
    };
    // Ends within a month: always refused; 4 months: refused when r is below
    // (1/4)^0.3; not besieged: tiny beside the receiver, a made-up heir is
    // given as hostage (two draws).
    const Row rows[] = {{100, true, false, 0}, {400, true, false, 1}, {400, false, true, 3}};
    for (const Row& row : rows) {
        ResetWorld();
        MsSrand(1);
        Clans(2);
        Castle(0, 100000);
        const int b = Castle(1, 1000);
        // A garrison of 100 turns the provisions straight into months: 100 is one month, 400 is
        // four.
        g_shiro[b].shubihei = 100;
        g_shiro[b].hyourou = row.hyourou;
        // A siege is set up in two places: a general of clan 0 at the castle with the besieging
        // flag, and houiDaimyou on the castle.
        if (row.besieged) {
            AddBushou({0, -1, b, 0, 50, 0, BUSHOU_FLAG_BESIEGING});
            g_shiro[b].houiDaimyou = 0;
        }
        // Taken after the besieging general is added, so it is also the index the new hostage will
        // get.
        const int before = g_bushouCount;
        EXPECT_EQ(row.accepted, OfferJuuzoku(0, 1)) << row.hyourou;
        EXPECT_EQ(row.draws, DrawsMade()) << row.hyourou;
        if (!row.accepted)
            continue;
        EXPECT_EQ(DAIMYOU_JUUZOKU, g_daimyou[1].type);
        // Guards the access below: without a new general, g_bushou[before] would be past the last
        // one.
        ASSERT_EQ(before + 1, g_bushouCount);
        const CBushou& h = g_bushou[before];
        EXPECT_STREQ("家1世嗣", h.name);
        EXPECT_EQ(1560 - 1 - 6, h.birthYear);  // trunc(18467 / 32767 x 12) = 6
        // For this hostage moveTarget holds a year, 1553 + 17 = 1570, and sortieTarget the castle
        // he came from. Code that reads these fields as march targets must look at the status
        // first.
        EXPECT_EQ(h.birthYear + 17, h.moveTarget);
        EXPECT_EQ(b, h.sortieTarget);
        EXPECT_EQ(BUSHOU_HELD, h.daimyou);
        EXPECT_EQ(BUSHOU_HOSTAGE, h.status);
        // The holder is the clan that received him; homeDaimyou keeps the clan that gave him.
        EXPECT_EQ(0, h.holderDaimyou);
        EXPECT_EQ(1, h.homeDaimyou);
        EXPECT_EQ(3, h.buyuu);
        EXPECT_EQ(BUSHOU_FLAG_BIRTH_UNCERTAIN, h.flags);
    }
}

// The receiver asked for a hostage and gets none, so the outcome follows the yes/no question: yes
// makes clan 0 the master, no leaves the two without relations.
TEST_F(EnvoyTest, RefusedHostageLeavesThePlayerToDecide)
{
    for (int answer : {IDNO, IDYES}) {
        ResetWorld();
        m_ui.Reset();
        Clans(2);
        Castle(0, 100000);
        Castle(1, 1000);
        g_playerDaimyou = 0;
        // The answers are queued in the order they are asked for: the visit, the hostage demand,
        // then the question after the refusal.
        m_ui.PushAnswer(IDOK);  // the envoy is welcome, with a hostage demanded
        m_ui.PushValue(1);
        m_ui.PushAnswer(answer);
        // Set after the castles. Castle adds no general when foot is 0, so nothing is written
        // beyond the table.
        g_bushouCount = BUSHOU_MAX;  // no room for a hostage: the giver refuses
        EXPECT_EQ(answer == IDYES, OfferJuuzoku(0, 1));
        EXPECT_EQ(answer == IDYES ? REL_JUUZOKU_SHUKA : REL_NOTHING, RelationCode(g_daimyou[0].relation[1]));
        EXPECT_EQ((std::vector<std::string>{"家1 は人質の差し出しを拒否しました\nそれでも従属を許可しますか？"}),
                  m_ui.Texts(CGameUiRecorder::kYesNo));
        EXPECT_EQ(3, m_ui.Entries()[0].mode);
    }
}

// The same path for a vassal. Clan 1 has no reserve heirs, so the name is made from the clan's
// name and 世嗣.
TEST_F(EnvoyTest, GivenHostageIsAnnouncedToThePlayer)
{
    Clans(2);
    Castle(0, 100000);
    Castle(1, 1000);
    g_playerDaimyou = 0;
    m_ui.PushAnswer(IDOK);
    m_ui.PushValue(1);
    EXPECT_TRUE(OfferShinjuu(0, 1));
    EXPECT_EQ(DAIMYOU_SHINJUU, g_daimyou[1].type);
    EXPECT_EQ((std::vector<std::string>{"家1 は人質として 家1世嗣 を差し出しました"}),
              m_ui.Texts(CGameUiRecorder::kNotice));
}

// Records 0 and 3 fall out by age, 0 and 19, and record 4 by its keishou of -1 although he is 5.
// That leaves 1, 2 and 5.
TEST_F(EnvoyTest, HostageCandidatesAreHeirsAgedOneToEighteen)
{
    Clans(2);
    const int ages[] = {0, 1, 18, 19, 5, 5};
    for (int i = 0; i < 6; ++i) {
        CBushou& r = g_mitoujouBushou[g_mitoujouCount++];
        r = CBushou();
        r.daimyou = 1;
        r.birthYear = static_cast<short>(g_year - ages[i]);
        // bushouNo ties the reserve record to its row in g_bushouInit, where clan and keishou are
        // set. It also identifies the record after the others have moved.
        r.bushouNo = static_cast<short>(i);
        g_bushouInit[i] = BUSHOU_INIT();
        // Record 5 carries the 0x8000 bit beside clan number 1 and must still count as clan 1's.
        g_bushouInit[i].daimyou = static_cast<short>(i == 5 ? 1 | 0x8000 : 1);
        g_bushouInit[i].keishou = static_cast<signed char>(i == 4 ? -1 : 1);
    }
    g_bushouInitCount = 6;
    int list[100];
    const int n = ListHostageCandidates(1, list, 100);
    // The list holds indices into g_mitoujouBushou, not ages or general numbers.
    EXPECT_EQ((std::vector<int>{1, 2, 5}), std::vector<int>(list, list + n));

    // The player gives reserve heir 2; the later records move up.
    g_playerDaimyou = 1;
    m_ui.PushAnswer(IDOK);
    // This is the reserve index, not the place in the list. Place 2 would be record 5, aged 5; the
    // birth year below shows that record 2, aged 18, was taken.
    m_ui.PushValue(2);
    int g = -1;
    ASSERT_TRUE(TakeHostage(0, 1, &g));
    // The table of generals was empty, so the hostage becomes general 0.
    EXPECT_EQ(0, g);
    EXPECT_EQ(g_year - 18, g_bushou[g].birthYear);
    EXPECT_EQ(5, g_mitoujouCount);
    // Former record 3 now stands at index 2, so an index kept from before the call no longer fits.
    EXPECT_EQ(3, g_mitoujouBushou[2].bushouNo);
    EXPECT_EQ(CGameUiRecorder::kChooseHostage, m_ui.Entries()[0].kind);
    EXPECT_EQ(0, m_ui.Entries()[0].daimyou);
}

// 世嗣 is added after at most 16 bytes of the clan's name. Twenty letters are cut to 16; in the
// second name 武 would begin at byte 16 and be split, so the cut falls before it, after 15.
TEST_F(EnvoyTest, MadeUpHeirNameIsCutOnACharacterBoundary)
{
    struct Row {
        const char* clan;
        const char* heir;
    };
    const Row rows[] = {{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP世嗣"},
                        {"AAAAAAAAAAAAAAA武AAA", "AAAAAAAAAAAAAAA世嗣"}};
    for (const Row& row : rows) {
        ResetWorld();
        m_ui.Reset();
        Clans(2);
        std::strcpy(g_daimyou[1].name, row.clan);
        g_playerDaimyou = 1;
        m_ui.PushAnswer(IDOK);
        // A value of -1 takes the made-up heir instead of a reserve record.
        m_ui.PushValue(-1);
        int g = -1;
        ASSERT_TRUE(TakeHostage(0, 1, &g));
        EXPECT_STREQ(row.heir, g_bushou[g].name);
    }
}

// No answer is queued: the full table has to be noticed before the player is asked.
TEST_F(EnvoyTest, PlayerGiverWithAFullTableRefusesWithoutTheDialog)
{
    Clans(2);
    g_playerDaimyou = 1;
    g_bushouCount = BUSHOU_MAX;
    int g = -1;
    EXPECT_FALSE(TakeHostage(0, 1, &g));
    EXPECT_TRUE(m_ui.Entries().empty());
    EXPECT_EQ(BUSHOU_MAX, g_bushouCount);
}

// The trend scales the enemies' weight: 2.0 for rising, 1.3 for level, 1.0 for falling. In the
// plain case with trend 1, 0.375 + 0.625 x 30000 / 7000 is about 3.054; doubled and taken from 1
// it gives about -5.107. Results below zero are therefore expected and are not cut off there.
TEST_F(EnvoyTest, IndependenceChanceByTrend)
{
    // y = 0 (10000 koku) borders x = 1 (2000) and enemy 2 (5000); both count
    // as y's enemies: T = 7000. p = q = 5 (no heads).
    struct Row {
        int trend;
        double factor;
    };
    for (const Row& row : {Row{1, 2.0}, Row{0, 1.3}, Row{-1, 1.0}}) {
        for (int variant = 0; variant < 3; ++variant) {  // 0 plain, 1 T = 0, 2 kX = 0
            ResetWorld();
            Clans(3);
            const int y = Castle(0, 10000), x = Castle(1, variant == 2 ? 0 : 2000), e = Castle(2, 5000);
            Join(y, x, ROUTE_BROAD);
            Join(y, e, ROUTE_BROAD);
            g_daimyou[0].trend = static_cast<signed char>(row.trend);
            // Treaties with both neighbours leave y without enemies, so T is 0 and the formula
            // must do without dividing by it.
            if (variant == 1) {
                SetCode(1, 0, REL_FUSEN);
                SetCode(2, 0, REL_FUSEN);
            }
            const double v = EvalIndependenceChance(1, 0, false, 0, nullptr);
            // 0.5 + 0.5 x 19600 / 1600 = 6.625, so 1 - r3 = -5.625 is the lower bound in the first
            // two variants. Without koku for x the bound is 0 instead.
            const double r3 = 0.5 + 0.5 * (20000 - 400) / 1600.0;
            double expected = 0;
            if (variant == 0)
                expected = std::max(1 - (0.375 + 0.625 * 30000 / 7000.0) * row.factor, 1 - r3);
            else if (variant == 1)
                expected = std::max(1 - row.factor, 1 - r3);
            else
                expected = std::max(1 - (0.375 + 0.625 * 30000 / 5000.0) * row.factor, 0.0);
            EXPECT_NEAR(expected, v, 1e-12) << row.trend << " " << variant;
        }
    }
    // Local: x holding at least half the bordering koku (integer division).
    for (int kx : {4999, 5000}) {
        ResetWorld();
        Clans(2);
        // 10001 / 2 is 5000 in integers, so 5000 koku is enough and 4999 is not. In floating point
        // the half would be 5000.5 and 5000 would fail.
        Join(Castle(0, 10001), Castle(1, kx), ROUTE_BROAD);
        EXPECT_EQ(kx == 5000, EvalIndependenceChance(1, 0, true, 0, nullptr) == 1.0) << kx;
    }
}

// ---- computer diplomacy -------------------------------------------------------

TEST_F(EnvoyTest, MainCastlesAreTheStrongTerritories)
{
    // Castle s1 has no general but is joined to s0 and is listed both times. Castle s2 has no
    // route and must stand on its own soldiers: 400 beside 1000 is too few, 600 is enough.
    for (int foot : {400, 600}) {
        ResetWorld();
        Clans(1);
        const int s0 = Castle(0, 100, 1000), s1 = Castle(0, 100), s2 = Castle(0, 100, foot);
        Join(s0, s1, ROUTE_BROAD);
        CDiplomacyAI ai;
        const int n = ai.SelectMainShiro(0, ai.m_mainShiro);
        // SelectMainShiro returns how many entries it filled, so just that part of the array is
        // compared.
        std::vector<int> list(ai.m_mainShiro, ai.m_mainShiro + n);
        const std::vector<int> expected =
            foot == 400 ? std::vector<int>{s0, s1} : std::vector<int>{s0, s1, s2};
        EXPECT_EQ(expected, list);
    }
}

// The neighbours add up to 65 %, under the whole range, so the one draw cannot change the result.
// Clan 2 is the player's, so a proposal to it would leave an entry in the recorder.
TEST_F(EnvoyTest, SafeClanSeeksNoAlliance)
{
    // Hostile neighbours of 6500 koku against 10000: below 70 % to 90 %.
    Clans(3);
    const int a = Castle(0, 10000, 100);
    Join(a, Castle(1, 3000), ROUTE_BROAD);
    Join(a, Castle(2, 3500), ROUTE_BROAD);
    g_playerDaimyou = 2;
    CDiplomacyAI ai;
    // The single step is called without RunDaimyou, so the test fills the main castle list and its
    // count first.
    ai.m_mainShiroCount = ai.SelectMainShiro(0, ai.m_mainShiro);
    EXPECT_EQ(-1, ai.SeekFusenDoumei(0));
    EXPECT_TRUE(m_ui.Entries().empty());
    EXPECT_EQ(1, DrawsMade());
}

// Clan 1 follows clan 0 and is tiny beside clan 2. The turn is run twice, with clan 2 allied to
// the master and without, and an envoy may appear just in the second case.
TEST_F(EnvoyTest, FollowerIsNeverOfferedToItsMastersAlly)
{
    for (bool allied : {true, false}) {
        ResetWorld();
        m_ui.Reset();
        Clans(3);
        ASSERT_TRUE(MakeJuuzoku(0, 1, true));
        const int a = Castle(1, 1000, 10);
        Join(a, Castle(0, 10000), ROUTE_BROAD);
        Join(a, Castle(2, 1000000, 5000), ROUTE_BROAD);
        if (allied)
            SetCode(2, 0, REL_FUSEN);
        // Clan 2 is the player's, which makes an offer visible as an envoy visit; Cancel then
        // turns it down.
        g_playerDaimyou = 2;
        m_ui.PushAnswer(IDCANCEL);
        CDiplomacyAI ai;
        ai.RunDaimyou(1);
        // The recorder may be empty when no offer is made, so that is tested before entry 0 is
        // read.
        const bool offered = !m_ui.Entries().empty() && m_ui.Entries()[0].kind == CGameUiRecorder::kEnvoyVisit;
        EXPECT_EQ(!allied, offered);
        if (offered) {
            EXPECT_EQ(5, m_ui.Entries()[0].mode);
            EXPECT_EQ(1, m_ui.Entries()[0].daimyou);
        }
    }
}

// Three cases of a treaty between 10000 and 5000 koku. The partner is named as the one to spare,
// the clan has people code 0, or neither holds and the treaty is broken.
TEST_F(EnvoyTest, TreatyPartnerIsSparedOrBrokenWith)
{
    struct Row {
        int spare;
        int people;
        bool broken;
    };
    for (const Row& row : {Row{1, 1, false}, Row{-1, 0, false}, Row{-1, 1, true}}) {
        ResetWorld();
        m_ui.Reset();
        Clans(2);
        Join(Castle(0, 10000, 100), Castle(1, 5000), ROUTE_BROAD);
        SetCode(0, 1, REL_FUSEN);
        g_daimyou[0].code = static_cast<BYTE>(row.people);
        // The partner is the player's clan, so the break also has to appear as a notice.
        g_playerDaimyou = 1;
        CDiplomacyAI ai;
        ai.m_mainShiroCount = ai.SelectMainShiro(0, ai.m_mainShiro);
        ai.ExpandByTreaty(0, row.spare);
        EXPECT_EQ(row.broken ? REL_NOTHING : REL_FUSEN, RelationCode(g_daimyou[0].relation[1]));
        const std::string line = row.broken ? "家0は家1との不戦同盟を破棄しました" : "";
        // The report in m_text ends each line with a newline; the notice carries the same line
        // without it.
        EXPECT_EQ(row.broken ? line + "\n" : "", std::string(ai.m_text));
        EXPECT_EQ(row.broken ? std::vector<std::string>{line} : std::vector<std::string>{},
                  m_ui.Texts(CGameUiRecorder::kNotice));
    }
}

// The partner has a tenth of the koku, 1000 against 10000. Here the treaty ends in subordination
// instead of a plain break.
TEST_F(EnvoyTest, WeakPartnerIsMadeSubordinate)
{
    Clans(2);
    Join(Castle(0, 10000, 100), Castle(1, 1000), ROUTE_BROAD);
    SetCode(0, 1, REL_FUSEN);
    CDiplomacyAI ai;
    ai.m_mainShiroCount = ai.SelectMainShiro(0, ai.m_mainShiro);
    ai.ExpandByTreaty(0, -1);
    EXPECT_EQ(DAIMYOU_JUUZOKU, g_daimyou[1].type);
    EXPECT_EQ("家0は家1を従属させました\n", std::string(ai.m_text));
    // As many draws as an accepted demand over a broad road in the table above.
    EXPECT_EQ(4, DrawsMade());
}

// ---- the player's choice of an envoy's target -----------------------------------

TEST_F(EnvoyTest, EnvoyTargetChecks)
{
    // The steps build on one world, so their order matters: the flag and the funds set in one step
    // carry over to the next until changed.
    Clans(4);
    g_playerDaimyou = 0;
    ASSERT_TRUE(MakeJuuzoku(2, 3, true));  // 3 follows 2
    // With these 20000 koku the alliance costs 2000, and the funds below match it exactly. That
    // passes; 1999 is refused.
    Castle(2, 20000);
    g_daimyou[0].shikin = 2000;

    // A follower: asked about its master, who is checked from the start again.
    g_negotiatedThisTurn[2] = 1;
    m_ui.PushAnswer(IDYES);
    // The flag is set on clan 2 while the envoy is meant for clan 3. The notice about clan 2 shows
    // that the master went through the checks himself.
    EXPECT_EQ(-1, CheckEnvoyTarget(ENVOY_FUSEN, 3));
    EXPECT_EQ((std::vector<std::string>{"家3は独立大名家ではありません。主家の家2と不戦同盟交渉しますか？"}),
              m_ui.Texts(CGameUiRecorder::kYesNo));
    EXPECT_EQ((std::vector<std::string>{"家2とはすでに今回のターンで交渉済みです"}),
              m_ui.Texts(CGameUiRecorder::kNotice));

    // The prisoner exchange ignores the flag; the choice is confirmed.
    m_ui.Reset();
    m_ui.PushAnswer(IDOK);
    // A confirmed choice returns the clan's number; refusals and Cancel return -1.
    EXPECT_EQ(2, CheckEnvoyTarget(ENVOY_PRISONERS, 2));
    EXPECT_EQ((std::vector<std::string>{"家2に使者を送り交渉を行います"}), m_ui.Texts(CGameUiRecorder::kOkCancel));

    // The alliance names its cost; too dear is refused.
    g_negotiatedThisTurn[2] = 0;
    m_ui.Reset();
    m_ui.PushAnswer(IDCANCEL);
    EXPECT_EQ(-1, CheckEnvoyTarget(ENVOY_FUSEN, 2));
    EXPECT_EQ((std::vector<std::string>{"家2に使者を送り交渉を行います（成功すると2000の費用が必要）"}),
              m_ui.Texts(CGameUiRecorder::kOkCancel));
    m_ui.Reset();
    g_daimyou[0].shikin = 1999;
    // No answer is queued, because the missing funds must end the check before the question is
    // asked.
    EXPECT_EQ(-1, CheckEnvoyTarget(ENVOY_FUSEN, 2));
    EXPECT_EQ((std::vector<std::string>{"資金が足りません"}), m_ui.Texts(CGameUiRecorder::kNotice));

    // Breaking needs a treaty; the player's own clan is never a target.
    m_ui.Reset();
    EXPECT_EQ(-1, CheckEnvoyTarget(ENVOY_BREAK, 1));
    EXPECT_EQ(-1, CheckEnvoyTarget(ENVOY_JUUZOKU, 0));
    // There is no Reset between the two calls, so both notices are here in the order of the calls.
    EXPECT_EQ((std::vector<std::string>{"家1とは同盟を結んでいません", "当家以外の大名家を指定してください"}),
              m_ui.Texts(CGameUiRecorder::kNotice));
    // The flags are global and would otherwise reach tests that run later.
    std::memset(g_negotiatedThisTurn, 0, sizeof g_negotiatedThisTurn);
}
