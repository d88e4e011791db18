// Scenario sections: the province map, the opening and ending texts, the
// main-map rectangle, the gun values, trading partners and gun markets.
#include "ScenarioReader.h"

#include "CtrlDulMap.h"
#include "ScenarioErrors.h"
#include "ScenarioTables.h"

#include <cmath>
#include <cstring>
#include <vector>

// Reads the main-map rectangle, the opening and ending texts, the gun values, the trading partners
// and the gun markets. Partners and markets are declared first with default values for each
// province; later sections find them by ID and change single provinces or castles. Provinces,
// castles and partners therefore have to be loaded before the sections that refer to them.
// KuniLimit bounds the loops over the loaded provinces, and ReadProvinces is the shared way to
// apply a value to a list of them.
int CScenarioReader::KuniLimit()
{
    return g_kuniCount < 0 ? 0 : (g_kuniCount < KUNI_MAX ? g_kuniCount : KUNI_MAX);
}

int CScenarioReader::FindPartner(const char* id) const
{
    // Partner 0 (the training voyage) has no ID and never matches.
    for (int i = 1; i < partnerCount; ++i)
        if (std::strcmp(IdAt(partnerIds, i), id) == 0)
            return i;
    return -1;
}

int CScenarioReader::ReadMainMapKakudai()
{
    int v[4];
    if (int e = ReadIntFields(v, 4))
        return e;
    mainMapRect[0] = v[0];
    mainMapRect[1] = v[1];
    // One past the value read; widening first keeps the addition from overflowing.
    mainMapRect[2] = static_cast<int>(static_cast<long long>(v[2]) + 1);
    mainMapRect[3] = static_cast<int>(static_cast<long long>(v[3]) + 1);
    mainMapSet = 1;
    // Halving comes after the step above, so a right edge of 200 becomes 201 and then 100.
    if (GetMapCtrl().m_OldForm && scenarioVer >= 5)
        for (int& x : mainMapRect)
            x /= 2;
    return 0;
}

// Three gun values on one line; nothing changes unless all three are read.
int CScenarioReader::ReadGunValues(double (&values)[4])
{
    double v[3];
    if (int e = ReadRealFields(v, 3))
        return e;
    for (int i = 0; i < 3; ++i)
        values[i] = v[i];
    return 0;
}

int CScenarioReader::ReadTeppouCost()
{
    return ReadGunValues(teppouCost);
}

int CScenarioReader::ReadTeppouSoubiRitsu()
{
    return ReadGunValues(teppouSoubiRitsu);
}

// All four percentages are checked before any is stored, so an error leaves the old set intact.
int CScenarioReader::ReadTeppouKouka()
{
    int v[4];
    for (int i = 0; i < 4; ++i)
        if (int e = ReadIntInRange(v[i], i < 3, 0, 100, 59))
            return e;
    for (int i = 0; i < 4; ++i)
        teppouKouka[i] = static_cast<BYTE>(v[i]);
    return 0;
}

int CScenarioReader::ReadOpening()
{
    // Emptied first, so a failed read cannot leave the earlier opening in place.
    openingText.Empty();
    return ReadTextBlock(openingText);
}

int CScenarioReader::ReadEnding()
{
    g_endingText.Empty();
    return ReadTextBlock(g_endingText);
}

namespace {

// Partner 0 is built in: one month in each province, no sales, and trade open at every castle. It
// covers KUNI_MAX provinces, so it does not depend on how many are loaded.
void SetUpTrainingPartner()
{
    CTradingPartner& p = g_tradingPartners[0];
    std::memset(p.name, 0, sizeof p.name);
    std::strcpy(p.name, "航海訓練");
    for (int k = 0; k < KUNI_MAX; ++k) {
        p.shoyouGessuu[k] = 1;
        p.uriage[k] = 0;
    }
    std::memset(p.kouekiKahi, 1, sizeof p.kouekiKahi);
    std::memset(p.shinmitsudo, 0, sizeof p.shinmitsudo);
}

}  // namespace

int CScenarioReader::ReadTrading()
{
    return ReadTradingPartnerLines(true);
}

int CScenarioReader::ReadTradingPartner()
{
    return ReadTradingPartnerLines(false);
}

