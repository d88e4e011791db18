#include "IdIndex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(IdIndexTest, FindsWhatWasStoredByItsBytes)
{
    CIdIndex index;
    EXPECT_EQ(index.Find("S1"), -1);   // empty, never filled

    // Enough keys for several growths; the texts given are reused at once.
    char id[32];
    for (int i = 0; i < 5000; ++i) {
        std::snprintf(id, sizeof id, "S%05d", i);
        ASSERT_TRUE(index.Insert(id, i));
    }
    EXPECT_EQ(index.Size(), 5000u);
    for (int i = 0; i < 5000; i += 7) {
        std::snprintf(id, sizeof id, "S%05d", i);
        EXPECT_EQ(index.Find(id), i) << id;
    }

    struct Case {
        const char* id;
        int found;
    };
    ASSERT_TRUE(index.Insert("城", 9000));
    ASSERT_TRUE(index.Insert("", 9001));
    const Case cases[] = {
        {"S00012", 12},
        {"s00012", -1},     // case matters
        {"S0001", -1},      // a prefix of a key
        {"S000120", -1},    // a key is a prefix of it
        {"城", 9000},
        {"", 9001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.Find(c.id), c.found) << c.id;

    // The first number of an ID stays; negative numbers are refused.
    EXPECT_FALSE(index.Insert("S00012", 77));
    EXPECT_FALSE(index.Insert("new", -1));
    EXPECT_EQ(index.Find("S00012"), 12);
    EXPECT_EQ(index.Find("new"), -1);

    index.Clear();
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find("S00012"), -1);
    ASSERT_TRUE(index.Insert("S00012", 3));
    EXPECT_EQ(index.Find("S00012"), 3);
}

}  // namespace
