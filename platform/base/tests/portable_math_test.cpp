/*
 * Tests the portable math functions in three ways. Pinned bit patterns and a hash demand identical
 * results from each build, special values are compared with the C library, and the native build
 * also measures the error over wide input ranges. The comparisons share a distance in units in the
 * last place, and the random inputs come from a fixed stream, so a failure can be repeated.
 */
#include "PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace ZoMath;

namespace {

// Comparing bits is stricter than ==: it tells 0.0 from -0.0 and can match a NaN with itself.
std::uint64_t BitsOf(double x)
{
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// A fixed stream of test inputs (its own generator, independent of the game's).
class Inputs {
public:
    double Any()  // any bit pattern: every range, infinities and NaNs included
    {
        const std::uint64_t u = (static_cast<std::uint64_t>(Next()) << 32) | Next();
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }
    // Dropping 5 of 32 bits leaves 27, and 134217728 is 2^27, so the largest result is 1 - 2^-27.
    double Unit() { return (Next() >> 5) * (1.0 / 134217728.0); }  // [0, 1)

private:
    std::uint32_t Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state;
    }
    // Each Inputs object starts from this same state. Another seed, or an added, removed or moved
    // draw, changes the inputs that follow and with them the pinned hash.
    std::uint32_t m_state = 12345;
};

// Distance in units in the last place between two doubles of one sign.
long long UlpDistance(double a, double b)
{
    // Two NaNs count as equal whatever their payloads.
    if (std::isnan(a) && std::isnan(b))
        return 0;
    if (a == b)
        return 0;
    // Maps the bits to integers that rise with the value. Negative doubles have the top bit set
    // and grow in magnitude as their bits grow, so they are mirrored: -0.0 becomes 0 and the
    // smallest negative denormal becomes -1, next to it.
    auto ordered = [](double x) {
        std::int64_t i;
        std::memcpy(&i, &x, sizeof i);
        return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

}  // namespace

// The same bits in both builds: known results, and a hash over 50000 results
// of every function on inputs from all ranges.
TEST(PortableMathTest, PinnedResultsAreTheSameInBothBuilds)
{
    const struct {
        double value;
        std::uint64_t bits;
    } cases[] = {
        {Pow(0.3 * 1000 / 50, 0.3), 0x3FFB6368CAC7175AULL},
        {Pow(2.5, 0.9), 0x40023FB5FE030C24ULL},
        {Pow(1234.5, 0.9), 0x4082EE8ABA0BE07AULL},
        {Pow(10, -3), 0x3F50624DD2F1A9FCULL},
        {Pow(-2, 3), 0xC020000000000000ULL},
        {Pow(0.5, 1074), 0x0000000000000001ULL},
        {Exp(1), 0x4005BF0A8B145769ULL},
        {Exp(-700), 0x00D14F2B0FB9307FULL},
        {Exp(709), 0x7FDD422D2BE5DC9BULL},
        {Log(2), 0x3FE62E42FEFA39EFULL},
        {Log(1e-310), 0xC0864E69394D9508ULL},
        {Log10(2), 0x3FD34413509F79FFULL},
        {Log10(1000), 0x4008000000000000ULL},
        {Sin(3.14159), 0x3EC6428A6AA44CD0ULL},
        {Sin(1e22), 0xBFEB453AB76BF397ULL},
        {Cos(1), 0x3FE14A280FB5068CULL},
        {Cos(1e6), 0x3FEDF9DF9906D32CULL},
        {Tan(1.5707963267948966), 0x434D02967C31CDB5ULL},
        {Tan(-0.7), 0xBFEAF406C2FC78AEULL},
        {Atan(1), 0x3FE921FB54442D18ULL},
        {Atan(-3), 0xBFF3FC176B7A8560ULL},
        {Atan2(1, -1), 0x4002D97C7F3321D2ULL},
        {Atan2(-2, 3), 0xBFE2D0EAD6066395ULL},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(BitsOf(cases[i].value), cases[i].bits) << "case " << i;

    Inputs in;
    std::uint64_t h = 1469598103934665603ULL;
    // Both steps can be undone in 64-bit arithmetic, so a change in one single result is sure to
    // change the final hash. The bits of NaN results go in too and have to match as well.
    auto mix = [&h](double v) {
        h ^= BitsOf(v);
        h *= 1099511628211ULL;
    };
    // Ten results a round make the 50000. Their order matters to the hash.
    for (int i = 0; i < 5000; ++i) {
        const double a = in.Any(), u = in.Unit();
        // s lies in [-20, 20); the calls below scale it to suit each function.
        const double s = (u - 0.5) * 40;
        mix(Exp(s * 20));
        // The small addend keeps the argument above zero when u is 0.
        mix(Log(u * 1000 + 1e-300));
        mix(Log10(a < 0 ? -a : a));
        mix(Sin(s));
        mix(Cos(a));
        mix(Tan(s * 1000));
        mix(Atan(a));
        mix(Atan2(s, a));
        mix(Pow(u * 10, s));
        mix(Pow(a, u));
    }
    EXPECT_EQ(h, 0x674D30B90366AEE5ULL);
}

TEST(PortableMathTest, SpecialValuesFollowTheCLibrary)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0, -0.0, inf, -inf, nan, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0, 3.0, -3.0,
                             1e-310, -1e-310, 1e308, -1e308, 0x1.0p53 + 2, -(0x1.0p53 + 1)};
    // A NaN matches any NaN; other results may differ by 1 ulp. The sign is compared separately
    // because UlpDistance puts 0.0 and -0.0 at distance 0.
    auto same = [](double ours, double theirs) {
        return std::isnan(ours) ? std::isnan(theirs)
                                : BitsOf(ours) == BitsOf(theirs) ||
                                      (UlpDistance(ours, theirs) <= 1 &&
                                       std::signbit(ours) == std::signbit(theirs));
    };
    for (double x : values) {
        for (double y : values) {
            EXPECT_TRUE(same(Pow(x, y), std::pow(x, y))) << "pow " << x << " " << y;
            EXPECT_TRUE(same(Atan2(y, x), std::atan2(y, x))) << "atan2 " << y << " " << x;
        }
        EXPECT_TRUE(same(Exp(x), std::exp(x))) << "exp " << x;
        EXPECT_TRUE(same(Log(x), std::log(x))) << "log " << x;
        EXPECT_TRUE(same(Log10(x), std::log10(x))) << "log10 " << x;
        // Written as a negation so that NaN, for which each comparison is false, still gets
        // tested; infinities are left out.
        if (!(std::fabs(x) > 4)) {  // MinGW's C library reduces huge arguments poorly
            EXPECT_TRUE(same(Sin(x), std::sin(x))) << "sin " << x;
            EXPECT_TRUE(same(Cos(x), std::cos(x))) << "cos " << x;
            EXPECT_TRUE(same(Tan(x), std::tan(x))) << "tan " << x;
        }
        EXPECT_TRUE(same(Atan(x), std::atan(x))) << "atan " << x;
    }
}

#ifdef ZO_NATIVE
// Natively the C library is glibc's, whose functions (log10 aside) are
// correctly rounded but for rare cases: ours stay within 1 ulp of them over
// every range. glibc's log10 itself can be 2 ulps off, so log10 is measured
// against the long double function.
TEST(PortableMathTest, WithinOneUlpOfTheCLibrary)
{
    Inputs in;
    // Cycles through four kinds of input: up to 800 in size, which passes both ends of exp's
    // range; up to 10; any bit pattern; and positive values spread evenly over the exponents, from
    // -1074 to 1023, denormals included.
    auto input = [&in](int i) {
        switch (i % 4) {
        case 0: return (in.Unit() - 0.5) * 1600;
        case 1: return (in.Unit() - 0.5) * 20;
        case 2: return in.Any();
        default: return std::ldexp(0.5 + in.Unit() / 2, static_cast<int>(in.Unit() * 2098) - 1074);
        }
    };
    struct Unary {
        const char* name;
        double (*ours)(double);
        double (*theirs)(double);
    };
    // The lambdas pick the double overload and convert to plain function pointers, as the table
    // needs.
    const Unary unary[] = {
        {"exp", Exp, [](double x) { return std::exp(x); }},
        {"log", Log, [](double x) { return std::log(std::fabs(x)); }},
        {"log10", Log10, [](double x) { return static_cast<double>(std::log10(static_cast<long double>(std::fabs(x)))); }},
        {"sin", Sin, [](double x) { return std::sin(x); }},
        {"cos", Cos, [](double x) { return std::cos(x); }},
        {"tan", Tan, [](double x) { return std::tan(x); }},
        {"atan", Atan, [](double x) { return std::atan(x); }},
    };
    for (const Unary& f : unary) {
        for (int i = 0; i < 20000; ++i) {
            double x = input(i);
            // Negative inputs would only yield NaN, so the logarithms get the magnitude.
            if (f.ours == Log || f.ours == Log10)
                x = std::fabs(x);
            // Stops at the first miss and prints the input in hex, which reproduces it exactly.
            ASSERT_LE(UlpDistance(f.ours(x), f.theirs(x)), 1) << f.name << " " << std::hexfloat << x;
        }
    }
    for (int i = 0; i < 20000; ++i) {
        double x, y;
        switch (i % 4) {
        case 0: x = in.Unit() * 10; y = (in.Unit() - 0.5) * 100; break;
        // Bases near 1 with large exponents reach the ends of the double range: 0.9 to the power
        // -7000 is about e^737, which overflows, and to the power 7000 it is denormal.
        case 1: x = 0.9 + in.Unit() * 0.2; y = (in.Unit() - 0.5) * 14000; break;
        case 2: x = in.Any(); y = in.Any(); break;
        // Whole exponents from -30 to 29 on bases from -0.0 down to -19 check the sign for odd and
        // even powers.
        default: x = -std::floor(in.Unit() * 20); y = std::floor((in.Unit() - 0.5) * 60); break;
        }
        ASSERT_LE(UlpDistance(Pow(x, y), std::pow(x, y)), 1) << std::hexfloat << "pow " << x << " " << y;
        const double a = i % 2 ? (in.Unit() - 0.5) * 20 : in.Any();
        ASSERT_LE(UlpDistance(Atan2(a, x), std::atan2(a, x)), 1) << std::hexfloat << "atan2 " << a << " " << x;
    }
}
#endif
