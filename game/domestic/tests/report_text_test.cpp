/*
 * Checks the texts of the monthly income report, which are built from a filled GameIncomeReport
 * without any game world. The functions return the title, the income and upkeep lines with their
 * totals last, the balance and the note. Some words in the note come from the global table
 * g_wordAssign.
 */
#include "IncomeReportText.h"

#include "WordAssign.h"

#include <gtest/gtest.h>

namespace {

// Sets no opening balance; the balance text works it back from the closing funds: 9430 - 8950 +
// 1020 = 1500.
GameIncomeReport Report()
{
    GameIncomeReport r;
    r.daimyouName = "織部家";
    r.year = 1560;
    r.month = 9;
    const int income[5] = {8400, 500, 50, 0, 0};
    const int upkeep[7] = {150, 230, 90, 100, 50, 200, 200};
    std::copy(income, income + 5, r.income);
    std::copy(upkeep, upkeep + 7, r.upkeep);
    r.funds = 9430;
    return r;
}

}  // namespace

TEST(IncomeReportText, SeptemberLinesAndTheBalance)
{
    GameIncomeReport r = Report();
    EXPECT_STREQ("1560年  9月  織部家 収支報告", IncomeReportTitle(r));
    const std::vector<REPORT_LINE> in = IncomeReportIncomeLines(r);
    ASSERT_EQ(6u, in.size());
    EXPECT_STREQ("8400", in[0].value);
    // No trade: both lines blank, the total still last.
    EXPECT_TRUE(in[3].label.IsEmpty() && in[3].value.IsEmpty());
    EXPECT_TRUE(in[4].label.IsEmpty());
    EXPECT_STREQ("収入合計", in[5].label);
    EXPECT_STREQ("8950", in[5].value);
    const std::vector<REPORT_LINE> out = IncomeReportUpkeepLines(r);
    ASSERT_EQ(8u, out.size());
    EXPECT_STREQ("出陣中騎馬兵維持費(兵数×3)", out[1].label);
    EXPECT_STREQ("90", out[1].value);
    EXPECT_STREQ("城守備兵維持費(兵数×0.1)", out[6].label);
    EXPECT_STREQ("50", out[6].value);
    EXPECT_STREQ("1020", out[7].value);
    EXPECT_STREQ("資金残高　1500 + 8950 - 1020 → 9430", IncomeReportBalance(r));
}

TEST(IncomeReportText, OtherMonthTradeLinesBorrowingAndWords)
{
    GameIncomeReport r = Report();
    r.month = 3;
    r.income[3] = 1427;
    r.income[4] = 3045;
    r.funds = -20;
    const std::vector<REPORT_LINE> in = IncomeReportIncomeLines(r);
    // The month decides this text: income[0] is still 8400 and still counts in the total, 8400 +
    // 500 + 50 + 1427 + 3045 = 13422.
    EXPECT_STREQ("0 (収穫は9月のみ)", in[0].value);
    EXPECT_STREQ("異民族間交易", in[3].label);
    EXPECT_STREQ("交易船収入", in[4].label);
    EXPECT_STREQ("3045", in[4].value);
    EXPECT_STREQ("資金残高　-12422 + 13422 - 1020 → -20 （不足資金は家臣から借金しました）",
                 IncomeReportBalance(r));
    g_wordAssign[WORD_SHIRO] = "砦";
    g_wordAssign[WORD_HYOUROU] = "糧食";
    EXPECT_STREQ("（注意：包囲された砦内の兵の維持には砦の備蓄糧食が使用されるので支出には計上されません）",
                 IncomeReportNote());
    // The table outlives the test, so without this reset later tests would read the changed words.
    ResetWordAssign();
    GameIncomeReport::CorpsRow row;
    row.leaderName = "柴田";
    EXPECT_STREQ("柴田 軍団", IncomeReportCorpsName(row));
}
