// The war-ship table and the trading partners: their stored forms and the
// table operations the scenario reader and the new-game set-up use.
#include "world_fixture.h"

#include "AfxArchive.h"
#include "AfxMemFile.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Gives `write` a storing archive over an empty memory file and returns the bytes it left there,
// so that a test can look at single offsets or feed the bytes back to a Load.
template <typename F>
std::vector<BYTE> Store(F&& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // The archive buffers its output; closing it flushes the rest into the file before pointer
        // and length are taken below.
        ar.Close();
    }
    const BYTE* p = file.GetBufferPtr();
    return std::vector<BYTE>(p, p + file.GetLength());
}

// Runs `read` on an archive over the bytes; true when it threw end-of-file.
template <typename F>
bool LoadEndsEarly(const std::vector<BYTE>& bytes, F&& read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        // Another archive error, or a read that ends without throwing, counts as false. A Load
        // that only returns false is therefore not mistaken for one that ran out of bytes.
        return e.m_cause == CArchiveException::endOfFile;
    }
    return false;
}

// Low byte first, with the sign restored by the cast: FF FF gives -1. Both bytes must lie inside
// the vector, as the index is not checked.
int S16(const std::vector<BYTE>& b, size_t at) { return static_cast<short>(b[at] | (b[at + 1] << 8)); }

}  // namespace

TEST_F(WorldTest, GunsenAddCountAndLandlockedCastles)
{
    const int port = AddShiro({0});
    const int inland = AddShiro({0});
    // Only this castle gets a water route; RemoveAtLandlockedShiro goes by that flag and drops the
    // ships at the other one.
    g_shiroInit[port].flags = SHIRO_FLAG_WATER_ROUTE;
    CGunsenTable& t = g_gunsenTable;
    t.AddGunsen(0, port, 3);
    t.AddGunsen(0, port, 4);           // joins the stationed entry
    t.m_entries[0].destination = 1;    // an order does not keep ships apart
    t.AddGunsen(0, port, 1);
    t.AddGunsen(1, port, 5);
    t.m_entries[t.m_count++] = {GUNSEN_FLAG_BLOCKADE, 0, static_cast<short>(port), 6, -1};
    t.AddGunsen(0, port, 2);           // joins the stationed entry, not the blockading one
    t.AddGunsen(2, inland, 9);
    ASSERT_EQ(4, t.m_count);
    // 3 + 4 + 1 + 2 ships ended up in the first entry.
    EXPECT_EQ(10, t.m_entries[0].ships);
    EXPECT_EQ(6, t.m_entries[2].ships);
    EXPECT_EQ(-1, t.m_entries[1].destination);
    // The count at a castle leaves the 6 blockading ships out, while the count of a clan below
    // includes them.
    EXPECT_EQ(10 + 5, t.CountAtShiro(port));
    EXPECT_EQ(9, t.CountAtShiro(inland));
    EXPECT_EQ(10 + 6, t.CountOfDaimyou(0));

    t.RemoveAtLandlockedShiro();
    // Only clan 2's inland entry goes. The others keep their order, so clan 1 stays at index 1 and
    // the blockade at index 2.
    ASSERT_EQ(3, t.m_count);
    EXPECT_EQ(1, t.m_entries[1].daimyou);
    EXPECT_EQ(GUNSEN_FLAG_BLOCKADE, t.m_entries[2].flags);
    EXPECT_EQ(0, t.CountOfDaimyou(2));

    // Raising the count alone makes the table full, without filling the entries behind the first
    // three.
    t.m_count = GUNSEN_ENTRY_MAX;
    t.AddGunsen(7, port, 1);  // full: nothing happens
    EXPECT_EQ(GUNSEN_ENTRY_MAX, t.m_count);
    EXPECT_EQ(0, t.CountOfDaimyou(7));
}

TEST_F(WorldTest, GunsenStoredForm)
{
    CGunsenTable& t = g_gunsenTable;
    t.m_entries[0] = {GUNSEN_FLAG_BLOCKADE, 3, 9999, 200, -1};
    t.m_entries[1] = {0, -2, 5, 1, 7};
    t.m_count = 2;
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { t.Save(ar); });
    // The count takes the first four bytes and the entries follow at ten bytes each, so they start
    // at 4 and 14 and the whole is 24 bytes long.
    ASSERT_EQ(4u + 2 * GUNSEN_ENTRY::Image::Size, bytes.size());
    EXPECT_EQ(2, S16(bytes, 0));
    EXPECT_EQ(1, S16(bytes, 4));
    EXPECT_EQ(9999, S16(bytes, 4 + 4));
    EXPECT_EQ(-1, S16(bytes, 4 + 8));
    EXPECT_EQ(-2, S16(bytes, 14 + 2));
    EXPECT_EQ(7, S16(bytes, 14 + 8));

    // Wipes the count and the first entry, so that the checks after Load cannot pass on leftovers.
    t.m_count = 0;
    t.m_entries[0] = GUNSEN_ENTRY();
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(t.Load(ar));
    }
    EXPECT_EQ(2, t.m_count);
    EXPECT_EQ(200, t.m_entries[0].ships);
    EXPECT_EQ(bytes, Store([&](CArchive& ar) { t.Save(ar); }));

    // Damaged: a count beyond the table and a cut file leave the table as it is.
    std::vector<BYTE> bad = bytes;
    bad[0] = 0x89;
    bad[1] = 0x13;  // 5001
    {
        CMemFile file(bad.data(), static_cast<UINT>(bad.size()));
        CArchive ar(&file, CArchive::load);
        EXPECT_FALSE(t.Load(ar));
    }
    // The last entry lacks one byte, so Load throws here instead of returning false as it does for
    // the bad count.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_TRUE(LoadEndsEarly(cut, [&](CArchive& ar) { t.Load(ar); }));
    EXPECT_EQ(2, t.m_count);
    EXPECT_EQ(7, t.m_entries[1].destination);
}

