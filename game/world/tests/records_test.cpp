/*
 * Pins the byte layouts in which the world's records are stored and checks a few rules of the
 * records themselves. The layout tests fill a record, turn it into bytes with ImageOf, read single
 * values back at fixed offsets through S16 and S32, and finish with ExpectStableImage for the
 * round trip. The later tests work on live objects: relation bytes, a held general's clan, castle
 * lists and troop sums, corps targets and top clans. Those that need castles or clans in the
 * global tables run on the WorldTest fixture, the others on local records alone.
 */
#include "world_fixture.h"

#include <cstring>
#include <vector>

namespace {

template <typename R>
std::vector<BYTE> ImageOf(const R& record)
{
    // The 0xCC filling makes a byte that WriteImage leaves out stand out: a check for zero, such
    // as those on the dispatch slot or on padding, then fails instead of passing by luck.
    std::vector<BYTE> image(R::Image::Size, 0xCC);
    record.WriteImage(image.data());
    return image;
}

// Image written, read back into a fresh record and written again: same bytes.
// For a record with a dispatch slot the slot is written as zeros, and what
// stands in it is ignored on reading.
template <typename R>
void ExpectStableImage(const R& record, bool dispatchSlot = true)
{
    std::vector<BYTE> first = ImageOf(record);
    if (dispatchSlot) {
        EXPECT_EQ(std::vector<BYTE>(4, 0), std::vector<BYTE>(first.begin(), first.begin() + 4));
        std::vector<BYTE> foreign = first;
        // Had ReadImage kept these four bytes, the second image would show 0xAB where the first
        // has zeros. The other bytes are unchanged, so this comparison covers the plain round trip
        // too.
        std::memset(foreign.data(), 0xAB, 4);
        R copy;
        copy.ReadImage(foreign.data());
        EXPECT_EQ(first, ImageOf(copy));
        return;
    }
    R copy;
    copy.ReadImage(first.data());
    EXPECT_EQ(first, ImageOf(copy));
}

// Low byte first; the cast to short brings back the sign, so E2 FF gives 0xFFE2, which is -30.
int S16(const std::vector<BYTE>& image, int at) { return static_cast<short>(image[at] | (image[at + 1] << 8)); }
int S32(const std::vector<BYTE>& image, int at)
{
    // The top byte becomes unsigned before the shift because a BYTE promotes to int, and 0x80 or
    // more shifted by 24 would not fit a signed int.
    return static_cast<int>(image[at] | (image[at + 1] << 8) | (image[at + 2] << 16) |
                            (static_cast<unsigned>(image[at + 3]) << 24));
}

}  // namespace

TEST(RecordImage, SizesAreTheStoredLayouts)
{
    EXPECT_EQ(80, CBushou::Image::Size);
    EXPECT_EQ(1132, CDaimyou::Image::Size);
    EXPECT_EQ(332, CShiro::Image::Size);
    EXPECT_EQ(28, CGundan::Image::Size);
    EXPECT_EQ(92, CRengou::Image::Size);
    EXPECT_EQ(114, SHIRO_INIT::Image::Size);
    EXPECT_EQ(340, TEPPOU_KOUNYUU::Image::Size);
    EXPECT_EQ(34, TEPPOU_SEISAN::Image::Size);
    EXPECT_EQ(10, GUNSEN_ENTRY::Image::Size);
    EXPECT_EQ(4280, COldTradingPartner::Image::Size);
}

