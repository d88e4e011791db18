/*
 * Turns doubles and values held times 100 into decimal text, and reals into integers held times
 * 100. FormatFixed does the rounding for both other formatters, which parse their text again and
 * use more decimals when it does not give the starting value. Times100 is the check inside
 * FormatTimes100, so a change to its cut toward zero changes which texts are written. The
 * functions share no state.
 */
#include "ScenwrightNumbers.h"

#include "ScenwrightDoc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Scenwright {

CString FormatFixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 20)
        decimals = 20;
    if (!std::isfinite(value))
        return "0";
    // The decimal expansion with 30 more digits decides the rounding, unless
    // it shows a possible tie (a 5 followed by zeros): then the exact
    // expansion (every double has one of at most 1074 decimals) decides.
    char exact[1500];
    std::snprintf(exact, sizeof exact, "%.*f", decimals + 30, std::fabs(value));
    {
        const char* dot = std::strchr(exact, '.');
        const char* rest = dot + 1 + decimals;
        // A tail of 5 and zeros may itself come from snprintf rounding a 4999... tail up, so only
        // this case needs the full expansion.
        bool tie = rest[0] == '5';
        for (const char* p = rest + 1; tie && *p; ++p)
            tie = *p == '0';
        if (tie)
            std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(value));
    }
    std::string digits = exact;
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string fraction = digits.substr(dot + 1);
    const bool up = fraction[static_cast<size_t>(decimals)] >= '5';
    std::string kept = whole + fraction.substr(0, static_cast<size_t>(decimals));
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
            --i;
        }
        // The carry ran through every digit: 9.999 with 2 decimals keeps 999, turns it into 000
        // and then 1000, which is split below as 10.00.
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<size_t>(i)];
    }
    const size_t wholeLength = kept.size() - static_cast<size_t>(decimals);
    std::string out = kept.substr(0, wholeLength);
    if (decimals > 0)
        out += "." + kept.substr(wholeLength);
    bool zero = true;
    for (char c : out)
        if (c >= '1' && c <= '9')
            zero = false;
    if (value < 0 && !zero)
        out.insert(out.begin(), '-');
    return out.c_str();
}

CString FormatRealExact(double value)
{
    for (int decimals = 2; decimals <= 20; ++decimals) {
        CString text = FormatFixed(value, decimals);
        double back;
        if (!ParseStrictRealText(text, back) && back == value)
            return text;
    }
    return FormatFixed(value, 20);
}

int Times100(double value)
{
    const double scaled = value * 100.0;
    // The negated test also catches NaN, which gets the minimum.
    if (!(scaled > -2147483648.0 && scaled < 2147483648.0))
        return scaled > 0 ? 2147483647 : -2147483647 - 1;
    // 0.29 * 100.0 is 28.999999999999996, so this gives 28.
    return static_cast<int>(scaled);
}

short Times100Short(double value)
{
    const double t = std::trunc(value * 100.0);
    if (!(t > -9.2e18 && t < 9.2e18))
        return 0;
    // 400.0 gives 40000, which wraps to -25536.
    return static_cast<short>(static_cast<long long>(t));
}

CString FormatTimes100(int value)
{
    CString text = FormatFixed(value / 100.0, 2);
    double back;
    if (!ParseStrictRealText(text, back) && Times100(back) == value)
        return text;
    // 29 comes here: "0.29" reads back as 28, so 29.5 / 100 is written as "0.295", which cuts to
    // 29.
    const double away = value >= 0 ? (value + 0.5) / 100.0 : (value - 0.5) / 100.0;
    return FormatFixed(away, 3);
}

}  // namespace Scenwright
