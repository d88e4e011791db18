// The generals list's rows: who is listed, rank and age texts, the held
// generals below, the sort keys.
#include "GeneralRows.h"

#include "ListCompare.h"
#include "ScenarioTables.h"
#include "world_fixture.h"

namespace {

// A world of two clans, the second a vassal of the first, with four generals in one shiro; the
// guest is added under clan 1 but has guest status.
class GeneralRowsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The toushu numbers are set before the generals are added, so the AddBushou order below
        // matters: head has to become general 0 and vassalHead general 2.
        AddDaimyou(0).toushu = 0;
        AddDaimyou(1, DAIMYOU_SHINJUU, 0).toushu = 2;
        shiro = AddShiro({0, -1, 0, 100});
        head = AddBushou({0, -1, shiro});
        retainer = AddBushou({0, -1, shiro});
        vassalHead = AddBushou({1, -1, shiro});
        guest = AddBushou({1, -1, shiro});
        g_bushou[guest].status = BUSHOU_GUEST;
    }
    void TearDown() override
    {
        // CorpsRanksAndScenarioText fills these two tables; they are reset here so that the next
        // test starts without its text.
        g_scenarioMessages.RemoveAll();
        g_bushouInit[0] = BUSHOU_INIT();
        WorldTest::TearDown();
    }
    std::vector<int> Listed(bool withVassals)
    {
        std::vector<int> out;
        for (const GeneralRow& r : BuildGeneralRows(0, withVassals))
            out.push_back(r.bushou);
        return out;
    }
    int shiro = -1, head = -1, retainer = -1, vassalHead = -1, guest = -1;
};

TEST_F(GeneralRowsTest, CheckBoxRule)
{
    // The guest is listed even with vassals off, although it was added under clan 1; vassalHead
    // appears only with them on.
    EXPECT_EQ((std::vector<int>{head, retainer, guest}), Listed(false));
    EXPECT_EQ((std::vector<int>{head, retainer, vassalHead, guest}), Listed(true));
    EXPECT_STREQ("当主", GeneralRankText(head));
    EXPECT_STREQ("", GeneralRankText(retainer));
    EXPECT_STREQ("客将", GeneralRankText(guest));
}

TEST_F(GeneralRowsTest, HeldGeneralsOfTheClanOnly)
{
    // Mirrored cases: taken is clan 0's general held by clan 1 and gets a row, heldHere is clan
    // 1's general held by clan 0 and gets none.
    const int taken = AddBushou({BUSHOU_HELD});
    g_bushou[taken].status = BUSHOU_PRISONER;
    g_bushou[taken].homeDaimyou = 0;
    g_bushou[taken].holderDaimyou = 1;
    const int heldHere = AddBushou({BUSHOU_HELD});
    g_bushou[heldHere].status = BUSHOU_HOSTAGE;
    g_bushou[heldHere].homeDaimyou = 1;
    g_bushou[heldHere].holderDaimyou = 0;
    const std::vector<GeneralRow> rows = BuildHeldGeneralRows(0);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(taken, rows[0].bushou);
    EXPECT_STREQ("捕虜", rows[0].texts[1]);
    EXPECT_EQ(std::string(g_daimyou[1].name), static_cast<LPCSTR>(rows[0].texts[2]));
    for (int b : Listed(true))
        EXPECT_NE(b, heldHere);
}

TEST_F(GeneralRowsTest, AgesAndSorting)
{
    g_bushou[head].birthYear = 1534;
    g_bushou[retainer].birthYear = 1500;
    g_bushou[retainer].flags = BUSHOU_FLAG_AGE_UNKNOWN;
    g_bushou[guest].birthYear = 1540;
    g_bushou[guest].flags = BUSHOU_FLAG_BIRTH_UNCERTAIN;
    // Born 1534 gives 26, so 1540, six years later, gives 20, with a question mark for the
    // uncertain flag.
    EXPECT_STREQ("26", GeneralAgeText(head));
    EXPECT_STREQ("---", GeneralAgeText(retainer));
    EXPECT_STREQ("20?", GeneralAgeText(guest));
    const int key = GeneralSortKey(false, 5);
    EXPECT_EQ(2, key);
    // "---" still sorts by the stored birth year (the later year first).
    EXPECT_GT(CompareBushou(retainer, head, key), 0);
    EXPECT_LT(CompareBushou(guest, head, key), 0);
    EXPECT_EQ(13, GeneralSortKey(true, 1));
    EXPECT_EQ(-1, GeneralSortKey(true, 9));
}

TEST_F(GeneralRowsTest, CorpsRanksAndScenarioText)
{
    g_gundan[0].gundanchou = retainer;
    g_bushou[retainer].gundan = 0;
    g_bushou[guest].gundan = 0;
    strcpy(g_bushou[retainer].name, "柴田勝家");
    EXPECT_STREQ("軍団長", GeneralRankText(retainer));
    // Corps membership takes the place of the guest title that CheckBoxRule sees for this same
    // general without a corps.
    EXPECT_STREQ("柴田勝家 軍団", GeneralRankText(guest));

    g_scenarioMessages.Add("猛将");
    g_bushouInit[0].messageIndex = 0;
    g_bushou[head].bushouNo = 0;
    g_bushou[retainer].bushouNo = -1;  // made by the game
    const std::vector<GeneralRow> rows = BuildGeneralRows(0, false);
    // bushouNo 0 leads through g_bushouInit[0] to the message added above, so the icon is 1; -1
    // has no such entry and gives 0.
    EXPECT_EQ(1, rows[0].icon);
    EXPECT_EQ(0, rows[1].icon);
}

}  // namespace
