// Calendar arithmetic of the game's dates. The years have no year 0: the
// year before 1 is -1 (B.C. years are negative). Months are 1-12.
#pragma once

// The month's place in a count that runs through year 0's gap: January of
// year 1 is 0, December of year -1 is -1.
int MonthIndex(int year, int month);
// The date of a month index.
void DateOfMonthIndex(int index, int& year, int& month);
// Moves a date by n months (n may be negative).
void AddMonths(int& year, int& month, int n);
// Months from the first date to the second (negative when the second is earlier).
int CountMonths(int fromYear, int fromMonth, int toYear, int toMonth);
// The date `years` years after the given one (same month); false and the
// date unchanged when years is below 1, which runs nothing.
bool DateAfterYears(int years, int& year, int& month);
