/*
 * Checks on real windows that MoveWindowBy shifts a child inside its parent and fails once the
 * window is gone.
 */
#include "WindowMove.h"

#include <gtest/gtest.h>

TEST(WindowMove, MovesChildInParentCoordinatesKeepingItsSize)
{
    HWND parent = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80,
                                  400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, parent);
    HWND child = CreateWindowExA(0, "STATIC", "child", WS_CHILD | WS_VISIBLE, 30, 40, 50, 20,
                                 parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, child);

    EXPECT_TRUE(MoveWindowBy(child, 7, -5));
    RECT r;
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates; mapped to the parent, the corner is at 30 + 7
    // and 40 - 5.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(37, r.left);
    EXPECT_EQ(35, r.top);
    EXPECT_EQ(50, r.right - r.left);
    EXPECT_EQ(20, r.bottom - r.top);

    DestroyWindow(parent);
    // Destroying the parent destroyed the child as well.
    EXPECT_FALSE(MoveWindowBy(child, 1, 1));
}
