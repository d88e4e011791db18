// The menus' accelerator rule.
#include "MenuText.h"

#include <gtest/gtest.h>

namespace {

// 0 to 8 take the digits, 9 to 34 the letters: 34 - 9 = 25 steps from A gives Z.
TEST(MenuAccelText, DigitsThenLettersThenNone)
{
    const struct {
        int n;
        const char* text;
    } cases[] = {{0, "X(&1)"}, {8, "X(&9)"}, {9, "X(&A)"}, {34, "X(&Z)"}, {35, "X"}, {200, "X"}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuAccelText("X", c.n), c.text) << c.n;
}

}  // namespace
