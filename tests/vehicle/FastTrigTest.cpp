// The tire formula's atan, sin, cos and asin against long double libm, in units in the last
// place of the double result, over the whole range of arguments and both signs.
#include "vehicle/FastTrig.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace
{
// |got - ref| in units of the double spacing at ref
double Ulps(double got, long double ref)
{
    const double r = std::abs(double(ref));
    // A zero reference gives no spacing to measure by: a zero result counts as exact and any other
    // as infinitely wrong, which fails every limit.
    if (r == 0) return got == 0 ? 0 : std::numeric_limits<double>::infinity();
    // The distance to the next larger double, which is 2^-52 at 1 and 2^-1074 among the denormals.
    const double ulp = std::nextafter(r, std::numeric_limits<double>::infinity()) - r;
    // The difference is taken against the unrounded long double reference, so errors of a fraction
    // of an ulp still count.
    return double(std::abs((long double)got - ref) / ulp);
}

// One way of drawing arguments. The generator is passed in, so the caller's seed decides the
// samples, and the name goes into the failure message.
struct Range
{
    const char* name;
    std::function<double(std::mt19937_64&)> draw;
};

double Uniform(std::mt19937_64& g, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(g);
}

// a mantissa of either sign times 2^e, e over the whole double range
double AnyExponent(std::mt19937_64& g, int lo, int hi)
{
    // The + 1 lets the exponent reach hi itself. The mantissa stays within 1 in size, so even hi =
    // 1023 gives a finite result, while lo = -1074 reaches denormals and zero.
    return std::ldexp(Uniform(g, -1, 1), lo + int(g() % unsigned(hi - lo + 1)));
}

// Pairs a fast function with its long double reference and the largest error allowed over its own
// ranges.
struct Case
{
    const char* name;
    double (*fast)(double);
    long double (*ref)(long double);
    double maxUlps;
    std::vector<Range> ranges;
};

// This and the three functions after it have the exact signature that Case::ref points to.
long double RefAtan(long double x)
{
    return atanl(x);
}
long double RefSin(long double x)
{
    return sinl(x);
}
long double RefCos(long double x)
{
    return cosl(x);
}
long double RefAsin(long double x)
{
    return asinl(x);
}

// near n pi / 2 + offset: where sin or cos pass zero, the reduction must keep the digits
Range NearHalfTurns(const char* name, double offset)
{
    // The offset is captured by copy because the lambda is called long after this function has
    // returned.
    return {name, [offset](std::mt19937_64& g)
            {
                // The cast to long makes n whole. With n below 3e5, n pi stays under about
                // 942,000, short of the 1e6 from which libm answers.
                const double n = double(long(Uniform(g, -3e5, 3e5)));
                // Half of the samples lie within 1e-6 of the crossing and the others within 1e-14,
                // where nearly all leading digits cancel. For the largest n, doubles are about
                // 1e-10 apart, so the tiny offset rounds away and the sample is a double next to
                // the crossing.
                return n * M_PI + offset + Uniform(g, -1e-6, 1e-6) * (g() % 2 ? 1 : 1e-8);
            }};
}
} // namespace

