/*
 * Builds the report's strings from the settled figures without changing the report. The line
 * functions return label and value pairs in display order, ending with a total from the two total
 * functions. The balance line uses those same totals, so the boards and the balance agree.
 */
#include "IncomeReportText.h"

#include "Rounding.h"
#include "WordAssign.h"

#include <climits>

namespace {

CString Number(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

}  // namespace

int IncomeReportIncomeTotal(const GameIncomeReport& r)
{
    // The sum is kept in 64 bits and clamped only at the end, so large items cannot wrap around on
    // the way.
    long long sum = 0;
    for (int v : r.income)
        sum += v;
    return ClampToInt(sum);
}

int IncomeReportUpkeepTotal(const GameIncomeReport& r)
{
    long long sum = 0;
    for (int v : r.upkeep)
        sum += v;
    return ClampToInt(sum);
}

CString IncomeReportTitle(const GameIncomeReport& r)
{
    CString s;
    s.Format("%4d年 %2d月  %s 収支報告", r.year, r.month, r.daimyouName.c_str());
    return s;
}

std::vector<REPORT_LINE> IncomeReportIncomeLines(const GameIncomeReport& r)
{
    // All six slots exist from the start, so an item left out stays a blank line and the ones
    // below it keep their places.
    std::vector<REPORT_LINE> lines(6);
    lines[0] = {"収穫", r.month == 9 ? Number(r.income[0]) : CString("0 (収穫は9月のみ)")};
    lines[1] = {"町収入", Number(r.income[1])};
    lines[2] = {ReplaceWordKouzan("鉱山収入"), Number(r.income[2])};
    if (r.income[3] != 0)
        lines[3] = {"異民族間交易", Number(r.income[3])};
    if (r.income[4] != 0)
        lines[4] = {ReplaceWordKouekisen("交易船収入"), Number(r.income[4])};
    lines[5] = {"収入合計", Number(IncomeReportIncomeTotal(r))};
    return lines;
}

// The indexes follow the display order, not the array's: 0, 2, 1, 3, 5, 6, 4. The rates in the
// labels are plain text and take no part in a calculation here.
std::vector<REPORT_LINE> IncomeReportUpkeepLines(const GameIncomeReport& r)
{
    // Board order: waiting / campaigning cavalry, waiting / campaigning foot,
    // waiting / campaigning war ships, garrisons.
    return {
        {ReplaceWordKibahei("待機中騎馬兵維持費(兵数×1.5)"), Number(r.upkeep[0])},
        {ReplaceWordKibahei("出陣中騎馬兵維持費(兵数×3)"), Number(r.upkeep[2])},
        {ReplaceWordAshigaruhei("待機中足軽兵維持費(兵数×0.5)"), Number(r.upkeep[1])},
        {ReplaceWordAshigaruhei("出陣中足軽兵維持費(兵数×1)"), Number(r.upkeep[3])},
        {ReplaceWordGunsen("待機中軍船維持費(軍船数×50)"), Number(r.upkeep[5])},
        {ReplaceWordGunsen("出陣中軍船維持費(軍船数×100)"), Number(r.upkeep[6])},
        {ReplaceWordShiro("城守備兵維持費(兵数×0.1)"), Number(r.upkeep[4])},
        {"支出合計", Number(IncomeReportUpkeepTotal(r))},
    };
}

CString IncomeReportBalance(const GameIncomeReport& r)
{
    const long long income = IncomeReportIncomeTotal(r);
    const long long upkeep = IncomeReportUpkeepTotal(r);
    CString s;
    // The opening balance is worked back from the closing one: funds of 1200 with income 500 and
    // upkeep 300 read 1000 + 500 - 300 → 1200.
    s.Format("資金残高　%lld + %lld - %lld → %d", r.funds - income + upkeep, income, upkeep, r.funds);
    if (r.funds < 0)
        s += " （不足資金は家臣から借金しました）";
    return s;
}

CString IncomeReportNote()
{
    return ReplaceWordHyourou(
        ReplaceWordShiro("（注意：包囲された城内の兵の維持には城の備蓄兵糧が使用されるので支出には計上されません）"));
}

CString IncomeReportCorpsName(const GameIncomeReport::CorpsRow& row)
{
    CString s;
    // Format takes variable arguments, so the name is passed as a character pointer and not as a
    // string object.
    s.Format("%s 軍団", row.leaderName.c_str());
    return s;
}
