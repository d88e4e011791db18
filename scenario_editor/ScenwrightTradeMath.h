// The month counts of gun-sales places and trade partners, and the revenue
// and monthly profit of a trade voyage.
#pragma once

#include <vector>

namespace Scenwright {

constexpr int MONTH_COUNT_MAX = 100;

// The distinct counts 1..100 among the per-province bytes, ascending.
std::vector<int> UsedMonthCounts(const signed char* months, int count);
// (revenue - 1000) / months, truncated toward zero; 0 for no months.
int TradeProfit(int revenue, int months);
// profit x months + 1000 in 64 bits; false when that leaves int.
bool TradeRevenue(int profit, int months, int& revenue);

}  // namespace Scenwright
