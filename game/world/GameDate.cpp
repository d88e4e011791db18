/*
 * Does date arithmetic by converting to a linear month count and back, which keeps the missing
 * year 0 in one place.
 */
#include "GameDate.h"

int MonthIndex(int year, int month)
{
    const int y = year > 0 ? year - 1 : year;  // -1 stays -1, 1 becomes 0
    return y * 12 + (month - 1);
}

void DateOfMonthIndex(int index, int& year, int& month)
{
    int y = index / 12;
    int m = index % 12;
    // Division truncates toward zero: index -1 gives y 0, m -1, corrected to December of year -1.
    if (m < 0) {
        m += 12;
        --y;
    }
    year = y >= 0 ? y + 1 : y;
    month = m + 1;
}

void AddMonths(int& year, int& month, int n)
{
    DateOfMonthIndex(MonthIndex(year, month) + n, year, month);
}

int CountMonths(int fromYear, int fromMonth, int toYear, int toMonth)
{
    return MonthIndex(toYear, toMonth) - MonthIndex(fromYear, fromMonth);
}

bool DateAfterYears(int years, int& year, int& month)
{
    if (years < 1)
        return false;
    AddMonths(year, month, years * 12);
    return true;
}
