#include "DrawSmallNumber.h"
#include "ZoMisc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(ZoMisc, TextToNumber)
{
    const struct {
        const char* text;
        double want;
    } cases[] = {
        {"12", 12.0}, {"  -3.5", -3.5}, {"+0.25e2", 25.0}, {"12abc", 12.0}, {".5", 0.5},
        {"", 0.0}, {"abc", 0.0}, {"--1", 0.0}, {"inf", 0.0}, {"nan", 0.0}, {nullptr, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ttof(c.text), c.want) << (c.text ? c.text : "(null)");
}

TEST(ZoMisc, ProcessorAndSystem)
{
    EXPECT_TRUE(CheckMMX());   // every x86-64 processor has it
#ifdef ZO_WINDOWS
    // The version the system also keeps in its shared user data page
    // (NtMajorVersion at 0x7FFE026C, NtMinorVersion at 0x7FFE0270); the
    // programs run on Windows 7 (6.1) or later.
    const uint32_t major = *reinterpret_cast<const volatile uint32_t*>(static_cast<uintptr_t>(0x7FFE026C));
    const uint32_t minor = *reinterpret_cast<const volatile uint32_t*>(static_cast<uintptr_t>(0x7FFE0270));
    EXPECT_EQ(CheckOS(), static_cast<int>(major * 100 + minor));
    EXPECT_GE(CheckOS(), 601);
#else
    EXPECT_EQ(CheckOS(), 0);   // the native build runs on no Windows
#endif
}

TEST(ZoMisc, SmallNumberGlyphs)
{
    std::vector<BYTE> cells;
    // Widths: 1 + 5 per digit, 4 for a one.
    EXPECT_EQ(CDrawSmallNumber::Render(0, cells), 6);
    EXPECT_EQ(CDrawSmallNumber::Render(10, cells), 10);
    EXPECT_EQ(CDrawSmallNumber::Render(1234567890, cells), 1 + 5 * 10 - 1);
    EXPECT_EQ(cells.size(), static_cast<size_t>(50 * CDrawSmallNumber::kHeight));

    const int w = CDrawSmallNumber::Render(7, cells);
    std::vector<std::string> rows;
    for (int y = 0; y < CDrawSmallNumber::kHeight; ++y) {
        std::string r;
        for (int x = 0; x < w; ++x)
            r += ".#o"[cells[y * w + x]];
        rows.push_back(r);
    }
    const std::vector<std::string> want = {
        "oooooo",
        "o####o",
        "oooo#o",
        "..oo#o",
        "..o#oo",
        "..o#o.",
        "..ooo.",
    };
    EXPECT_EQ(rows, want);
}
