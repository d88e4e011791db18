// The texts of the income report screen, from the report the settlement
// leaves (labels passed through the scenario words).
#pragma once

#include "Afx.h"
#include "GameUi.h"

#include <vector>

struct REPORT_LINE {
    CString label;  // empty: a blank line
    CString value;
};

// "%4d年 %2d月  %s 収支報告"
CString IncomeReportTitle(const GameIncomeReport& report);
// Five item lines (trade between peoples and trade-ship returns blank when 0;
// the harvest "0 (収穫は9月のみ)" outside September), then the total line.
std::vector<REPORT_LINE> IncomeReportIncomeLines(const GameIncomeReport& report);
// The seven upkeep lines in the board's order, then the total line.
std::vector<REPORT_LINE> IncomeReportUpkeepLines(const GameIncomeReport& report);
// "資金残高　before + income - upkeep → funds", with the borrowing remark when
// the funds are negative.
CString IncomeReportBalance(const GameIncomeReport& report);
// The note on besieged castles (shown only when report.besieged).
CString IncomeReportNote();
// "%s 軍団" of a corps row.
CString IncomeReportCorpsName(const GameIncomeReport::CorpsRow& row);
int IncomeReportIncomeTotal(const GameIncomeReport& report);
int IncomeReportUpkeepTotal(const GameIncomeReport& report);
