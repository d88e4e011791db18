// The script-variable store's stored block: exact bytes, both forms, and
// damaged blocks.
#include "ScriptVariables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Serializes the store into memory and returns the exact bytes, so that tests can compare them and
// feed them to LoadFrom.
std::vector<BYTE> Store(CScriptVariables& v)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        v.Serialize(ar);
        // The archive buffers its writes, so it is closed before the file's buffer and length are
        // read.
        ar.Close();
    }
    const BYTE* p = file.GetBufferPtr();
    // The bytes are copied because the buffer goes away with the CMemFile on return.
    return std::vector<BYTE>(p, p + file.GetLength());
}

void LoadFrom(CScriptVariables& v, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    v.Serialize(ar);
}

void Int(std::vector<BYTE>& b, int v)
{
    // Lowest byte first: -3 becomes FD FF FF FF. The cast to unsigned keeps the shift well defined
    // for negative values.
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i)));
}

void Double(std::vector<BYTE>& b, double d)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&d);
    b.insert(b.end(), p, p + 8);
}

void Name(std::vector<BYTE>& b, const char* s)
{
    // The length counts bytes, not characters, and goes in one byte with no terminating zero after
    // the text.
    const size_t n = std::char_traits<char>::length(s);
    b.push_back(static_cast<BYTE>(n));
    b.insert(b.end(), s, s + n);
}

TEST(ScriptVariables, EmptyStoreIsSixteenBytes)
{
    CScriptVariables v;
    // The marker -1, then the form number 1, then two zero counts, for scalars and for arrays.
    const std::vector<BYTE> expected = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,
                                        0,    0,    0,    0,    0, 0, 0, 0};
    EXPECT_EQ(Store(v), expected);
}

TEST(ScriptVariables, ScalarAndArrayOfOneNameRoundTrip)
{
    CScriptVariables v;
    v.m_variables.push_back({"x", 1.5});
    v.m_variables.push_back({"変数", -2.0});
    v.m_arrays.push_back({"x", {0.0, 0.0, 7.25}});
    const std::vector<BYTE> bytes = Store(v);

    std::vector<BYTE> expected;
    Int(expected, -1);
    Int(expected, 1);
    Int(expected, 2);
    Name(expected, "x");
    Double(expected, 1.5);
    Name(expected, "変数");
    Double(expected, -2.0);
    Int(expected, 1);
    Name(expected, "x");
    Int(expected, 3);
    Double(expected, 0.0);
    Double(expected, 0.0);
    Double(expected, 7.25);
    EXPECT_EQ(bytes, expected);

    CScriptVariables back;
    // Loading must replace what the store held: with this entry kept, the size below would be 3
    // instead of 2.
    back.m_variables.push_back({"stale", 9.0});
    LoadFrom(back, bytes);
    ASSERT_EQ(back.m_variables.size(), 2u);
    EXPECT_EQ(back.m_variables[1].name, "変数");
    EXPECT_EQ(back.m_variables[1].value, -2.0);
    ASSERT_EQ(back.m_arrays.size(), 1u);
    EXPECT_EQ(back.m_arrays[0].values, (std::vector<double>{0.0, 0.0, 7.25}));
    EXPECT_EQ(Store(back), bytes);
}

TEST(ScriptVariables, OldFormHasScalarsOnly)
{
    std::vector<BYTE> bytes;
    Int(bytes, 1);          // scalar count, no marker
    Name(bytes, "n");
    Double(bytes, 4.0);
    // Without the leading -1 the first number is the scalar count itself, and loading must not
    // take this 99 for an array count.
    Int(bytes, 99);         // what follows belongs to the next block
    CScriptVariables v;
    LoadFrom(v, bytes);
    ASSERT_EQ(v.m_variables.size(), 1u);
    EXPECT_EQ(v.m_variables[0].value, 4.0);
    EXPECT_TRUE(v.m_arrays.empty());
}

// A block cut short or with an impossible count throws and leaves the store
// empty, never half-filled.
TEST(ScriptVariables, DamagedBlocksLeaveTheStoreEmpty)
{
    CScriptVariables full;
    full.m_variables.push_back({"a", 1.0});
    full.m_arrays.push_back({"b", {1.0, 2.0}});
    const std::vector<BYTE> good = Store(full);

    std::vector<BYTE> negative;
    Int(negative, -1);
    Int(negative, 1);
    // Marker and form are valid here, so it is the scalar count of -3 that has to be refused.
    Int(negative, -3);
    std::vector<BYTE> hugeArray;
    Int(hugeArray, -1);
    Int(hugeArray, 1);
    Int(hugeArray, 0);
    Int(hugeArray, 1);
    Name(hugeArray, "a");
    // The array announces 30002 elements and none follow.
    Int(hugeArray, 30002);
    // Cutting 3 bytes off the good block ends it inside the last double, after the scalar and the
    // first array element were complete.
    const std::vector<std::vector<BYTE>> cases = {
        std::vector<BYTE>(good.begin(), good.end() - 3), negative, hugeArray};
    for (const auto& bytes : cases) {
        CScriptVariables v;
        // An old entry shows that a failed load also discards what was there before, not just what
        // it had read so far.
        v.m_variables.push_back({"old", 1.0});
        EXPECT_THROW(LoadFrom(v, bytes), CArchiveException);
        EXPECT_TRUE(v.m_variables.empty());
        EXPECT_TRUE(v.m_arrays.empty());
    }
}

}  // namespace
