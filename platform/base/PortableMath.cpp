/*
 * Computes exponentials, logarithms, powers and trigonometric functions from basic double
 * arithmetic and stored constants, without the C library's versions. Each public function first
 * settles special arguments, then reduces the rest to a short interval, evaluates a series there
 * in double-double and rounds to double at the end. The error terms are right only if each
 * operation is rounded to double by itself: extra precision, fused multiply-add or reordering by
 * fast-math options would change the results. The series coefficients are made on first use and
 * then only read.
 */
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

// s is the rounded sum and the second part exactly what the rounding lost, whichever of a and b is
// larger. For 1 and 2^-60: s = 1, bb = 0, and the lost part is 2^-60.
inline Dd TwoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Cheaper than TwoSum, but the error is exact only when a is the larger. The operations below use
// it last, to bring hi and lo back into their proper relation.
inline Dd QuickTwoSum(double a, double b)  // |a| >= |b|
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// Cuts a into two halves short enough that products of halves are exact, which TwoProd needs. The
// product with 2^27 + 1 overflows for a near the top of the double range, so callers pass reduced
// or scaled values.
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

// Adds the low parts with their own error term and renormalises twice. That keeps the result
// accurate when the high parts nearly cancel, as they do when a multiple of ln 2 or pi/2 is taken
// off.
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

// The product of the two low parts is left out: it is about 2^-106 of the result, at the edge of
// what a Dd holds.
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

// Long division with three quotient digits, each taken from the remainder the last one left. For
// 1/3, q1 is the nearest double and q2 about 1.85e-17, the part q1 misses.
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

// Horner's rule for c[0] + t (c[1] + t (c[2] + ...)): the terms from
// c[exact] on in plain doubles (callers choose `exact` so that they stay far
// below the first term), the first `exact` in double-double.
template <int N>
Dd Horner(const Dd (&c)[N], Dd t, int exact)
{
    // exact must lie between 0 and N - 1. With the 15 sine coefficients and exact = 5, terms 14 to
    // 5 are summed in doubles and terms 4 to 0 in double-double.
    double tail = c[N - 1].hi;
    for (int i = N - 2; i >= exact; --i)
        tail = tail * t.hi + c[i].hi;
    Dd p{tail, 0.0};
    for (int i = exact - 1; i >= 0; --i)
        p = Add(Mul(p, t), c[i]);
    return p;
}

// ---------------------------------------------------------------------------
// Bits and powers of two.