TEST_F(WorldTest, TradingPartnerStoredForm)
{
    // These counts decide how much of each array is stored: three clans, two provinces and four
    // castles.
    g_daimyouInitCount = 3;
    g_kuniCount = 2;
    g_shiroCount = 4;
    auto partner = std::make_unique<CTradingPartner>();
    std::strcpy(partner->name, "表ソ");
    partner->shinmitsudo[2] = 100;
    partner->shinmitsudo[3] = 55;  // beyond the clans in use: not stored
    partner->uriage[1] = -70000;
    partner->shoyouGessuu[0] = -1;
    partner->kouekiKahi[3] = 1;
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { partner->Save(ar); });
    // 21 bytes of name, one per clan, four and then one per province, and one per castle: 21 + 3 +
    // 8 + 2 + 4 = 38.
    ASSERT_EQ(21u + 3 + 2 * 4 + 2 + 4, bytes.size());
    EXPECT_EQ(0, std::memcmp(bytes.data(), "表ソ", 5));
    EXPECT_EQ(100, bytes[21 + 2]);
    // uriage[1] starts at 28 with its low byte first; -70000 is 0xFFFEEE90, so the byte at 31 is
    // FF.
    EXPECT_EQ(0xFF, bytes[21 + 3 + 4 + 3]);  // high byte of -70000
    EXPECT_EQ(0xFF, bytes[21 + 3 + 8]);      // months -1
    EXPECT_EQ(1, bytes[21 + 3 + 8 + 2 + 3]);

    auto loaded = std::make_unique<CTradingPartner>();
    loaded->kouekiKahi[4] = 7;  // beyond the castles in use: kept
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(loaded->Load(ar));
    }
    EXPECT_STREQ("表ソ", loaded->name);
    EXPECT_EQ(-70000, loaded->uriage[1]);
    EXPECT_EQ(-1, loaded->shoyouGessuu[0]);
    // The saved partner had 55 here, but with three clans in use index 3 is not in the file and
    // the new record keeps its 0.
    EXPECT_EQ(0, loaded->shinmitsudo[3]);
    EXPECT_EQ(7, loaded->kouekiKahi[4]);
    EXPECT_EQ(bytes, Store([&](CArchive& ar) { loaded->Save(ar); }));

    auto untouched = std::make_unique<CTradingPartner>();
    // The name stands whole at the front of the cut bytes, yet it must not appear in the partner
    // after the failed load.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 1);
    EXPECT_TRUE(LoadEndsEarly(cut, [&](CArchive& ar) { untouched->Load(ar); }));
    EXPECT_STREQ("", untouched->name);
    g_shiroCount = 0;
    g_kuniCount = 251;  // more provinces than a partner holds
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        EXPECT_FALSE(untouched->Load(ar));
    }
    g_kuniCount = 0;
}

TEST(RecordImage, OldTradingPartnerIsConvertedFieldByField)
{
    // Offsets in the old image: name at 4, shinmitsudo at 25, uriage at 1028, shoyouGessuu at 2028
    // and kouekiKahi at 2278. Most marks sit on the last element of their array, so a wrong length
    // or offset shows.
    std::vector<BYTE> image(COldTradingPartner::Image::Size, 0);
    std::memset(image.data(), 0xEE, 4);  // no meaning
    std::memcpy(&image[4], "航海", 5);
    image[25 + 999] = 42;
    image[1025] = 0xEE;  // alignment
    image[1028 + 4 * 249] = 0x10;
    image[1028 + 4 * 249 + 3] = 0x80;
    // Read as a signed byte, 0xFE is -2.
    image[2028 + 5] = 0xFE;
    image[2278 + 1999] = 1;
    auto old = std::make_unique<COldTradingPartner>();
    old->ReadImage(image.data());
    auto partner = std::make_unique<CTradingPartner>();
    partner->kouekiKahi[2000] = 1;  // not in the old form: kept
    old->CopyTo(*partner);
    EXPECT_STREQ("航海", partner->name);
    EXPECT_EQ(42, partner->shinmitsudo[999]);
    EXPECT_EQ(static_cast<int>(0x80000010u), partner->uriage[249]);
    EXPECT_EQ(-2, partner->shoyouGessuu[5]);
    EXPECT_EQ(1, partner->kouekiKahi[1999]);
    EXPECT_EQ(1, partner->kouekiKahi[2000]);
}
