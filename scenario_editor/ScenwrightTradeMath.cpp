/*
 * Lists the month counts in use and converts between a voyage's revenue and its monthly profit.
 */
#include "ScenwrightTradeMath.h"

#include <climits>

namespace Scenwright {

std::vector<int> UsedMonthCounts(const signed char* months, int count)
{
    bool used[MONTH_COUNT_MAX + 1] = {};
    for (int i = 0; i < count; ++i)
        if (months[i] >= 1 && months[i] <= MONTH_COUNT_MAX)
            used[months[i]] = true;
    std::vector<int> out;
    for (int m = 1; m <= MONTH_COUNT_MAX; ++m)
        if (used[m])
            out.push_back(m);
    return out;
}

int TradeProfit(int revenue, int months)
{
    if (months == 0)
        return 0;
    // Widened first, so subtracting from a revenue near INT_MIN cannot overflow.
    return static_cast<int>((static_cast<long long>(revenue) - 1000) / months);
}

bool TradeRevenue(int profit, int months, int& revenue)
{
    // Profit 250 over 4 months gives 2000, which TradeProfit turns back into 250.
    const long long r = static_cast<long long>(profit) * months + 1000;
    if (r < INT_MIN || r > INT_MAX)
        return false;
    revenue = static_cast<int>(r);
    return true;
}

}  // namespace Scenwright