inline std::uint64_t Bits(double x)
{
    std::uint64_t u;
    // Copying the bytes is the defined way to see the bits of a double; a pointer cast would break
    // the aliasing rules.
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
    // Pow2 can only build exponents from -1022 to 1023, so larger shifts go in steps: n = -1074
    // becomes a factor 2^-1022 and then 2^-52.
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
    // A subnormal has no exponent of its own, so it is first scaled into the normal range. 2^-1074
    // times 2^54 is 2^-1020, with exponent field 3, and 3 - 54 - 1023 gives -1074 again.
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
// pi/2 in four parts of falling size, for Reduce. The first two end in zero bits so that their
// product with a small integer is exact.
constexpr double kPiO2Part[4] = {0x1.921fb54400000p+0, 0x1.0b4611a600000p-34, 0x1.3198a2e037073p-69, 0x1.129024e088a68p-123};
// The first 1408 binary places of 2/pi, highest first. The largest double has e = 971 in
// ReduceLarge, which then reads places 970 to 1161, so the table covers every finite argument.
constexpr std::uint64_t kTwoOverPi[22] = {0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL, 0xFE5163ABDEBBC561ULL, 0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL, 0xFE1DEB1CB129A73EULL, 0xE88235F52EBB4484ULL, 0xE99C7026B45F7E41ULL, 0x3991D639835339F4ULL, 0x9C845F8BBDF9283BULL, 0x1FF897FFDE05980FULL, 0xEF2F118B5A0A6D1FULL, 0x6D367ECF27CB09B7ULL, 0x4F463F669E5FEA2DULL, 0x7527BAC7EBE5F17BULL, 0x3D0739F78A5292EAULL, 0x6BFB5FB11F8D5D08ULL, 0x56033046FC7B6BABULL, 0xF0CFBC209AF4361DULL, 0xA9E391615EE61B08ULL, 0x6599855F14A06840ULL};
// Entry k is atan(k/16); AtanUpToOne picks the nearest one.
constexpr Dd kAtanTable[17] = {{0x0.0p+0, 0x0.0p+0}, {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60}, {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59}, {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58}, {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57}, {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57}, {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56}, {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56}, {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56}, {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56}, {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58}, {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55}, {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56}, {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57}, {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56}, {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56}, {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55}};

// Entry j is 2^(j/64), for ExpOf.
constexpr Dd kExp2Table[64] = {{0x1.0000000000000p+0, 0x0.0p+0}, {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56}, {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55}, {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57}, {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54}, {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59}, {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54}, {0x1.1429aaea92de0p+0, -0x1.32fbf9af1369ep-54}, {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55}, {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55}, {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54}, {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55}, {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54}, {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55}, {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55}, {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54}, {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55}, {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54}, {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54}, {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56}, {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55}, {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58}, {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59}, {0x1.486a2b5c13cd0p+0, 0x1.3c1a3b69062f0p-56}, {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56}, {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54}, {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55}, {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54}, {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54}, {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54}, {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54}, {0x1.6623882552225p+0, -0x1.bb60987591c34p-54}, {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54}, {0x1.6dfb23c651a2fp+0, -0x1.bbe3a683c88abp-57}, {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55}, {0x1.75feb564267c9p+0, -0x1.0245957316dd3p-54}, {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55}, {0x1.7e2f336cf4e62p+0, 0x1.05d02ba15797ep-56}, {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54}, {0x1.868d99b4492edp+0, -0x1.fc6f89bd4f6bap-54}, {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54}, {0x1.8f1ae99157736p+0, 0x1.5cc13a2e3976cp-55}, {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57}, {0x1.97d829fde4e50p+0, -0x1.d185b7c1b85d1p-54}, {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56}, {0x1.a0c667b5de565p+0, -0x1.359495d1cd533p-54}, {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54}, {0x1.a9e6b5579fdbfp+0, 0x1.0fac90ef7fd31p-54}, {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54}, {0x1.b33a2b84f15fbp+0, -0x1.2805e3084d708p-57}, {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56}, {0x1.bcc1e904bc1d2p+0, 0x1.23dd07a2d9e84p-55}, {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55}, {0x1.c67f12e57d14bp+0, 0x1.2884dff483cadp-54}, {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56}, {0x1.d072d4a07897cp+0, -0x1.cbc3743797a9cp-54}, {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55}, {0x1.da9e603db3285p+0, 0x1.c2300696db532p-54}, {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54}, {0x1.e502ee78b3ff6p+0, 0x1.39e8980a9cc8fp-55}, {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54}, {0x1.efa1bee615a27p+0, 0x1.dc7f486a4b6b0p-54}, {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54}, {0x1.fa7c1819e90d8p+0, 0x1.74853f3a5931ep-55}};
constexpr int kLogTableFirst = -20;
// Entry i is ln(1 + (i - 20)/64). LogOf keeps m between sqrt(1/2) and sqrt(2), so j runs from -19
// to 27 at most and both ends of the table have one entry to spare.
constexpr Dd kLogTable[49] = {{-0x1.7fafa3bd8151cp-2, 0x1.219024acd3b77p-58}, {-0x1.68ac83e9c6a14p-2, -0x1.a64eadd740178p-58}, {-0x1.522ae0738a3d8p-2, 0x1.8f7e9b38a6979p-57}, {-0x1.3c25277333184p-2, 0x1.2ad27e50a8ec6p-56}, {-0x1.269621134db92p-2, -0x1.e0efadd9db02bp-56}, {-0x1.1178e8227e47cp-2, 0x1.0e63a5f01c691p-57}, {-0x1.f991c6cb3b379p-3, -0x1.f665066f980a2p-57}, {-0x1.d1037f2655e7bp-3, -0x1.60629242471a2p-57}, {-0x1.a93ed3c8ad9e3p-3, -0x1.bcafa9de97203p-57}, {-0x1.823c16551a3c2p-3, 0x1.1232ce70be781p-57}, {-0x1.5bf406b543db2p-3, 0x1.1f5b44c0df7e7p-61}, {-0x1.365fcb0159016p-3, -0x1.7d411a5b944adp-58}, {-0x1.1178e8227e47cp-3, 0x1.0e63a5f01c691p-58}, {-0x1.da727638446a2p-4, -0x1.401fa71733019p-58}, {-0x1.9335e5d594989p-4, 0x1.478a85704ccb7p-58}, {-0x1.4d3115d207eacp-4, -0x1.769f42c7842ccp-58}, {-0x1.08598b59e3a07p-4, 0x1.dd7009902bf32p-58}, {-0x1.894aa149fb343p-5, -0x1.a8be97660a23dp-60}, {-0x1.0415d89e74444p-5, -0x1.c05cf1d753622p-59}, {-0x1.0205658935847p-6, -0x1.27c8e8416e71fp-60}, {0x0.0p+0, 0x0.0p+0}, {0x1.fc0a8b0fc03e4p-7, -0x1.83092c59642a1p-62}, {0x1.f829b0e783300p-6, 0x1.33e3f04f1ef23p-60}, {0x1.77458f632dcfcp-5, 0x1.18d3ca87b9296p-59}, {0x1.f0a30c01162a6p-5, 0x1.85f325c5bbacdp-59}, {0x1.341d7961bd1d1p-4, -0x1.b599f227becbbp-58}, {0x1.6f0d28ae56b4cp-4, -0x1.906d99184b992p-58}, {0x1.a926d3a4ad563p-4, 0x1.942f48aa70ea9p-58}, {0x1.e27076e2af2e6p-4, -0x1.61578001e0162p-60}, {0x1.0d77e7cd08e59p-3, 0x1.9a5dc5e9030acp-57}, {0x1.29552f81ff523p-3, 0x1.301771c407dbfp-57}, {0x1.44d2b6ccb7d1ep-3, 0x1.9f4f6543e1f88p-57}, {0x1.5ff3070a793d4p-3, -0x1.bc60efafc6f6ep-58}, {0x1.7ab890210d909p-3, 0x1.be36b2d6a0608p-59}, {0x1.9525a9cf456b4p-3, 0x1.d904c1d4e2e26p-57}, {0x1.af3c94e80bff3p-3, -0x1.398cff3641985p-58}, {0x1.c8ff7c79a9a22p-3, -0x1.4f689f8434012p-57}, {0x1.e27076e2af2e6p-3, -0x1.61578001e0162p-59}, {0x1.fb9186d5e3e2bp-3, -0x1.caaae64f21acbp-57}, {0x1.0a324e27390e3p-2, 0x1.7dcfde8061c03p-56}, {0x1.1675cababa60ep-2, 0x1.ce63eab883717p-61}, {0x1.22941fbcf7966p-2, -0x1.76f5eb09628afp-56}, {0x1.2e8e2bae11d31p-2, -0x1.8f4cdb95ebdf9p-56}, {0x1.3a64c556945eap-2, -0x1.c68651945f97cp-57}, {0x1.4618bc21c5ec2p-2, 0x1.f42decdeccf1dp-56}, {0x1.51aad872df82dp-2, 0x1.3927ac19f55e3p-59}, {0x1.5d1bdbf5809cap-2, 0x1.4236383dc7fe1p-56}, {0x1.686c81e9b14afp-2, -0x1.ddea0f7f58e3dp-57}, {0x1.739d7f6bbd007p-2, -0x1.8c76ceb014b04p-56}};

constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;
constexpr double kTwoOverPiD = 0x1.45f306dc9c883p-1;

// Series coefficients, made once in double-double.
struct Series {
    Dd invFact[30];  // 1 / n!
    Dd sinC[15];   // (-1)^n / (2n + 1)!
    Dd cosC[15];   // (-1)^n / (2n)!
    Dd third;      // 1 / 3
    Dd atanC[12];  // (-1)^n / (2n + 1)

    Series()
    {
        // Each factorial's inverse comes from the one before by a single division. Thirty are
        // needed because the last sine coefficient uses 1/29!.
        Dd f{1.0, 0.0};
        for (int n = 0; n < 30; ++n) {
            if (n > 0)
                f = DivD(f, n);
            invFact[n] = f;
        }
        for (int n = 0; n < 15; ++n) {
            sinC[n] = (n % 2) ? Neg(invFact[2 * n + 1]) : invFact[2 * n + 1];
            cosC[n] = (n % 2) ? Neg(invFact[2 * n]) : invFact[2 * n];
        }
        third = DivD(Dd{1.0, 0.0}, 3.0);
        for (int n = 0; n < 12; ++n) {
            const Dd c = DivD(Dd{1.0, 0.0}, 2 * n + 1);
            atanC[n] = (n % 2) ? Neg(c) : c;
        }
    }
};

const Series& GetSeries()
{
    // Built on the first call, so it is ready even if another file's static initialiser calls in
    // here; C++ makes this first construction thread-safe.
    static const Series s;
    return s;
}

// ---------------------------------------------------------------------------
// Exponential and logarithm in double-double.

// e^x for a finite x with |x.hi| <= 746: x = (64 m + j) ln2/64 + r with
// |r| <= ln2/128, e^x = 2^m 2^(j/64) e^r. e^r = 1 + r + r^2/2 in
// double-double and the rest (below 2^-25 of it) in doubles.
double ExpOf(Dd x)
{
    // For x = 1: n = 92, so j = 28, m = 1 and r = 1 - 92 ln2/64 = 0.0036, and the result is 2 *
    // 2^(28/64) * e^0.0036.
    const int n = NearestInt(x.hi * (64.0 * kInvLn2.hi));
    // Masking gives 0 to 63 for negative n too, and n - j is then a multiple of 64: n = -1 gives j
    // = 63 and m = -1.
    const int j = n & 63;
    const int m = (n - j) / 64;
    const Dd nln2 = Add(TwoProd(kLn2.hi / 64.0, n), Dd{kLn2.lo / 64.0 * n, 0.0});
    const Dd r = Sub(x, nln2);
    const double t = r.hi;
    const double tail =
        t * t * t *
        (1.0 / 6 + t * (1.0 / 24 + t * (1.0 / 120 + t * (1.0 / 720 + t * (1.0 / 5040 + t * (1.0 / 40320))))));
    Dd e = Add(Dd{1.0, 0.0}, r);
    const Dd r2 = Mul(r, r);
    e = Add(e, Dd{0.5 * r2.hi, 0.5 * r2.lo});
    e = Add(e, Dd{tail, 0.0});
    // Scaling comes last, so the sum is formed in the normal range and overflow or underflow
    // appears only here.
    return ScaleB(ToDouble(Mul(e, kExp2Table[j])), m);
}

// ln x for a finite x > 0: x = 2^k m, m in [sqrt(1/2), sqrt(2)), m near
// c = 1 + j/64, ln m = ln c + 2 atanh(s) with s = (m - c) / (m + c),
// |s| < 2^-7: s + s^3/3 in double-double, the rest (below 2^-30 of it) in
// doubles.
Dd LogOf(double x)
{
    int k = Exponent(x);
    // Puts the exponent of 1 in place of x's own, which leaves 1 <= m < 2. Subnormals are scaled
    // up first so that their leading bit becomes the implied one; the factor does not matter, as k
    // already holds the true exponent.
    double m = FromBits((Bits(x * (k < -1022 + 1 ? Pow2(54) : 1.0)) & 0x000FFFFFFFFFFFFFULL) |
                        0x3FF0000000000000ULL);
    // Keeps arguments just below 1 accurate. 0.99 is 2^-1 * 1.98, and -ln 2 + ln 1.98 would nearly
    // cancel; halving gives m = 0.99 and k = 0. For x = 3, m = 0.75 and k = 2, so j = -16, s = 0
    // and the result is 2 ln 2 + ln 0.75.
    if (m > kSqrt2) {
        m *= 0.5;
        ++k;
    }
    const int j = NearestInt((m - 1.0) * 64.0);
    const double c = 1.0 + j / 64.0;
    // s in double-double: m - c is exact; the quotient's remainder
    // (m - c) - s (m + c) is computed exactly from the parts.
    const double num = m - c;
    const Dd den = TwoSum(m, c);
    const double q = num / den.hi;
    const Dd p = TwoProd(q, den.hi);
    const double rest = ((num - p.hi) - p.lo) - q * den.lo;
    const Dd s = QuickTwoSum(q, rest / den.hi);
    const Dd s2 = Mul(s, s);
    const double u = s2.hi;
    const double tail = u * u * (1.0 / 5 + u * (1.0 / 7 + u * (1.0 / 9 + u * (1.0 / 11))));
    // atanh s = s (1 + s^2/3 + tail)
    const Dd inner = Add(Add(Dd{1.0, 0.0}, Mul(s2, GetSeries().third)), Dd{tail, 0.0});
    Dd lnm = Mul(s, inner);
    // Doubling both parts is exact. Close to 1 both j and k are 0, so the table and ln 2 terms
    // vanish and the small result keeps its relative accuracy.
    lnm = Add(Dd{2.0 * lnm.hi, 2.0 * lnm.lo}, kLogTable[j - kLogTableFirst]);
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
    // Places outside the table read as 0. Negative places do occur: for x = 2^20, e is -32 and the
    // first place asked for is -33.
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
    // The implied leading bit can be set without a test because Reduce sends only values of at
    // least 2^20 here, which are normal.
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
    // The multiplication is meant to wrap: what passes the top of the 192 bits is a multiple of 4
    // quadrants and does not matter.
    const std::uint64_t w0 = m * c0 + static_cast<std::uint64_t>(t1 >> 64) +
                             static_cast<std::uint64_t>(p1 >> 64);
    int q = static_cast<int>(w0 >> 62);
    std::uint64_t f0 = w0 & 0x3FFFFFFFFFFFFFFFULL, f1 = w1, f2 = w2;
    bool negative = false;
    // Going to the nearer multiple of pi/2 keeps |r| within pi/4, where the series are accurate. q
    // may become 4 here; callers use it mod 4.
    if (f0 & 0x2000000000000000ULL) {  // fraction >= 1/2: take fraction - 1
        ++q;
        negative = true;
        // 2^190 - f, two's complement over 190 bits
        f2 = ~f2 + 1;
        // The + 1 of the negation is carried on only when all lower words have become 0.
        f1 = ~f1 + (f2 == 0 ? 1 : 0);
        f0 = (~f0 + ((f1 == 0 && f2 == 0) ? 1 : 0)) & 0x3FFFFFFFFFFFFFFFULL;
    }
    // The 190-bit fraction (top two of 192 bits 0) in pieces of 32 bits.
    const std::uint64_t words[3] = {f0, f1, f2};
    Dd fr{0.0, 0.0};
    // Adds the smallest piece first, so that the low bits gather before the large pieces arrive.
    // Piece 0, the top 32 bits, has the weight 2^-30.
    for (int piece = 5; piece >= 0; --piece) {
        const std::uint64_t w = words[piece / 2];
        const std::uint32_t v = static_cast<std::uint32_t>(piece % 2 ? w : w >> 32);
        fr = Add(fr, Dd{static_cast<double>(v) * Pow2(-32 * (piece + 1) + 2), 0.0});
    }
    r = Mul(fr, kPiO2);
    if (negative)
        r = Neg(r);
    // The work above used |x|; since sin and tan are odd and cos even, negating both the remainder
    // and the quadrant covers a negative x.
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
        // For x = 3, x * 2/pi is 1.91, so n = 2 and r = 3 - pi = -0.1416; SinOfQuadrant then
        // returns -sin(-0.1416) = 0.1411.
        const int n = NearestInt(x * kTwoOverPiD);
        const double fn = n;
        // fn has at most 21 bits and the first two parts 32: both products exact.
        r = {x - fn * kPiO2Part[0], 0.0};
        // Near a multiple of pi/2 the first subtraction cancels the leading bits, so the smaller
        // parts supply the digits of r. With pi/2 as one double, few of them would be right.
        r = Add(r, Dd{-(fn * kPiO2Part[1]), 0.0});
        r = Sub(r, TwoProd(fn, kPiO2Part[2]));
        r = Add(r, Dd{-(fn * kPiO2Part[3]), 0.0});
        return n;
    }
    return ReduceLarge(x, r);
}

