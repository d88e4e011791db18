/*
 * Turns random draws and plain numbers into the uprisings' odds and values, keeping no state of
 * its own beyond the shared generator. Each draw advances that generator, so the order and number
 * of calls affect every later draw.
 */
#include "UprisingRules.h"

#include "Random.h"
#include "Rounding.h"

#include <climits>
#include <cstring>

namespace {

// The range includes 1, so the top draw gives an army of 300, not 299.
double DrawUnit() { return static_cast<double>(MsRand()) / MS_RAND_MAX; }

}  // namespace

bool DrawUprisingConsidered(int riseCount)
{
    // For a count of 1, r = 0.4 gives 0 + 1 and fails, while r = 0.6 gives 1 + 1 and passes.
    return riseCount < static_cast<int>(2 * DrawUnit()) + 1;
}

int DrawUprisingArmy() { return static_cast<int>(DrawUnit() * 200) + 100; }

double UprisingChance(int support)
{
    // Support 500 gives 0.003, 100 gives 0.006, and 900 or more gives 0.
    double x = (500 - support) / 400.0 + 1;
    if (x < 0)
        x = 0;
    return 0.003 * x;
}

bool DrawUprisingHappens(int ownerKoku, int castleSoldiers, int army, int support)
{
    // Returning here uses no draw.
    if (ownerKoku < 150000 || castleSoldiers >= army)
        return false;
    return DrawUnit() < UprisingChance(support);
}

CString UprisingLeaderName(LPCSTR clanName)
{
    CString name;
    name.Format("%s残党", clanName ? clanName : "");
    if (name.GetLength() > 20)
        name = "残党";
    return name;
}

int DrawUprisingBirthYear(int year)
{
    return year + static_cast<int>(DrawUnit() * 15) - 40;
}

int DrawUprisingCharge() { return static_cast<int>(DrawUnit() * 20) * 3; }

int MonthsToHarvest(int month)
{
    // September itself gives 0 and so becomes 12; December gives -3 and becomes 9.
    int m = 9 - month;
    if (m < 1)
        m += 12;
    return m;
}

int UprisingFunds(int totalSoldiers, int heiUnit, int month)
{
    // Multiplied in 64 bits, then clamped, as the product can exceed an int.
    const long long funds = static_cast<long long>(totalSoldiers) * heiUnit * MonthsToHarvest(month);
    return ClampToInt(funds);
}
