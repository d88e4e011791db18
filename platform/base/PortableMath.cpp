#include "PortableMath.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace ZoMath {
namespace {

// ---------------------------------------------------------------------------
// Double-double arithmetic: a value is hi + lo with |lo| <= ulp(hi) / 2.

struct Dd {
    double hi;
    double lo;
};

inline Dd TwoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

inline Dd QuickTwoSum(double a, double b)  // |a| >= |b|
{
    const double s = a + b;
    return {s, b - (s - a)};
}

inline void Split(double a, double& hi, double& lo)
{
    const double t = 134217729.0 * a;  // 2^27 + 1
    hi = t - (t - a);
    lo = a - hi;
}

inline Dd TwoProd(double a, double b)
{
    const double p = a * b;
    double ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline Dd Neg(Dd a) { return {-a.hi, -a.lo}; }

inline Dd Add(Dd a, Dd b)
{
    Dd s = TwoSum(a.hi, b.hi);
    const Dd t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}

inline Dd Sub(Dd a, Dd b) { return Add(a, Neg(b)); }

inline Dd Mul(Dd a, Dd b)
{
    Dd p = TwoProd(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

inline Dd MulD(Dd a, double b)
{
    Dd p = TwoProd(a.hi, b);
    p.lo += a.lo * b;
    return QuickTwoSum(p.hi, p.lo);
}

inline Dd Div(Dd a, Dd b)
{
    const double q1 = a.hi / b.hi;
    Dd r = Sub(a, MulD(b, q1));
    const double q2 = r.hi / b.hi;
    r = Sub(r, MulD(b, q2));
    const double q3 = r.hi / b.hi;
    return Add(QuickTwoSum(q1, q2), Dd{q3, 0.0});
}

inline Dd DivD(Dd a, double b) { return Div(a, Dd{b, 0.0}); }

inline double ToDouble(Dd a) { return a.hi + a.lo; }

// Horner's rule in double-double: c[0] + t (c[1] + t (c[2] + ...)).
template <int N>
Dd Horner(const Dd (&c)[N], Dd t)
{
    Dd p = c[N - 1];
    for (int i = N - 2; i >= 0; --i)
        p = Add(Mul(p, t), c[i]);
    return p;
}

// ---------------------------------------------------------------------------
// Bits and powers of two.

inline std::uint64_t Bits(double x)
{
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

inline double FromBits(std::uint64_t u)
{
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

inline bool IsNan(double x) { return x != x; }
inline bool IsInf(double x) { return (Bits(x) & 0x7FFFFFFFFFFFFFFFULL) == 0x7FF0000000000000ULL; }
inline bool SignBit(double x) { return (Bits(x) >> 63) != 0; }
inline double Abs(double x) { return FromBits(Bits(x) & 0x7FFFFFFFFFFFFFFFULL); }
inline double CopySign(double x, double s) { return SignBit(s) ? -Abs(x) : Abs(x); }

// 2^n for -1022 <= n <= 1023.
inline double Pow2(int n) { return FromBits(static_cast<std::uint64_t>(n + 1023) << 52); }

// x * 2^n; one rounding when a result in [0.5, 4) 2^n is subnormal.
double ScaleB(double x, int n)
{
    while (n > 1023) {
        x *= Pow2(1023);
        n -= 1023;
        if (IsInf(x))
            return x;
    }
    while (n < -1022) {
        x *= Pow2(-1022);
        n += 1022;
    }
    return x * Pow2(n);
}

// The binary exponent of a finite non-zero x (x = m 2^e, 1 <= |m| < 2).
int Exponent(double x)
{
    int e = static_cast<int>((Bits(x) >> 52) & 0x7FF);
    if (e == 0) {
        x *= Pow2(54);
        e = static_cast<int>((Bits(x) >> 52) & 0x7FF) - 54;
    }
    return e - 1023;
}

// Nearest integer of a moderate real (|x| < 2^30), halves away from zero.
inline int NearestInt(double x) { return static_cast<int>(x < 0 ? x - 0.5 : x + 0.5); }

double QuietNan() { return std::numeric_limits<double>::quiet_NaN(); }
double Infinity() { return std::numeric_limits<double>::infinity(); }

// ---------------------------------------------------------------------------
// Constants (scripts/gen_math_constants.py).

constexpr Dd kLn2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
constexpr Dd kInvLn10 = {0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};
constexpr Dd kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr Dd kPiO2 = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr Dd kPiO4 = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};
constexpr Dd kInvLn2 = {0x1.71547652b82fep+0, 0x1.777d0ffda0d24p-56};
constexpr double kPiO2Part[4] = {0x1.921fb54400000p+0, 0x1.0b4611a600000p-34, 0x1.3198a2e037073p-69, 0x1.129024e088a68p-123};
constexpr std::uint64_t kTwoOverPi[22] = {0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL, 0xFE5163ABDEBBC561ULL, 0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL, 0xFE1DEB1CB129A73EULL, 0xE88235F52EBB4484ULL, 0xE99C7026B45F7E41ULL, 0x3991D639835339F4ULL, 0x9C845F8BBDF9283BULL, 0x1FF897FFDE05980FULL, 0xEF2F118B5A0A6D1FULL, 0x6D367ECF27CB09B7ULL, 0x4F463F669E5FEA2DULL, 0x7527BAC7EBE5F17BULL, 0x3D0739F78A5292EAULL, 0x6BFB5FB11F8D5D08ULL, 0x56033046FC7B6BABULL, 0xF0CFBC209AF4361DULL, 0xA9E391615EE61B08ULL, 0x6599855F14A06840ULL};
constexpr Dd kAtanTable[17] = {{0x0.0p+0, 0x0.0p+0}, {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60}, {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59}, {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58}, {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57}, {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57}, {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56}, {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56}, {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56}, {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56}, {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58}, {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55}, {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56}, {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57}, {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56}, {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56}, {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55}};

constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
constexpr double kTwoOverPiD = 0x1.45f306dc9c883p-1;

// Series coefficients, made once in double-double.
struct Series {
    Dd expC[24];   // 1 / n!
    Dd invFact[30];
    Dd sinC[15];   // (-1)^n / (2n + 1)!
    Dd cosC[15];   // (-1)^n / (2n)!
    Dd atanhC[4];  // 1 / (2n + 1)
    Dd atanC[12];  // (-1)^n / (2n + 1)

    Series()
    {
        Dd f{1.0, 0.0};
        for (int n = 0; n < 30; ++n) {
            if (n > 0)
                f = DivD(f, n);
            invFact[n] = f;
        }
        for (int n = 0; n < 24; ++n)
            expC[n] = invFact[n];
        for (int n = 0; n < 15; ++n) {
            sinC[n] = (n % 2) ? Neg(invFact[2 * n + 1]) : invFact[2 * n + 1];
            cosC[n] = (n % 2) ? Neg(invFact[2 * n]) : invFact[2 * n];
        }
        for (int n = 0; n < 4; ++n)
            atanhC[n] = DivD(Dd{1.0, 0.0}, 2 * n + 1);
        for (int n = 0; n < 12; ++n) {
            const Dd c = DivD(Dd{1.0, 0.0}, 2 * n + 1);
            atanC[n] = (n % 2) ? Neg(c) : c;
        }
    }
};

const Series& GetSeries()
{
    static const Series s;
    return s;
}

// ---------------------------------------------------------------------------
// Exponential and logarithm in double-double.

// e^x for a finite x with |x.hi| <= 746: x = k ln2 + r, |r| <= ln2 / 2.
double ExpOf(Dd x)
{
    const int k = NearestInt(x.hi * kInvLn2.hi);
    const Dd kln2 = Add(TwoProd(kLn2.hi, k), Dd{kLn2.lo * k, 0.0});
    const Dd r = Sub(x, kln2);
    const Dd e = Horner(GetSeries().expC, r);
    return ScaleB(ToDouble(e), k);
}

// ln x for a finite x > 0: x = 2^k m, m in [sqrt(1/2), sqrt(2)),
// ln m = 2 atanh(s) with s = (m - 1) / (m + 1).
Dd LogOf(double x)
{
    int k = Exponent(x);
    double m = FromBits((Bits(x * (k < -1022 + 1 ? Pow2(54) : 1.0)) & 0x000FFFFFFFFFFFFFULL) |
                        0x3FF0000000000000ULL);
    if (m > kSqrt2) {
        m *= 0.5;
        ++k;
    }
    const double f = m - 1.0;  // exact
    const Dd s = Div(Dd{f, 0.0}, TwoSum(2.0, f));
    const Dd s2 = Mul(s, s);
    // The tail from s^8 on is below 2^-20 of the sum: plain doubles suffice.
    double tail = 0.0;
    for (int n = 22; n >= 4; --n)
        tail = 1.0 / (2 * n + 1) + s2.hi * tail;
    Dd p{tail, 0.0};
    for (int n = 3; n >= 0; --n)
        p = Add(Mul(p, s2), GetSeries().atanhC[n]);
    Dd lnm = Mul(s, p);
    lnm = {2.0 * lnm.hi, 2.0 * lnm.lo};
    const Dd kln2 = Add(TwoProd(kLn2.hi, k), Dd{kLn2.lo * k, 0.0});
    return Add(kln2, lnm);
}

// The logarithms of the arguments whose result is fixed: NaN, negatives,
// zeros, infinity and 1. False for every other argument.
bool LogSpecialCase(double x, double& result)
{
    if (IsNan(x))
        result = x + x;
    else if (x < 0.0)
        result = QuietNan();
    else if (x == 0.0)
        result = -Infinity();
    else if (IsInf(x))
        result = x;
    else if (x == 1.0)
        result = 0.0;
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// Reduction of a trigonometric argument: x = n pi/2 + r, |r| <= about pi/4.

constexpr double kMediumLimit = 0x1.0p20;

// The 64 bits of 2/pi that follow binary place pos - 1 (bit 1 is the first
// bit after the point; places before it are 0).
std::uint64_t TwoOverPiBits(int pos)
{
    auto bit = [](int i) -> std::uint64_t {
        if (i < 1 || i > 64 * 22)
            return 0;
        const int w = (i - 1) / 64;
        const int b = 63 - (i - 1) % 64;
        return (kTwoOverPi[w] >> b) & 1;
    };
    if (pos >= 1 && (pos - 1) % 64 == 0 && (pos - 1) / 64 < 22)
        return kTwoOverPi[(pos - 1) / 64];
    std::uint64_t v = 0;
    for (int i = 0; i < 64; ++i)
        v = (v << 1) | bit(pos + i);
    return v;
}

int ReduceLarge(double x, Dd& r)
{
    typedef unsigned __int128 U128;
    const std::uint64_t bits = Bits(x);
    const std::uint64_t m = (bits & 0x000FFFFFFFFFFFFFULL) | 0x0010000000000000ULL;
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;  // |x| = m 2^e
    // |x| 2/pi mod 4: the bits of 2/pi from place e - 1 on (earlier ones give
    // multiples of 4), 192 of them; the product's top 2 bits are the
    // quadrant, the other 190 the fraction.
    const int s = e - 1;
    const std::uint64_t c0 = TwoOverPiBits(s), c1 = TwoOverPiBits(s + 64),
                        c2 = TwoOverPiBits(s + 128);
    const U128 p2 = static_cast<U128>(m) * c2;
    const U128 p1 = static_cast<U128>(m) * c1;
    const std::uint64_t w2 = static_cast<std::uint64_t>(p2);
    const U128 t1 = static_cast<U128>(static_cast<std::uint64_t>(p1)) + (p2 >> 64);
    const std::uint64_t w1 = static_cast<std::uint64_t>(t1);
    const std::uint64_t w0 = m * c0 + static_cast<std::uint64_t>(t1 >> 64) +
                             static_cast<std::uint64_t>(p1 >> 64);
    int q = static_cast<int>(w0 >> 62);
    std::uint64_t f0 = w0 & 0x3FFFFFFFFFFFFFFFULL, f1 = w1, f2 = w2;
    bool negative = false;
    if (f0 & 0x2000000000000000ULL) {  // fraction >= 1/2: take fraction - 1
        ++q;
        negative = true;
        // 2^190 - f, two's complement over 190 bits
        f2 = ~f2 + 1;
        f1 = ~f1 + (f2 == 0 ? 1 : 0);
        f0 = (~f0 + ((f1 == 0 && f2 == 0) ? 1 : 0)) & 0x3FFFFFFFFFFFFFFFULL;
    }
    // The 190-bit fraction (top two of 192 bits 0) in pieces of 32 bits.
    const std::uint64_t words[3] = {f0, f1, f2};
    Dd fr{0.0, 0.0};
    for (int piece = 5; piece >= 0; --piece) {
        const std::uint64_t w = words[piece / 2];
        const std::uint32_t v = static_cast<std::uint32_t>(piece % 2 ? w : w >> 32);
        fr = Add(fr, Dd{static_cast<double>(v) * Pow2(-32 * (piece + 1) + 2), 0.0});
    }
    r = Mul(fr, kPiO2);
    if (negative)
        r = Neg(r);
    if (SignBit(x)) {
        r = Neg(r);
        q = -q;
    }
    return q;
}

// For a finite x; returns the quadrant n (only n mod 4 matters).
int Reduce(double x, Dd& r)
{
    const double ax = Abs(x);
    if (ax <= kPiO4.hi) {
        r = {x, 0.0};
        return 0;
    }
    if (ax < kMediumLimit) {
        const int n = NearestInt(x * kTwoOverPiD);
        const double fn = n;
        // fn has at most 21 bits and the first two parts 32: both products exact.
        r = {x - fn * kPiO2Part[0], 0.0};
        r = Add(r, Dd{-(fn * kPiO2Part[1]), 0.0});
        r = Sub(r, TwoProd(fn, kPiO2Part[2]));
        r = Add(r, Dd{-(fn * kPiO2Part[3]), 0.0});
        return n;
    }
    return ReduceLarge(x, r);
}

Dd SinOf(Dd r) { return Mul(r, Horner(GetSeries().sinC, Mul(r, r))); }
Dd CosOf(Dd r) { return Horner(GetSeries().cosC, Mul(r, r)); }

// sin(n pi/2 + r).
double SinOfQuadrant(Dd r, int n)
{
    switch (n & 3) {
    case 0: return ToDouble(SinOf(r));
    case 1: return ToDouble(CosOf(r));
    case 2: return -ToDouble(SinOf(r));
    default: return -ToDouble(CosOf(r));
    }
}

// ---------------------------------------------------------------------------
// Arc tangent in double-double of t >= 0.

Dd AtanUpToOne(Dd t)
{
    const int k = NearestInt(t.hi * 16.0);
    const double c = k / 16.0;
    // atan t = atan c + atan u, u = (t - c) / (1 + t c), |u| <= 1/32
    const Dd u = Div(Sub(t, Dd{c, 0.0}), Add(Dd{1.0, 0.0}, MulD(t, c)));
    const Dd a = Mul(u, Horner(GetSeries().atanC, Mul(u, u)));
    return Add(kAtanTable[k], a);
}

Dd AtanOf(Dd t)
{
    if (t.hi > 1.0)
        return Sub(kPiO2, AtanUpToOne(Div(Dd{1.0, 0.0}, t)));
    return AtanUpToOne(t);
}

}  // namespace

// ---------------------------------------------------------------------------

double Exp(double x)
{
    if (IsNan(x))
        return x + x;
    if (x > 709.782712893384)
        return Infinity();
    if (x < -745.1332191019412)
        return 0.0;
    if (Abs(x) < 0x1.0p-54)
        return 1.0 + x;
    return ExpOf(Dd{x, 0.0});
}

double Log(double x)
{
    double special;
    return LogSpecialCase(x, special) ? special : ToDouble(LogOf(x));
}

double Log10(double x)
{
    double special;
    return LogSpecialCase(x, special) ? special : ToDouble(Mul(LogOf(x), kInvLn10));
}

double Pow(double x, double y)
{
    if (y == 0.0 || x == 1.0)
        return 1.0;
    if (IsNan(x) || IsNan(y))
        return x + y;
    const double ay = Abs(y);
    if (IsInf(y)) {
        const double ax = Abs(x);
        if (ax == 1.0)
            return 1.0;
        return (ax > 1.0) == (y > 0.0) ? Infinity() : 0.0;
    }
    // Whether y is an integer, and an odd one.
    bool isInt = false, isOdd = false;
    if (ay >= 0x1.0p53) {
        isInt = true;
    } else {
        const long long t = static_cast<long long>(y);
        isInt = static_cast<double>(t) == y;
        isOdd = isInt && (t & 1) != 0;
    }
    if (x == 0.0) {
        if (y < 0.0)
            return isOdd ? CopySign(Infinity(), x) : Infinity();
        return isOdd ? x : 0.0;
    }
    if (IsInf(x)) {
        if (x > 0.0)
            return y > 0.0 ? Infinity() : 0.0;
        if (y > 0.0)
            return isOdd ? -Infinity() : Infinity();
        return isOdd ? -0.0 : 0.0;
    }
    double sign = 1.0;
    if (x < 0.0) {
        if (!isInt)
            return QuietNan();
        if (isOdd)
            sign = -1.0;
        x = -x;
    }
    if (x == 1.0)
        return sign;
    if (ay >= 0x1.0p64)  // |y ln x| >= 2^64 2^-53: far beyond the range
        return sign * ((x > 1.0) == (y > 0.0) ? Infinity() : 0.0);
    const Dd p = MulD(LogOf(x), y);
    if (p.hi > 710.0)
        return sign * Infinity();
    if (p.hi < -746.0)
        return sign * 0.0;
    return sign * ExpOf(p);
}

double Sin(double x)
{
    if (IsNan(x) || IsInf(x))
        return x - x;
    if (Abs(x) < 0x1.0p-26)
        return x;
    Dd r;
    const int n = Reduce(x, r);
    return SinOfQuadrant(r, n);
}

double Cos(double x)
{
    if (IsNan(x) || IsInf(x))
        return x - x;
    if (Abs(x) < 0x1.0p-27)
        return 1.0;
    Dd r;
    const int n = Reduce(x, r);
    return SinOfQuadrant(r, n + 1);  // cos x = sin(x + pi/2)
}

double Tan(double x)
{
    if (IsNan(x) || IsInf(x))
        return x - x;
    if (Abs(x) < 0x1.0p-27)
        return x;
    Dd r;
    const int n = Reduce(x, r);
    const Dd s = SinOf(r), c = CosOf(r);
    return (n & 1) ? -ToDouble(Div(c, s)) : ToDouble(Div(s, c));
}

double Atan(double x)
{
    if (IsNan(x))
        return x + x;
    const double ax = Abs(x);
    if (ax < 0x1.0p-27)
        return x;
    if (ax >= 0x1.0p66)
        return CopySign(kPiO2.hi, x);
    return CopySign(ToDouble(AtanOf(Dd{ax, 0.0})), x);
}

double Atan2(double y, double x)
{
    if (IsNan(x) || IsNan(y))
        return x + y;
    if (y == 0.0)
        return SignBit(x) ? CopySign(kPi.hi, y) : y;
    if (x == 0.0)
        return CopySign(kPiO2.hi, y);
    if (IsInf(y)) {
        if (IsInf(x))
            return CopySign(x > 0.0 ? kPiO4.hi : ToDouble(Add(kPiO2, kPiO4)), y);
        return CopySign(kPiO2.hi, y);
    }
    if (IsInf(x))
        return x > 0.0 ? CopySign(0.0, y) : CopySign(kPi.hi, y);
    const double ax = Abs(x), ay = Abs(y);
    const int ex = Exponent(ax), ey = Exponent(ay);
    Dd a;
    if (ey - ex > 60) {
        a = kPiO2;
    } else if (ey - ex < -60) {
        const double z = ay / ax;
        if (x > 0.0)
            return CopySign(z, y);
        a = Sub(kPi, Dd{z, 0.0});
    } else {
        // Both scaled by 2^-ex: exact, the ratio is unchanged.
        const double sx = ScaleB(ax, -ex), sy = ScaleB(ay, -ex);
        a = AtanOf(Div(Dd{sy, 0.0}, Dd{sx, 0.0}));
        if (x < 0.0)
            a = Sub(kPi, a);
    }
    return CopySign(ToDouble(a), y);
}

}  // namespace ZoMath