TEST(RecordImage, BushouFieldsAtTheirOffsets)
{
    CBushou b;
    std::strcpy(b.name, "表示");  // trail byte 0x5C
    b.status = BUSHOU_HOSTAGE;
    b.chibou = 7;
    b.birthYear = -30;
    b.daimyou = BUSHOU_HELD;
    b.teppou = 1234;
    b.originShiro = 9999;
    b.roninCandidates[4] = -1;
    b.flags = 0x00C5;
    const std::vector<BYTE> image = ImageOf(b);
    EXPECT_EQ(std::vector<BYTE>(4, 0), std::vector<BYTE>(image.begin(), image.begin() + 4));
    // Five bytes take in both two-byte characters and the terminating zero.
    EXPECT_EQ(0, std::memcmp(&image[4], "表示", 5));
    EXPECT_EQ(2, image[25]);
    EXPECT_EQ(7, image[30]);
    // This byte before the birth year, like byte 78 behind the flags, must be written as zero and
    // not left at the filling.
    EXPECT_EQ(0, image[37]);
    EXPECT_EQ(-30, S16(image, 38));
    EXPECT_EQ(-3, S16(image, 48));
    EXPECT_EQ(1234, S16(image, 58));
    EXPECT_EQ(9999, S16(image, 64));
    // The candidates are shorts from offset 66, so index 4 lies at 66 + 4 * 2 = 74.
    EXPECT_EQ(-1, S16(image, 74));
    EXPECT_EQ(0xC5, S16(image, 76));
    EXPECT_EQ(0, image[78]);
    ExpectStableImage(b);
}

TEST(RecordImage, DaimyouFieldsAtTheirOffsets)
{
    CDaimyou d;
    d.toushu = TOUSHU_NONE;
    d.shikin = -70000;
    std::strcpy(d.name, "大名家");
    d.type = DAIMYOU_SHINJUU;
    d.shuka = 12;
    d.relation[999] = 0xF0;
    d.kouzanGijutsu = 5000;
    d.strengthHistory[11] = -5;
    // 65535 fills both bytes of its word, and -2 puts 0xFE in the low byte of the next. Orders
    // take four bytes each, so the tenth starts at 1090 + 9 * 4.
    d.teppouOrders[9] = {65535, -2, 0};
    const std::vector<BYTE> image = ImageOf(d);
    EXPECT_EQ(0, S32(image, 0));
    EXPECT_EQ(-2, S32(image, 4));
    EXPECT_EQ(-70000, S32(image, 12));
    EXPECT_EQ(2, image[43]);
    EXPECT_EQ(12, S32(image, 52));
    EXPECT_EQ(0xF0, image[60 + 999]);
    EXPECT_EQ(5000, S16(image, 1062));
    EXPECT_EQ(-5, S16(image, 1064 + 22));
    EXPECT_EQ(0xFF, image[1090 + 36]);
    EXPECT_EQ(0xFF, image[1090 + 37]);
    EXPECT_EQ(0xFE, image[1090 + 38]);
    ExpectStableImage(d);
}

TEST(RecordImage, ShiroGundanRengouFieldsAtTheirOffsets)
{
    CShiro s;
    s.kokudaka = 123456;
    s.bushouCount = 2;
    s.bushouList[1] = 29999;
    s.houiBushouList[19] = 7;
    s.arrivalList[0] = 3;
    s.minshuu = 1000;
    s.voyages[9] = {5, 2, 3, 4};
    std::vector<BYTE> image = ImageOf(s);
    EXPECT_EQ(123456, S32(image, 16));
    EXPECT_EQ(2, image[34]);
    EXPECT_EQ(29999, S32(image, 40));
    // Last slot of the besiegers' list: 19 entries of four bytes is 76 past its start at 116.
    // Checking last elements also catches a list of the wrong length or element width.
    EXPECT_EQ(7, S32(image, 116 + 76));
    EXPECT_EQ(3, S32(image, 200));
    EXPECT_EQ(1000, S16(image, 282));
    EXPECT_EQ(5, image[290 + 36]);
    EXPECT_EQ(4, image[290 + 39]);
    ExpectStableImage(s);

    CGundan g;
    g.gundanchou = 4;
    g.policy = 0x0103;
    g.targetKuni[3] = 249;
    image = ImageOf(g);
    EXPECT_EQ(4, S32(image, 4));
    EXPECT_EQ(0x0103, S16(image, 20));
    EXPECT_EQ(249, image[25]);
    ExpectStableImage(g);

    CRengou r;
    r.memberCount = 42;
    r.members[41] = 999;
    image = ImageOf(r);
    EXPECT_EQ(42, S16(image, 6));
    EXPECT_EQ(999, S16(image, 8 + 82));
    ExpectStableImage(r);
}

