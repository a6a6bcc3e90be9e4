#pragma once
#include <cmath>

// atan, sin, cos and asin for the tire formula, the camber and the suspension arms,
// which call them several times per wheel and substep: within 3 units in the last
// place of the exact results (FastTrigTest bounds them over the whole range) at a
// fraction of libm's cost, inlined and without branches on the value.
// The coefficients are fits of the relative error in 50-digit arithmetic (mpmath):
// atan(t) / t = P(t^2) / Q(t^2) on [0, 1] of degrees 6 and 6, sin on [-pi/2, pi/2] of degree 17.
namespace fasttrig
{
// [far][j]: atan(a) - a over a z for a <= 1, and atan(1 / a) - 1 / a over 1 / a
// beyond, both as P(z) / Q(z), z = a^2; the second with a^10 / a^10, so that it is a
// fraction in z too and one division serves both
constexpr double kNum[2][7] = {{-0.3333333333333303, -0.7459667399527131, -0.5842363689529578,
                                -0.19021253218671116, -0.02357797486003404, -0.0007432158235088789, 0.0},
                               {-0.0007432158235088789, -0.02357797486003404, -0.19021253218671116,
                                -0.5842363689529578, -0.7459667399527131, -0.3333333333333303, 0.0}};
constexpr double kDen[2][7] = {{1.0, 2.8379002198574392, 3.0268778102231604, 1.503854664321873,
                                0.34905284642965556, 0.0329079060011869, 0.0008235719664412683},
                               {0.0008235719664412683, 0.0329079060011869, 0.34905284642965556,
                                1.503854664321873, 3.0268778102231604, 2.8379002198574392, 1.0}};
constexpr double kHalfPi = 1.5707963267948966;

// c0 + c1 z + .. + c6 z^6 in three independent parts (shorter chains than Horner's)
inline double Poly6(const double* c, double z, double z2, double z4)
{
    return (c[0] + c[1] * z) + z2 * (c[2] + c[3] * z) + z4 * ((c[4] + c[5] * z) + z2 * c[6]);
}

// pi in three parts of which the first two have 33 bits: n * part is exact for |2n| < 2^20
constexpr double kPi1 = 3.1415926534682512, kPi2 = 1.2154201012607932e-10, kPi3 = 4.044532497591901e-21;
constexpr double kInvPi = 0.3183098861837907;
constexpr double kReduceLimit = 1e6; // beyond it (and for inf, NaN) libm reduces

// sin(r) for |r| <= pi/2: r + r^3 S(r^2)
inline double SinKernel(double r)
{
    const double z = r * r, z2 = z * z, z4 = z2 * z2;
    const double s = ((-0.16666666666666666 + 0.008333333333333316 * z) +
                      z2 * (-0.00019841269841254974 + 2.7557319219163234e-06 * z)) +
                     z4 * ((-2.5052107616996182e-08 + 1.6058977312464087e-10 * z) +
                           z2 * (-7.643970296798572e-13 + 2.7314447669863995e-15 * z));
    return r + r * z * s;
}

// sin(x - n pi) (-1)^m, n = m + shift the nearest to x / pi (shift 0 or -0.5); m is
// rounded by the add and subtract of 1.5 * 2^52, shorter than through an integer
inline double SinReduced(double x, double shift)
{
    const double kRound = 6755399441055744.0;
    const double m = (x * kInvPi - shift + kRound) - kRound;
    const double n = m + shift;
    const double r = ((x - n * kPi1) - n * kPi2) - n * kPi3;
    const double s = SinKernel(r);
    return (long(m) & 1) ? -s : s;
}
} // namespace fasttrig

// atan(a) = a + a z P(z) / Q(z) up to 1, beyond it pi/2 - 1 / a - P'(z) / (a Q'(z)):
// the small part's rounding shrinks with it.
inline double FastAtan(double x)
{
    using namespace fasttrig;
    const double a = std::abs(x);
    if (a > 1e8) return std::copysign(kHalfPi - 1 / a, x); // and inf; the rest of the series is below 1e-24
    const int far = a > 1;
    const double z = a * a, z2 = z * z, z4 = z2 * z2;
    const double num = Poly6(kNum[far], z, z2, z4) * (far ? 1.0 : a * z);
    const double den = Poly6(kDen[far], z, z2, z4) * (far ? a : 1.0);
    const double f = num / den;
    return std::copysign(far ? (kHalfPi - 1 / a) - f : a + f, x);
}

inline double FastSin(double x)
{
    // n = 0: the reduction leaves x alone, and the result has x's sign (a zero's too)
    if (std::abs(x) < 1.5) return std::copysign(fasttrig::SinKernel(x), x);
    if (!(std::abs(x) < fasttrig::kReduceLimit)) return std::sin(x);
    return fasttrig::SinReduced(x, 0.0);
}

// cos(x) = sin(x + pi/2), the quarter period shift made exactly in the reduction
inline double FastCos(double x)
{
    if (std::abs(x) < 0.5) // 1 - 2 sin^2(x / 2): 1 at 0, and no shift that rounds
    {
        const double s = fasttrig::SinKernel(0.5 * x);
        return 1 - 2 * (s * s);
    }
    if (!(std::abs(x) < fasttrig::kReduceLimit)) return std::cos(x);
    return fasttrig::SinReduced(x, -0.5);
}

// asin(x) = atan(x / sqrt(1 - x^2)), |x| <= 1 (NaN beyond)
inline double FastAsin(double x)
{
    return FastAtan(x / std::sqrt((1 - x) * (1 + x)));
}