// Serves both partner sections. With sales, one figure applies to all loaded provinces and every
// castle may trade at once; without, sales start at 0 and trade stays closed until ReadTradingPort
// opens castles.
int CScenarioReader::ReadTradingPartnerLines(bool withSales)
{
    // Whichever partner section comes first reserves place 0, so declared partners start at 1.
    if (partnerCount == 0) {
        SetUpTrainingPartner();
        StoreId(partnerIds, 0, "");
        partnerCount = 1;
    }
    char id[TOKEN_CAP];
    char name[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(id))
            return e == SECTION_END ? 0 : e;
        if (int e = AddNewId(id, partnerIds, partnerCount, PARTNER_ID_MAX, {36, 37, 38},
                             &CScenarioReader::FindPartner))
            return e;
        if (int e = ReadName(name, withSales, 20, 39))
            return e;
        int sales = 0;
        if (withSales)
            if (int e = ReadIntField(sales, false))
                return e;
        CTradingPartner& p = g_tradingPartners[partnerCount];
        std::memset(p.name, 0, sizeof p.name);
        std::strcpy(p.name, name);
        // Covers only the provinces known by now, so the province list must be loaded first.
        // ReadTradingProvinces may replace the 4 months later.
        for (int k = 0; k < KuniLimit(); ++k) {
            p.shoyouGessuu[k] = 4;
            p.uriage[k] = sales;
        }
        std::memset(p.kouekiKahi, withSales ? 1 : 0, sizeof p.kouekiKahi);
        std::memset(p.shinmitsudo, 0, sizeof p.shinmitsudo);
        ++partnerCount;
    }
}

int CScenarioReader::ReadTradingPort()
{
    char id[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(id))
            return e == SECTION_END ? 0 : e;
        // Resolved before the loop, which reuses id for the castle names.
        const int partner = FindPartner(id);
        if (partner < 0)
            return 40;
        int r;
        do {
            r = Token(id);
            if (r == TOKEN_EOF)
                return SE_SYNTAX;
            const int shiro = Lookup(shiroIndex, id);
            if (shiro < 0)
                return 15;
            g_tradingPartners[partner].kouekiKahi[shiro] = 1;
        } while (r == TOKEN_MORE);
    }
}

// Calls set for each province named up to the end of the line; at least one token is required.
// Values are applied while reading, so provinces ahead of a bad ID are already changed when the
// error returns.
int CScenarioReader::ReadProvinces(const std::function<void(int)>& set)
{
    char id[TOKEN_CAP];
    int r;
    do {
        r = Token(id);
        if (r == TOKEN_EOF)
            return SE_SYNTAX;
        if (std::strcmp(id, "K_ALL") == 0) {
            for (int k = 0; k < KuniLimit(); ++k)
                set(k);
            // Goes on to the loop test, so more IDs may follow K_ALL.
            continue;
        }
        int k;
        if (int e = KuniNo(id, k))
            return e;
        set(k);
    } while (r == TOKEN_MORE);
    return 0;
}

// A line holds the partner, the months, the sales if wanted, and the provinces: 6, 200 and K_ALL
// set 6 months and sales of 200 everywhere. Without sales the existing figures are kept.
int CScenarioReader::ReadTradingProvinces(bool withSales)
{
    char id[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(id))
            return e == SECTION_END ? 0 : e;
        const int partner = FindPartner(id);
        if (partner < 0)
            return 40;
        int months = 0;
        int sales = 0;
        if (int e = ReadIntField(months, true))
            return e;
        if (withSales)
            if (int e = ReadIntField(sales, true))
                return e;
        CTradingPartner& p = g_tradingPartners[partner];
        const int e = ReadProvinces([&](int k) {
            p.shoyouGessuu[k] = static_cast<signed char>(months);
            if (withSales)
                p.uriage[k] = sales;
        });
        if (e)
            return e;
    }
}

int CScenarioReader::ReadTradingKuni()
{
    return ReadTradingProvinces(true);
}

int CScenarioReader::ReadTradingMonth()
{
    return ReadTradingProvinces(false);
}

int CScenarioReader::ReadTeppouKounyuu()
{
    char id[TOKEN_CAP];
    char name[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(id))
            return e == SECTION_END ? 0 : e;
        if (int e = AddNewId(id, kounyuuIds, kounyuuCount, KOUNYUU_ID_MAX, {52, 53, 54}))
            return e;
        if (int e = ReadName(name, true, 20, 55))
            return e;
        int year = 0;
        if (int e = ReadIntField(year, true))
            return e;
        double v[6];
        if (int e = ReadRealFields(v, 6))
            return e;
        // The entry is touched only after the whole line has been read, and counted last.
        TEPPOU_KOUNYUU& m = g_teppouKounyuu[kounyuuCount];
        std::memset(m.name, 0, sizeof m.name);
        std::strcpy(m.name, name);
        m.openYear = static_cast<short>(year);
        m.startPrice = v[0];
        m.priceFall = v[1];
        m.minPrice = v[2];
        m.startSupply = v[3];
        m.supplyRise = v[4];
        m.maxSupply = v[5];
        for (int k = 0; k < KuniLimit(); ++k)
            m.shoyouGessuu[k] = 4;
        ++kounyuuCount;
    }
}