TEST(FastTrig, WithinAFewUlpsOfLibmEverywhere)
{
    const std::vector<Range> common = {
        {"[-2, 2]", [](std::mt19937_64& g) { return Uniform(g, -2, 2); }},
        {"[-20, 20]", [](std::mt19937_64& g) { return Uniform(g, -20, 20); }},
        {"[-1e6, 1e6]", [](std::mt19937_64& g) { return Uniform(g, -1e6, 1e6); }},
        {"2^-1074 .. 2^19", [](std::mt19937_64& g) { return AnyExponent(g, -1074, 19); }},
        {"around +-1",
         [](std::mt19937_64& g) { return (g() % 2 ? 1 : -1) * (1 + Uniform(g, -1e-3, 1e-3)); }}};
    std::vector<Range> atanRanges = common;
    atanRanges.push_back({"up to 2^1023", [](std::mt19937_64& g) { return AnyExponent(g, -20, 1023); }});
    atanRanges.push_back({"around 1e8", [](std::mt19937_64& g) { return Uniform(g, -1.1e8, 1.1e8); }});
    // Separate copies, so that each function gets the extra range around its own zeros.
    std::vector<Range> sinRanges = common, cosRanges = common;
    sinRanges.push_back(NearHalfTurns("sin near n pi", 0));
    cosRanges.push_back(NearHalfTurns("cos near n pi + pi/2", M_PI / 2));

    // None of the common ranges is used, since they all reach beyond 1, where asin has no value.
    // The second range closes in on 1 from distances of up to 2^-k, with k from 0 to 49, to sample
    // the steep end at many scales.
    const std::vector<Range> asinRanges = {
        {"[-1, 1]", [](std::mt19937_64& g) { return Uniform(g, -1, 1); }},
        {"near +-1", [](std::mt19937_64& g)
         { return (g() % 2 ? 1 : -1) * (1 - std::ldexp(Uniform(g, 0, 1), -int(g() % 50))); }},
        {"2^-1074 .. 1", [](std::mt19937_64& g) { return AnyExponent(g, -1074, 0); }}};

    const Case cases[] = {{"atan", FastAtan, RefAtan, 2.5, atanRanges},
                          {"sin", FastSin, RefSin, 3, sinRanges},
                          {"cos", FastCos, RefCos, 3, cosRanges},
                          {"asin", FastAsin, RefAsin, 3, asinRanges}};
    for (const Case& c : cases)
        for (const Range& r : c.ranges)
        {
            // Seeded alike for each function and range, so a reported argument can be found again
            // and a new range doesn't change the draws of the others.
            std::mt19937_64 g(7);
            double worst = 0, at = 0;
            for (int i = 0; i < 200000; ++i)
            {
                const double x = r.draw(g);
                const double e = Ulps(c.fast(x), c.ref((long double)x));
                if (e > worst)
                {
                    worst = e;
                    at = x;
                }
            }
            // Only the worst sample is reported, giving one message per range instead of up to
            // 200,000.
            EXPECT_LE(worst, c.maxUlps) << c.name << " over " << r.name << " at " << at;
        }
}

TEST(FastTrig, EdgesOfTheRange)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    EXPECT_EQ(FastAtan(inf), M_PI / 2);
    EXPECT_EQ(FastAtan(-inf), -M_PI / 2);
    EXPECT_EQ(FastAtan(1e300), M_PI / 2);
    EXPECT_EQ(FastAtan(1.0), M_PI / 4);
    EXPECT_EQ(FastAtan(-1.0), -M_PI / 4);
    // The smallest denormal: atan x equals x there, so it must come back whole and not as zero.
    EXPECT_EQ(FastAtan(5e-324), 5e-324);
    // Comparison treats -0.0 and 0.0 as equal, so the sign is read with signbit. Cosine is left
    // out because it is 1 at both zeros.
    for (double (*f)(double) : {FastAtan, FastSin, FastAsin})
    {
        EXPECT_TRUE(std::signbit(f(-0.0)));
        EXPECT_EQ(f(0.0), 0.0);
        EXPECT_FALSE(std::signbit(f(0.0)));
    }
    EXPECT_EQ(FastAsin(1.0), M_PI / 2);
    EXPECT_EQ(FastAsin(-1.0), -M_PI / 2);
    EXPECT_TRUE(std::isnan(FastAsin(1.0000001)));
    EXPECT_TRUE(std::isnan(FastAsin(-2.0)));
    EXPECT_EQ(FastCos(0.0), 1.0);
    EXPECT_EQ(FastCos(-0.0), 1.0);
    for (double (*f)(double) : {FastAtan, FastSin, FastCos, FastAsin})
    {
        EXPECT_TRUE(std::isnan(f(nan)));
        EXPECT_TRUE(std::isnan(f(-nan)));
    }
    EXPECT_TRUE(std::isnan(FastSin(inf)));
    EXPECT_TRUE(std::isnan(FastCos(-inf)));
    // beyond the reduction's reach libm answers
    for (double x : {1e6, -3e7, 1e22, 1.7e308})
    {
        EXPECT_EQ(FastSin(x), std::sin(x)) << x;
        EXPECT_EQ(FastCos(x), std::cos(x)) << x;
    }
}

// Mirrored arguments give mirrored results to the bit: a left turn is a right turn's image.
TEST(FastTrig, OddToTheBit)
{
    std::mt19937_64 g(3);
    for (int i = 0; i < 10000; ++i)
    {
        // Sizes go up to 2^30, so sine is mirrored both below 1e6 and above it, where libm takes
        // over.
        const double x = AnyExponent(g, -30, 30);
        EXPECT_EQ(FastAtan(-x), -FastAtan(x)) << x;
        EXPECT_EQ(FastSin(-x), -FastSin(x)) << x;
        // Outside this range asin gives NaN, which never compares equal, not even to another NaN.
        if (std::abs(x) <= 1)
        {
            EXPECT_EQ(FastAsin(-x), -FastAsin(x)) << x;
        }
    }
}
