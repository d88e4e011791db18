#include "TeppouDelivery.h"

#include "economy_fixture.h"

// Orders arrive at the m-th month end after they were placed; production at
// the next; the player is told when something of his arrived.
TEST_F(EconomyTest, GunsArriveAfterTheirMonths)
{
    g_heiUnit = 10;
    g_playerDaimyou = 0;
    g_teppouKounyuuCount = 2;
    std::snprintf(g_teppouKounyuu[0].name, sizeof g_teppouKounyuu[0].name, "堺");
    std::snprintf(g_teppouKounyuu[1].name, sizeof g_teppouKounyuu[1].name, "国友");
    CDaimyou& player = Clan(0);
    player.teppou = 5;
    player.teppouSeisan = 2;
    player.teppouOrders[0] = {3, 1};
    player.teppouOrders[1] = {4, 3};
    CDaimyou& other = Clan(1);
    other.teppouOrders[0] = {7, 1};
    Clan(2).toushu = TOUSHU_EXTINCT;
    g_daimyou[2].teppouOrders[0] = {9, 1};

    DeliverTeppou();
    EXPECT_EQ(5 + 2 + 3, player.teppou);
    EXPECT_EQ(7, other.teppou);
    EXPECT_EQ(0, g_daimyou[2].teppou);
    EXPECT_EQ(0, player.teppouSeisan);
    EXPECT_EQ(0, player.teppouOrders[0].amount);
    EXPECT_EQ(0, g_daimyou[2].teppouOrders[0].amount);  // a gone clan's order lapses
    EXPECT_EQ(2, player.teppouOrders[1].months);
    ASSERT_EQ(1u, ui.Entries().size());
    EXPECT_EQ(CGameUiRecorder::kGunAcquired, ui.Entries()[0].kind);
    EXPECT_EQ("20挺の鉄砲を生産しました\r\n堺から30挺の鉄砲を調達しました\r\n", ui.Entries()[0].gun.text);
    EXPECT_EQ("未配備鉄砲数が 100挺 になりました", ui.Entries()[0].gun.stock);

    DeliverTeppou();  // nothing due: no notice
    EXPECT_EQ(1u, ui.Entries().size());
    DeliverTeppou();  // the 3-month order
    EXPECT_EQ(10 + 4, player.teppou);
    ASSERT_EQ(2u, ui.Entries().size());
    EXPECT_EQ("国友から40挺の鉄砲を調達しました\r\n", ui.Entries()[1].gun.text);
    EXPECT_EQ(0, player.teppouOrders[1].amount);

    g_autoRunning = 1;
    player.teppouSeisan = 1;
    DeliverTeppou();
    EXPECT_EQ(15, player.teppou);
    EXPECT_EQ(2u, ui.Entries().size());
}