TEST(RecordImage, ScenarioRecordsAtTheirOffsets)
{
    SHIRO_INIT init;
    init.kuni = 200;
    init.route[0] = 5;
    init.routeKind[0] = ROUTE_SEA;
    init.daimyou = 3;
    init.flags = SHIRO_FLAG_PORT | SHIRO_FLAG_WATER_ROUTE;
    init.shiroType = 4;
    std::vector<BYTE> image = ImageOf(init);
    EXPECT_EQ(200, image[23]);
    EXPECT_EQ(5, S16(image, 42));
    EXPECT_EQ(-1, S16(image, 62));
    EXPECT_EQ(3, image[86]);
    EXPECT_EQ(3, S16(image, 108));
    EXPECT_EQ(3, image[110]);
    EXPECT_EQ(4, S16(image, 112));
    ExpectStableImage(init, false);

    TEPPOU_KOUNYUU market;
    market.shoyouGessuu[249] = -1;
    market.openYear = 1543;
    market.supply = 2.5;
    market.playerOrdered = 30;
    image = ImageOf(market);
    EXPECT_EQ(0xFF, image[21 + 249]);
    EXPECT_EQ(1543, S16(image, 272));
    double supply;
    // Offset 330 is no multiple of 8, so the double is copied out rather than read through a cast
    // pointer.
    std::memcpy(&supply, &image[330], 8);
    EXPECT_EQ(2.5, supply);
    EXPECT_EQ(30, S16(image, 338));
    ExpectStableImage(market, false);

    TEPPOU_SEISAN production;
    production.startYear = 1550;
    production.current = 12.25;
    image = ImageOf(production);
    EXPECT_EQ(1550, S16(image, 0));
    double current;
    std::memcpy(&current, &image[26], 8);
    EXPECT_EQ(12.25, current);
    // False because this record has no dispatch slot: its first two bytes hold the start year, and
    // the check for leading zeros would fail.
    ExpectStableImage(production, false);
}

TEST(RecordImage, UnterminatedNameIsCutOnReading)
{
    // No zero byte anywhere, so the name has no end of its own. It occupies 21 bytes, from offset
    // 4 up to the status at 25; reading keeps 20 characters and terminates the string.
    std::vector<BYTE> image(CBushou::Image::Size, 'A');
    CBushou b;
    b.ReadImage(image.data());
    EXPECT_EQ(20u, std::strlen(b.name));
}

TEST(Records, RelationCodeAndHoldAreIndependent)
{
    // One byte per clan holds both the code and the hold, so each setter has to preserve the
    // other's part. The hold is set before and after the code to show this in both directions.
    CDaimyou d;
    d.relation[3] = 0;
    d.SetRelationHold(3, REL_HOLD_PERMANENT);
    d.SetRelation(3, REL_FUSEN);
    EXPECT_EQ(REL_FUSEN, RelationCode(d.relation[3]));
    EXPECT_EQ(REL_HOLD_PERMANENT, RelationHold(d.relation[3]));
    d.SetRelationHold(3, 12);
    EXPECT_EQ(REL_FUSEN, RelationCode(d.relation[3]));
    EXPECT_EQ(12, RelationHold(d.relation[3]));
}

TEST(Records, ShozokuOfHeldGeneralIsTheHolder)
{
    CBushou b;
    b.daimyou = 4;
    EXPECT_EQ(4, b.GetShozoku());
    b.daimyou = BUSHOU_HELD;
    // The home clan is set to a different number so that returning it by mistake would show.
    b.homeDaimyou = 4;
    b.holderDaimyou = 9;
    EXPECT_EQ(9, b.GetShozoku());
}

