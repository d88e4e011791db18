// The command panel's focus grid, province board, listed clans and fit.
#include "PanelRules.h"

#include "world_fixture.h"

#include <set>

namespace {

struct Grid {
    std::set<int> disabled;  // button ids
    bool operator()(int c, int r) const { return !disabled.count(g_panelFocusGrid[r][c]); }
};

TEST(PanelFocus, Moves)
{
    Grid grid;
    int c = -1, r = -1;
    // Down skips disabled command buttons.
    grid.disabled = {1064, 1176};
    ASSERT_TRUE(PanelFocusTarget(PANEL_KEY_DOWN, 0, 1, grid, &c, &r));
    EXPECT_EQ(0, c);
    EXPECT_EQ(4, r);
    // Up from row 1 with the phase end disabled: the focus stays.
    grid.disabled = {1008};
    EXPECT_FALSE(PanelFocusTarget(PANEL_KEY_UP, 1, 1, grid, &c, &r));
    // Down from row 8 goes nowhere; Right onto a disabled cell neither.
    grid.disabled = {1060};
    EXPECT_FALSE(PanelFocusTarget(PANEL_KEY_DOWN, 0, 8, grid, &c, &r));
    EXPECT_FALSE(PanelFocusTarget(PANEL_KEY_RIGHT, 0, 1, grid, &c, &r));
    // Rows 0 and 8: Right keeps the button but changes the column.
    ASSERT_TRUE(PanelFocusTarget(PANEL_KEY_RIGHT, 0, 0, grid, &c, &r));
    EXPECT_EQ(1, c);
    EXPECT_EQ(0, r);
    EXPECT_EQ(g_panelFocusGrid[0][0], g_panelFocusGrid[r][c]);
    ASSERT_TRUE(PanelFocusTarget(PANEL_KEY_DOWN, 1, 0, Grid(), &c, &r));
    EXPECT_EQ(1060, g_panelFocusGrid[r][c]);
}

using PanelBoardTest = WorldTest;

TEST_F(PanelBoardTest, ProvinceSums)
{
    AddDaimyou(0);
    const int a = AddShiro({0, -1, 2, 12345, 10, 3});
    AddShiro({0, -1, 2, 5, 1, 1});
    AddShiro({0, -1, 1, 999, 99, 99});
    g_shiroInit[a].flags = 1;
    g_teppouSeisan[2].initial = 1.5;
    std::vector<KuniBoardLine> lines = KuniBoardLines(2);
    ASSERT_EQ(6u, lines.size());
    EXPECT_STREQ("鉄砲生産", lines[1].label);
    EXPECT_STREQ("可能", lines[1].value);
    EXPECT_STREQ("1万2350石", lines[2].value);
    EXPECT_STREQ("11", lines[3].value);
    EXPECT_STREQ("4", lines[4].value);
    EXPECT_STREQ("1", lines[5].value);
    EXPECT_EQ(80, lines[5].y);
    g_teppouSeisan[2].initial = 0;
    EXPECT_STREQ("不可", KuniBoardLines(1)[1].value);
    EXPECT_STREQ("", KuniBoardLines(-1)[2].value);
}

TEST(PanelClans, StoreAndFit)
{
    std::vector<int> listed;
    for (int i = 0; i < 12; ++i)
        listed.push_back(20 - i);
    StoreListedClans(listed);
    EXPECT_EQ(10, g_colorCodedDaimyouCount);
    EXPECT_EQ(20, g_colorCodedDaimyou[0]);
    EXPECT_EQ(11, g_colorCodedDaimyou[9]);
    int bottom = 0;
    ASSERT_TRUE(FitClanListBottom(300, 600, &bottom));
    EXPECT_EQ(598, bottom);
    EXPECT_FALSE(FitClanListBottom(300, 322, &bottom));
    EXPECT_TRUE(FitClanListBottom(300, 323, &bottom));
}

}  // namespace