// |r| <= about pi/4: the terms from r^10 on are below 2^-25 of the first.
Dd SinOf(Dd r) { return Mul(r, Horner(GetSeries().sinC, Mul(r, r), 5)); }
Dd CosOf(Dd r) { return Horner(GetSeries().cosC, Mul(r, r), 5); }

// sin(n pi/2 + r).
double SinOfQuadrant(Dd r, int n)
{
    // The mask also maps negative quadrants correctly: -1 becomes 3, and sin(r - pi/2) is -cos r.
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
    // t must lie in 0 to 1, so k stays within the 17 table entries. For t = 0.3: k = 5, c = 0.3125
    // and u = -0.0125 / 1.09375 = -0.0114.
    const int k = NearestInt(t.hi * 16.0);
    const double c = k / 16.0;
    // atan t = atan c + atan u, u = (t - c) / (1 + t c), |u| <= 1/32
    const Dd u = Div(Sub(t, Dd{c, 0.0}), Add(Dd{1.0, 0.0}, MulD(t, c)));
    const Dd a = Mul(u, Horner(GetSeries().atanC, Mul(u, u), 3));  // u^6 below 2^-30
    return Add(kAtanTable[k], a);
}

Dd AtanOf(Dd t)
{
    // Uses atan t = pi/2 - atan(1/t), which brings larger arguments into the range the table
    // covers.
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
    // Beyond these two limits the result overflows, or is less than half the smallest subnormal
    // and rounds to 0. They also keep x inside the range ExpOf accepts.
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
    // The factor is applied before rounding to double, so ln x is not rounded on the way and
    // Log10(1000) comes to 3.
    return LogSpecialCase(x, special) ? special : ToDouble(Mul(LogOf(x), kInvLn10));
}

