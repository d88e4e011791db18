// The ID dictionary and the embedded file.
#include "EmbeddedFile.h"
#include "IdDictionary.h"
#include "ScenarioFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Tests the ID lists and the embedded file through their public calls and their archive bytes. IDs
// go in as rows of fixed-width slots built by Slots, are held packed, and are looked up by exact
// text, with -1 for no match. Store turns a dictionary into bytes and LoadFrom feeds bytes to
// another one, so a test can compare stored forms or damage a good one before loading it. The
// embedded-file test builds its own archives in memory and closes a storing archive before
// measuring the result.
std::vector<char> Slots(std::initializer_list<const char*> ids)
{
    std::vector<char> slots(ids.size() * CIdDictionary::ID_SLOT, 0);
    size_t i = 0;
    for (const char* id : ids)
        std::strncpy(&slots[i++ * CIdDictionary::ID_SLOT], id, CIdDictionary::ID_MAX);
    return slots;
}

std::vector<BYTE> Store(CIdDictionary& d)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        d.Serialize(ar);
        // Close flushes what the archive still buffers; without it the bytes and length read below
        // could fall short.
        ar.Close();
    }
    const BYTE* p = file.GetBufferPtr();
    return std::vector<BYTE>(p, p + file.GetLength());
}

// A CArchiveException passes through to the caller, which is how the damage test sees a refused
// block.
void LoadFrom(CIdDictionary& d, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    d.Serialize(ar);
}

TEST(IdDictionary, PacksAndFindsFirstExactMatch)
{
    CIdDictionary d;
    const auto ids = Slots({"A", "BC", "D", "BC"});
    d.SetBushouIds(3, ids.data());
    // Three of the four slots are taken, each ID packed with its terminator: 2 for A, 3 for BC and
    // 2 for D make 7.
    EXPECT_EQ(d.GetSize(CIdDictionary::LIST_BUSHOU), 7);
    EXPECT_EQ(d.BushouIdToNo("BC"), 1);
    // A prefix of a stored ID is no match.
    EXPECT_EQ(d.BushouIdToNo("B"), -1);
    EXPECT_EQ(d.BushouIdToNo("D"), 2);
    // Now BC is stored at 1 and at 3, and the lower number wins.
    d.SetBushouIds(4, ids.data());
    EXPECT_EQ(d.BushouIdToNo("BC"), 1);
    d.SetShiroIds(0, ids.data());
    EXPECT_EQ(d.GetSize(CIdDictionary::LIST_SHIRO), 0);
    EXPECT_EQ(d.ShiroIdToNo("A"), -1);
}

TEST(IdDictionary, SerializeRoundTripAndEmptyListsWriteNoBytes)
{
    CIdDictionary d;
    const auto ids = Slots({"A", "BC", "D"});
    d.SetDaimyouIds(3, ids.data());
    d.SetEventIds(1, ids.data());
    const std::vector<BYTE> bytes = Store(d);
    // The fixed part takes 64 bytes, the packed Daimyou IDs 7 and the single event ID 2.
    EXPECT_EQ(bytes.size(), 64u + 7u + 2u);
    CIdDictionary back;
    LoadFrom(back, bytes);
    EXPECT_EQ(back.DaimyouIdToNo("D"), 2);
    EXPECT_EQ(back.EventIdToNo("A"), 0);
    EXPECT_EQ(back.GetCount(CIdDictionary::LIST_TRADING_PARTNER), 0);
    EXPECT_EQ(Store(back), bytes);
}

TEST(IdDictionary, DamagedBlocksAreRefused)
{
    CIdDictionary d;
    const auto ids = Slots({"A", "BC", "D"});
    d.SetDaimyouIds(3, ids.data());
    const std::vector<BYTE> good = Store(d);
    std::vector<std::vector<BYTE>> bad;
    auto count = good;
    count[0] = 4;           // four IDs claimed, three stored
    bad.push_back(count);
    auto noNul = good;
    // No list follows the Daimyou IDs here, so the final byte is the terminator of D.
    noNul.back() = 'x';     // last ID not terminated
    bad.push_back(noNul);
    auto negative = good;
    // Read low byte first, the four bytes become 0x7FFFFFFF, far more than the 7 bytes that follow
    // the fixed part.
    negative[32] = 0xFF;    // size -> huge
    negative[33] = 0xFF;
    negative[34] = 0xFF;
    negative[35] = 0x7F;
    bad.push_back(negative);
    bad.push_back(std::vector<BYTE>(good.begin(), good.end() - 2));   // truncated
    for (const auto& b : bad) {
        // A damaged block leaves what the dictionary held.
        CIdDictionary back;
        const auto held = Slots({"Z", "A"});
        // The held list is not the damaged one, so the checks tell a partial load (A found as a
        // Daimyou ID) from lost contents (A no longer Shiro number 1).
        back.SetShiroIds(2, held.data());
        EXPECT_THROW(LoadFrom(back, b), CArchiveException);
        EXPECT_EQ(back.DaimyouIdToNo("A"), -1);
        EXPECT_EQ(back.ShiroIdToNo("A"), 1);
    }
}

TEST(EmbeddedFile, LoadWriteAndArchiveForms)
{
    // The length is given because the data holds a zero byte, where a plain C string would end: 4
    // + 1 + 4 = 9.
    const std::string path = WriteTempFile(std::string("\x89PNG\0data", 9), "pic.png");
    CEmbeddedFile f;
    ASSERT_TRUE(f.LoadFile(path.c_str()));
    EXPECT_EQ(f.GetLength(), 9);
    EXPECT_EQ(f.GetExtension(), "png");
    // A failed load also drops the file held before it.
    EXPECT_FALSE(f.LoadFile((path + ".none").c_str()));
    EXPECT_FALSE(f.IsHeld());
    ASSERT_TRUE(f.LoadFile(path.c_str()));

    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        f.Serialize(ar);
        ar.Close();
    }
    // Four bytes of length, nine of content and four for the extension, which is a length byte
    // plus "png".
    EXPECT_EQ(mem.GetLength(), 4u + 9u + 4u);
    CEmbeddedFile back;
    {
        CMemFile in(mem.GetBufferPtr(), static_cast<UINT>(mem.GetLength()));
        CArchive ar(&in, CArchive::load);
        back.Serialize(ar);
    }
    EXPECT_EQ(back.GetLength(), 9);
    EXPECT_EQ(std::memcmp(back.GetData(), f.GetData(), 9), 0);
    const std::string out = WriteTempFile("", "out.png");
    EXPECT_TRUE(back.WriteFile(out.c_str()));

    // A zero-byte file counts as held but is stored as a single 0.
    const std::string empty = WriteTempFile("", "e.jpg");
    ASSERT_TRUE(f.LoadFile(empty.c_str()));
    EXPECT_TRUE(f.IsHeld());
    CMemFile mem2;
    {
        CArchive ar(&mem2, CArchive::store);
        f.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(mem2.GetLength(), 4u);
    // Storing after Free writes 0 although the old length stayed.
    ASSERT_TRUE(f.LoadFile(path.c_str()));
    f.Free();
    CMemFile mem3;
    {
        CArchive ar(&mem3, CArchive::store);
        f.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(mem3.GetLength(), 4u);
    EXPECT_FALSE(f.WriteFile(out.c_str()));
}

}  // namespace