TEST_F(WorldTest, RemoveBushouTakesOnlyTheFirstOccurrence)
{
    CShiro s;
    const int list[] = {5, 7, 5, 9};
    std::memcpy(s.bushouList, list, sizeof list);
    s.bushouCount = 4;
    EXPECT_TRUE(s.RemoveBushou(5));
    EXPECT_EQ(3, s.bushouCount);
    // The later entries close up in their old order, and the second 5 survives.
    EXPECT_EQ(7, s.bushouList[0]);
    EXPECT_EQ(5, s.bushouList[1]);
    EXPECT_EQ(9, s.bushouList[2]);
    // A 5 is still in the garrison list, but the besiegers' list is separate and empty.
    EXPECT_FALSE(s.RemoveHouiBushou(5));
    EXPECT_FALSE(s.RemoveBushou(8));
    EXPECT_EQ(3, s.bushouCount);
}

TEST_F(WorldTest, CastleSumsLeaveOutWithdrawnGeneralsWhereTheyShould)
{
    AddDaimyou(0);
    const int s = AddShiro({0, -1, 0, 0, 0, 0, 100});
    // The two troop numbers add up to 30 men; for strength the second counts double, 10 + 2 * 20 =
    // 50.
    AddBushou({0, -1, s, 10, 20});
    AddBushou({0, 2, s, 1, 2, 0, BUSHOU_FLAG_WITHDREW});
    AddBushou({0, 2, s, 4, 8, 0, BUSHOU_FLAG_ORDERED});
    AddBushou({1, -1, s, 100, 200, 0, BUSHOU_FLAG_BESIEGING});
    const CShiro& castle = g_shiro[s];
    EXPECT_EQ(100 + 30 + 12, castle.SumHeisuu());
    // Unlike SumHeisuu, this sum keeps the withdrawn general's 3 men and leaves out the castle's
    // own 100.
    EXPECT_EQ(30 + 3 + 12, castle.SumBushouHeisuu());
    EXPECT_EQ(100 + 50 + 20, castle.SumHeiryoku());
    EXPECT_EQ(300, castle.SumHouiHeisuu());
    EXPECT_EQ(500, castle.SumHouiHeiryoku());
    EXPECT_EQ(3, castle.SumHeisuuOfGundan(2));   // the ordered one is left out
    // Corps -1 stands for all corps here: 30 + 3, again without the 12 men of the ordered general.
    // The besieger's 300 are not counted either.
    EXPECT_EQ(33, castle.SumHeisuuOfGundan(-1));
}

TEST_F(WorldTest, GundanTargetProvinces)
{
    const int s = AddShiro({0, -1, 17});
    CGundan g;
    EXPECT_FALSE(g.IsTargetKuni(s));
    // The third slot is used while the first two keep their defaults, so the search must not stop
    // at an unset slot. The argument is a castle index, from which the province 17 is looked up.
    g.targetKuni[2] = 17;
    EXPECT_TRUE(g.IsTargetKuni(s));
}

TEST_F(WorldTest, TopClanOfVassalIsItsMasterOnly)
{
    AddDaimyou(0);
    AddDaimyou(1, DAIMYOU_JUUZOKU, 0);
    AddDaimyou(2, DAIMYOU_SHINJUU, 0);
    EXPECT_EQ(0, GetTopDaimyou(0));
    // Having a master is not enough: this clan also names clan 0 as its master, but its type
    // leaves it its own top clan.
    EXPECT_EQ(1, GetTopDaimyou(1));
    EXPECT_EQ(0, GetTopDaimyou(2));
    // A negative clan number comes back unchanged.
    EXPECT_EQ(-3, GetTopDaimyou(-3));
}