double Pow(double x, double y)
{
    // Has to come before the NaN test: x^0 and 1^y are 1 even when the other argument is NaN.
    if (y == 0.0 || x == 1.0)
        return 1.0;
    if (IsNan(x) || IsNan(y))
        return x + y;
    const double ay = Abs(y);
    if (IsInf(y)) {
        const double ax = Abs(x);
        if (ax == 1.0)
            return 1.0;
        // Infinity when the base grows in the direction of y: 2 to +infinity or 0.5 to -infinity.
        // The other two cases go to 0.
        return (ax > 1.0) == (y > 0.0) ? Infinity() : 0.0;
    }
    // Whether y is an integer, and an odd one.
    bool isInt = false, isOdd = false;
    // From 2^53 on, every finite double is an even integer, so isOdd stays false. The branch also
    // keeps values that long long cannot hold away from the cast.
    if (ay >= 0x1.0p53) {
        isInt = true;
    } else {
        const long long t = static_cast<long long>(y);
        isInt = static_cast<double>(t) == y;
        isOdd = isInt && (t & 1) != 0;
    }
    if (x == 0.0) {
        // Only an odd integer power keeps the sign of a zero base: -0 to the power -3 is
        // -infinity, to the power -2 +infinity.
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
    // A negative base has a real power only for integer y. The sign is set aside and the rest
    // works on |x|: (-2)^3 becomes -1 * 2^3.
    if (x < 0.0) {
        if (!isInt)
            return QuietNan();
        if (isOdd)
            sign = -1.0;
        x = -x;
    }
    // Catches a base of -1 before the next test, which would otherwise take 1 for a base below 1
    // and return 0 or infinity for a huge y.
    if (x == 1.0)
        return sign;
    if (ay >= 0x1.0p64)  // |y ln x| >= 2^64 2^-53: far beyond the range
        return sign * ((x > 1.0) == (y > 0.0) ? Infinity() : 0.0);
    // An absolute error in y ln x becomes a relative error of the result. With products up to
    // about 745, a logarithm rounded to double would cost some ten bits, hence the double-double.
    const Dd p = MulD(LogOf(x), y);
    // These limits lie a little outside those of Exp; between the two, ScaleB produces the
    // infinity or the 0.
    if (p.hi > 710.0)
        return sign * Infinity();
    if (p.hi < -746.0)
        return sign * 0.0;
    return sign * ExpOf(p);
}

double Sin(double x)
{
    // Infinity minus itself is NaN, and a NaN stays one, so both cases need no separate result.
    if (IsNan(x) || IsInf(x))
        return x - x;
    // Here x^3/6 is less than half a unit in the last place of x. Returning x itself also keeps
    // the sign of -0.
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
    // In odd quadrants tan(r + pi/2) = -cos r / sin r; in even ones the two signs cancel. The
    // divisor is not 0, as no non-zero double is a multiple of pi/2.
    return (n & 1) ? -ToDouble(Div(c, s)) : ToDouble(Div(s, c));
}

double Atan(double x)
{
    if (IsNan(x))
        return x + x;
    const double ax = Abs(x);
    if (ax < 0x1.0p-27)
        return x;
    // What is missing to pi/2 is about 1/x, at most 2^-66, and is lost in rounding.
    if (ax >= 0x1.0p66)
        return CopySign(kPiO2.hi, x);
    return CopySign(ToDouble(AtanOf(Dd{ax, 0.0})), x);
}

double Atan2(double y, double x)
{
    if (IsNan(x) || IsNan(y))
        return x + y;
    // The sign bit is tested, not x < 0, so that x = -0 counts as the negative side: y = +0 then
    // gives pi and y = -0 gives -pi.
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
    // With so large a gap x moves the angle by less than 2^-59, too little to show beside pi/2.
    // The gap tests also bound the exponents that reach the scaling below.
    if (ey - ex > 60) {
        a = kPiO2;
    } else if (ey - ex < -60) {
        const double z = ay / ax;
        // For such a small z, atan z rounds to z, so the plain quotient is the answer and may
        // underflow in the normal way.
        if (x > 0.0)
            return CopySign(z, y);
        a = Sub(kPi, Dd{z, 0.0});
    } else {
        // Both scaled by 2^-ex: exact, the ratio is unchanged.
        const double sx = ScaleB(ax, -ex), sy = ScaleB(ay, -ex);
        a = AtanOf(Div(Dd{sy, 0.0}, Dd{sx, 0.0}));
        // The angle was found for the first quadrant; the left half plane mirrors it. For y = -1,
        // x = -1: pi/4 becomes 3 pi/4, and the sign of y makes it -3 pi/4.
        if (x < 0.0)
            a = Sub(kPi, a);
    }
    return CopySign(ToDouble(a), y);
}

}  // namespace ZoMath
