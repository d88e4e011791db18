/*
 * Adds up castle and soldier figures from the world tables anew at each call. The clan and corps
 * functions pair a CWorldScope, which decides whose castles or generals count, with a small
 * function that picks the figure; SumShiro or SumBushou then walks the scope and adds. Castle
 * counts take the same path by adding 1 per castle. The province, port and movement figures need
 * no scope and loop over the tables themselves.
 */
#include "WorldSums.h"

#include "WorldScope.h"

namespace {

template <typename F>
int SumShiro(const CWorldScope& scope, F&& value)
{
    // A scope that selects nothing gives 0, the same as castles whose figures are all zero.
    int sum = 0;
    scope.ForEachShiro([&](int, const CShiro& s) { sum += value(s); });
    return sum;
}

template <typename F>
int SumBushou(const CWorldScope& scope, F&& value)
{
    int sum = 0;
    scope.ForEachBushou([&](int, const CBushou& b) { sum += value(b); });
    return sum;
}

int Kokudaka(const CShiro& s) { return s.kokudaka; }
int Keizai(const CShiro& s) { return s.keizai; }
int Kouzan(const CShiro& s) { return s.kouzan; }
int One(const CShiro&) { return 1; }
int Heisuu(const CBushou& b) { return b.kibahei + b.ashigaruhei; }
// With 10 cavalry and 20 foot, Heisuu gives 30 men and Heiryoku 3 * 10 + 20 = 50; guns enter
// neither.
int Heiryoku(const CBushou& b) { return 3 * b.kibahei + b.ashigaruhei; }

void SumThree(const CWorldScope& scope, int& ashigaru, int& kiba, int& teppou)
{
    // The sums are added straight into the caller's variables, so they are cleared first and must
    // be three different variables.
    ashigaru = kiba = teppou = 0;
    scope.ForEachBushou([&](int, const CBushou& b) {
        ashigaru += b.ashigaruhei;
        kiba += b.kibahei;
        teppou += b.teppou;
    });
}

}  // namespace

int SumGundanKokudaka(int c, int g) { return SumShiro(CWorldScope::Gundan(c, g), Kokudaka); }
int SumChokkatsuKokudaka(int c) { return SumShiro(CWorldScope::Chokkatsu(c), Kokudaka); }
int SumKokudaka(int c) { return SumShiro(CWorldScope::Total(c), Kokudaka); }

int SumGundanKeizai(int c, int g) { return SumShiro(CWorldScope::Gundan(c, g), Keizai); }
int SumChokkatsuKeizai(int c) { return SumShiro(CWorldScope::Chokkatsu(c), Keizai); }
int SumKeizai(int c) { return SumShiro(CWorldScope::Total(c), Keizai); }

int SumGundanKouzan(int c, int g) { return SumShiro(CWorldScope::Gundan(c, g), Kouzan); }
int SumChokkatsuKouzan(int c) { return SumShiro(CWorldScope::Chokkatsu(c), Kouzan); }

int CountGundanShiro(int c, int g) { return SumShiro(CWorldScope::Gundan(c, g), One); }
int CountChokkatsuShiro(int c) { return SumShiro(CWorldScope::Chokkatsu(c), One); }
int CountShiro(int c) { return SumShiro(CWorldScope::Total(c), One); }

int SumGundanHeisuu(int c, int g) { return SumBushou(CWorldScope::Gundan(c, g), Heisuu); }

void SumChokkatsuHeisuu(int c, int& ashigaru, int& kiba, int& teppou)
{
    SumThree(CWorldScope::Chokkatsu(c), ashigaru, kiba, teppou);
}

void SumHeisuu(int c, int& ashigaru, int& kiba, int& teppou)
{
    SumThree(CWorldScope::Total(c), ashigaru, kiba, teppou);
}

int SumGundanHeiryoku(int c, int g) { return SumBushou(CWorldScope::Gundan(c, g), Heiryoku); }
int SumChokkatsuHeiryoku(int c) { return SumBushou(CWorldScope::Chokkatsu(c), Heiryoku); }
int SumHeiryoku(int c) { return SumBushou(CWorldScope::Total(c), Heiryoku); }

int CountShiroInKuni(int kuni)
{
    // Counts by the scenario record's province, so castles without an owner count too.
    int n = 0;
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiroInit[i].kuni == kuni)
            ++n;
    }
    return n;
}

int CountPortShiro()
{
    int n = 0;
    for (int i = 0; i < g_shiroCount; ++i) {
        if (g_shiroInit[i].flags & SHIRO_FLAG_PORT)
            ++n;
    }
    return n;
}

int SumIdouHeisuu(int shiro, int target)
{
    const CShiro& s = g_shiro[shiro];
    int sum = 0;
    // Walks the castle's own list, so a general who stands here but found no room in the list is
    // not counted. The second bound keeps the walk inside the array.
    for (int i = 0; i < s.bushouCount && i < SHIRO_BUSHOU_MAX; ++i) {
        const CBushou& b = g_bushou[s.bushouList[i]];
        if (b.moveTarget == target)
            sum += b.kibahei + b.ashigaruhei;
    }
    return sum;
}