int CScenarioReader::ReadTeppouKounyuuMonth()
{
    char id[TOKEN_CAP];
    for (;;) {
        if (int e = ReadLineStart(id))
            return e == SECTION_END ? 0 : e;
        // Only markets already declared by ReadTeppouKounyuu can be found.
        const int market = FindIdIn(kounyuuIds, kounyuuCount, id);
        if (market < 0)
            return 56;
        int months = 0;
        if (int e = ReadIntField(months, true))
            return e;
        TEPPOU_KOUNYUU& m = g_teppouKounyuu[market];
        if (int e = ReadProvinces([&](int k) { m.shoyouGessuu[k] = static_cast<signed char>(months); }))
            return e;
    }
}

// Computes the box of the arc that starts at s, passes through v and ends at e. It begins with the
// box of the two ends and pushes out a side wherever the arc crosses the circle's extreme point on
// that side. From (100,0) through (0,100) to (-100,0) the box starts with top and bottom 0, and
// bottom then grows to 100.
void CalcArcBoundingRect(int sx, int sy, int vx, int vy, int ex, int ey, RECT& rect)
{
    const auto normalised = [](int x1, int y1, int x2, int y2, RECT& r) {
        r.left = x1 < x2 ? x1 : x2;
        r.right = x1 < x2 ? x2 : x1;
        r.top = y1 < y2 ? y1 : y2;
        r.bottom = y1 < y2 ? y2 : y1;
    };
    const double cross = static_cast<double>(vx - sx) * (ey - vy) -
                         static_cast<double>(vx - ex) * (sy - vy);
    normalised(sx, sy, ex, ey, rect);
    // Points on one line have no circle, so the box of the two ends is the result.
    if (cross == 0.0)
        return;

    // Centre of the circle through the three points.
    const double ax = sx, ay = sy, bx = vx, by = vy, cx = ex, cy = ey;
    // This is the divisor for the centre, hence the second test for zero.
    const double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (d == 0.0)
        return;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    const double r = std::sqrt((ax - ux) * (ax - ux) + (ay - uy) * (ay - uy));

    const double twoPi = 6.28318530717958647692;
    const auto angle = [&](double x, double y) {
        double a = std::atan2(y - uy, x - ux);
        while (a < 0)
            a += twoPi;
        return a;
    };
    const auto quarter = [](double a) {
        // The divisor is slightly below a quarter turn, so an angle just under a full turn can
        // give 4; it is capped at 3.
        int q = static_cast<int>(a / 1.570795);
        return q > 3 ? 3 : q;
    };
    const auto wrap = [&](double a) {
        while (a < 0)
            a += twoPi;
        return a;
    };
    const double as = angle(ax, ay), av = angle(bx, by), ae = angle(cx, cy);
    // Measured from the start, the arc runs towards growing angles if it meets v before e. With
    // the start at 0, v at a quarter and e at half a turn, it grows; with v at three quarters it
    // does not.
    const bool growing = wrap(ae - as) > wrap(av - as);
    const int qs = quarter(as), qe = quarter(ae);
    const auto cut = [](double v) { return static_cast<LONG>(v); };

    // Both ends in one quarter mean either a short arc, which the first box already holds, or one
    // that goes round nearly the whole circle and touches all four extremes.
    if (qs == qe) {
        if ((growing && as > ae) || (!growing && as < ae)) {
            rect.left = cut(ux - r);
            rect.right = cut(ux + r);
            rect.top = cut(uy - r);
            rect.bottom = cut(uy + r);
        }
        return;
    }
    int q = qs;
    // Steps from quarter to quarter in the arc's direction; leaving a quarter crosses one extreme.
    // As y grows downwards, leaving quarter 0 with growing angles passes the bottom.
    while (q != qe) {
        if (growing) {
            switch (q) {
            case 0: rect.bottom = cut(uy + r); break;
            case 1: rect.left = cut(ux - r); break;
            case 2: rect.top = cut(uy - r); break;
            default: rect.right = cut(ux + r); break;
            }
            q = (q + 1) & 3;
        } else {
            switch (q) {
            case 0: rect.right = cut(ux + r); break;
            case 1: rect.bottom = cut(uy + r); break;
            case 2: rect.left = cut(ux - r); break;
            default: rect.top = cut(uy - r); break;
            }
            // Adding 3 modulo 4 steps back one quarter without going below zero.
            q = (q + 3) & 3;
        }
    }
}
