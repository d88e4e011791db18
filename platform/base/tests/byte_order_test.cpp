/*
 * Checks the little-endian and big-endian readers and writers against hand-written byte patterns,
 * at even and odd offsets.
 */
#include "ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ByteOrderTest, ReadsAndWritesFieldsByteByByte)
{
    // Values with the top bit set catch sign extension of a promoted byte.
    const BYTE bytes[8] = {0x01, 0x82, 0x03, 0xF4, 0xFF, 0x00, 0x80, 0xFE};
    EXPECT_EQ(Le16(bytes), 0x8201);
    // Bytes 3 and 4 are F4 FF, low byte first, so the value is 0xFFF4.
    EXPECT_EQ(Le16(bytes + 3), 0xFFF4);
    EXPECT_EQ(Le32(bytes), 0xF4038201u);
    EXPECT_EQ(Le32(bytes + 4), 0xFE8000FFu);
    EXPECT_EQ(Le64(bytes), 0xFE8000FFF4038201ull);
    EXPECT_EQ(Be32(bytes), 0x018203F4u);
    EXPECT_EQ(Be32(bytes + 4), 0xFF0080FEu);

    BYTE out[8] = {};
    PutLe64(out, 0xFE8000FFF4038201ull);
    EXPECT_EQ(std::memcmp(out, bytes, 8), 0);
    // The 0xAA filler shows whether a writer touches bytes outside its field.
    std::memset(out, 0xAA, sizeof out);
    PutLe32(out + 1, 0xF4038201u);
    PutLe16(out + 5, 0x8000);
    const BYTE expect[8] = {0xAA, 0x01, 0x82, 0x03, 0xF4, 0x00, 0x80, 0xAA};
    EXPECT_EQ(std::memcmp(out, expect, 8), 0);
}

}  // namespace
