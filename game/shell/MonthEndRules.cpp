/*
 * Works out a tax level from a clan's finances, fills the placeholders of the ending text and
 * formats the benchmark speed. The functions share no state and take their figures as arguments.
 */
#include "MonthEndRules.h"

#include "Cp932.h"
#include "WordAssign.h"

#include <cstdlib>
#include <cstring>

// Sets the yearly need against the harvest; the larger the quotient, the lower the level, from 8
// down to 0. With a = 0, f = 1500, h = 1000 and r = 2000 the quotient is 0.5, which is not above
// the bound 0.5 but is above 0.3, so the level is 7.
int ChooseTaxLevel(int a, int f, int h, int r)
{
    // 12LL makes the sum 64-bit, so large amounts do not overflow int.
    const double need = static_cast<double>(12LL * a - f + r);
    const double harvest = h;
    const double q = need / harvest;  // h = 0: +-infinity, or NaN for 0 / 0
    static const double bounds[] = {1.7, 1.5, 1.3, 1.1, 0.9, 0.7, 0.5, 0.3};
    // Stays 8 when no bound is exceeded, which includes minus infinity and NaN, as both fail every
    // comparison.
    int level = 8;
    for (int i = 0; i < 8; ++i) {
        if (q > bounds[i]) {
            level = i;
            break;
        }
    }
    // A debt caps the level by its share of the harvest: f = -200 with h = 1000 gives 0.2, so at
    // most 2. With h = 0 the share is infinite and the level 0.
    if (f < 0) {
        const double d = -static_cast<double>(f) / harvest;
        if (d >= 0.5)
            level = 0;
        else if (d >= 0.3)
            level = level < 1 ? level : 1;
        else if (d >= 0.1)
            level = level < 2 ? level : 2;
        else
            level = level < 3 ? level : 3;
    }
    return level;
}

CString FillEndingText(LPCSTR text, int year, int month, LPCSTR clanName, LPCSTR headName)
{
    CString yearText;
    yearText.Format("%s%d", year < 0 ? static_cast<LPCSTR>(ReplaceWordBC("B.C.")) : "", std::abs(year));
    CString monthText;
    monthText.Format("%d", month);
    CString head;
    if (headName)
        head = headName;
    else
        head.Format("%s当主", clanName);
    // A null value stands for the clan name. Matching is exact, so a spelling not listed here
    // stays in the text as it is.
    const struct {
        const char* key;
        const CString* value;
    } keys[] = {
        {"%Year%", &yearText},   {"%year%", &yearText},     {"%Month%", &monthText},
        {"%month%", &monthText}, {"%Player%", nullptr},      {"%Daimyou%", nullptr},
        {"%daimyou%", nullptr},  {"%Toushu%", &head},        {"%toushu%", &head},
    };
    const CString clan = clanName ? clanName : "";
    CString out;
    const size_t n = text ? std::strlen(text) : 0;
    size_t i = 0;
    while (i < n) {
        bool replaced = false;
        if (text[i] == '%') {
            for (const auto& k : keys) {
                const size_t len = std::strlen(k.key);
                if (std::strncmp(text + i, k.key, len) == 0) {
                    // The inserted value is not scanned again, so a key inside a name is left
                    // alone.
                    out += k.value ? *k.value : clan;
                    i += len;
                    replaced = true;
                    break;
                }
            }
        }
        if (replaced)
            continue;
        // A double-byte character is copied whole to keep the scan on character boundaries; a lead
        // byte at the very end is copied alone.
        const size_t step = IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < n ? 2 : 1;
        for (size_t k = 0; k < step; ++k)
            out += text[i + k];
        i += step;
    }
    return out;
}

// 90000 ms over 60 months shows 1.500; without months there is nothing to divide by, so dashes
// appear.
CString FormatBenchmarkSpeed(unsigned long elapsedMs, int months)
{
    CString s;
    if (months <= 0)
        s = "実行速度 --- 秒／月";
    else
        s.Format("実行速度 %.3f 秒／月", static_cast<double>(elapsedMs) / 1000.0 / months);
    return s;
}
