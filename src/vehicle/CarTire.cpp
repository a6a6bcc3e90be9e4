/*
 * Computes tire forces with the Magic Formula from slip, load and camber. GetForce divides both
 * slips by the peak slips for the load, joins them into one length, evaluates each force formula
 * at that length and shares the results out by direction, then scales them down to a common limit.
 * It needs the peak tables, so BuildSlipTables has to run after the coefficients are set; without
 * tables the force is zero. The tire itself is not changed by GetForce, which reports its steps
 * through the caller's TireState.
 */
#include "CarTire.h"
#include "FastTrig.h"
#include <algorithm>
#include <cmath>

namespace
{
double MF(double B, double C, double D, double E, double S)
{
    double bs = B * S;
    return D * FastSin(C * FastAtan(bs - E * (bs - FastAtan(bs))));
}

// Peak slips are used as divisors, so zero, infinity and NaN are refused.
bool UsablePeak(double p)
{
    return std::isfinite(p) && p != 0.0;
}
} // namespace

double CarTire::LongitudinalForce(double slipRatio, double fz, double mu, double& peak) const
{
    double C = b[0];
    double D0 = (b[1] * fz + b[2]) * fz;
    // The slope at the origin divided by C * D0, with one factor fz cancelled from both parts.
    double B = (b[3] * fz + b[4]) * std::exp(-b[5] * fz) / (b[0] * (b[1] * fz + b[2]));
    double E = b[6] * fz * fz + b[7] * fz + b[8];
    // The slip comes in as a fraction and the coefficients expect percent, hence the 100.
    double S = 100.0 * slipRatio + b[9] * fz + b[10];
    peak = mu * D0;
    return mu * MF(B, C, D0, E, S);
}

double CarTire::LateralForce(double alpha, double fz, double gamma, double mu, double& peak) const
{
    double C = a[0];
    double D0 = (a[1] * fz + a[2]) * fz;
    // sin(2 atan(fz / a4)), without the two calls
    double stiffness = 2.0 * fz * a[4] / (a[4] * a[4] + fz * fz);
    // the camber, the last input known, comes in last
    double B = a[3] * stiffness / (a[0] * D0) * (1.0 - a[5] * std::abs(gamma));
    double E = a[6] * fz + a[7];
    double S = alpha + a[8] * gamma + a[9] * fz + a[10];
    // The shift is added after the friction factor, so it stays the same on a slippery surface,
    // and the reported peak contains it.
    double Sv = ((a[11] * fz + a[12]) * gamma + a[13]) * fz + a[14];
    peak = mu * D0 + Sv;
    return mu * MF(B, C, D0, E, S) + Sv;
}

double CarTire::AligningTorque(double alpha, double fz, double gamma, double mu, double& peak) const
{
    double C = c[0];
    // Friction is already part of D here, so the formula's result is not multiplied by it again.
    double D = (c[1] * fz + c[2]) * fz * mu;
    double B =
        (c[3] * fz * fz + c[4] * fz) * (1.0 - c[6] * std::abs(gamma)) * std::exp(-c[5] * fz) / (c[0] * D);
    double E = (c[7] * fz * fz + c[8] * fz + c[9]) * (1.0 - c[10] * std::abs(gamma));
    double S = alpha + c[11] * gamma + c[12] * fz + c[13];
    double Sv = (c[14] * fz * fz + c[15] * fz) * gamma + c[16] * fz + c[17];
    peak = D + Sv;
    return MF(B, C, D, E, S) + Sv;
}

void CarTire::LookupPeakSlip(double normalForce, double& ratio, double& angle) const
{
    // Both stay zero when a table is empty, which GetForce answers with a zero force.
    ratio = angle = 0;
    const size_t n = std::min(peakSlipRatio.size(), peakSlipAngle.size());
    if (n == 0) return;
    double fz = normalForce * 0.001;
    if (fz < 0.5)
    {
        ratio = peakSlipRatio[0];
        angle = peakSlipAngle[0];
    }
    else if (fz >= n * 0.5)
    {
        ratio = peakSlipRatio[n - 1];
        angle = peakSlipAngle[n - 1];
    }
    else
    {
        // Entry k belongs to a load of (k + 1) * 0.5 kN. At 1.3 kN k is 1 and t is 0.6, so the
        // result is 0.4 of the 1.0 kN entry plus 0.6 of the 1.5 kN entry.
        size_t k = size_t(std::max(int(2.0 * fz) - 1, 0));
        // Keeps k + 1 inside the table. There are at least two entries here, as a single one is
        // handled by the branches above.
        k = std::min(k, n - 2);
        double t = 2.0 * (fz - (k + 1) * 0.5);
        ratio = (1 - t) * peakSlipRatio[k] + t * peakSlipRatio[k + 1];
        angle = (1 - t) * peakSlipAngle[k] + t * peakSlipAngle[k + 1];
    }
}

Vec3 CarTire::GetForce(double normalForce, double mu, const Vec3& patchVelocity, double patchSpeed,
                       double camberRad, TireState* state, bool aligning) const
{
    double sp, ap;
    LookupPeakSlip(normalForce, sp, ap);
    // Newtons to kN, capped at 30 for the formulas. The early returns here and below leave the
    // caller's state untouched.
    double fz = std::min(normalForce * 0.001, 30.0);
    if (fz < 0.000001) return Vec3();

    double vx = patchVelocity.x, vy = patchVelocity.y;
    // The floor keeps the divisions below finite for a wheel that stands still.
    double d = std::max(std::abs(vx), 0.01);
    // A locked wheel gives -1; a patch speed of 22 at a forward speed of 20 gives 0.1.
    double sigma = (patchSpeed - vx) / d;
    double alpha = -FastAtan(vy / d) * (180.0 / M_PI); // atan2(vy, d), d > 0
    // a zero or broken peak slip would divide by zero below
    if (std::isnan(alpha) || !UsablePeak(sp) || !UsablePeak(ap)) return Vec3();

    // the reciprocals and shares are made while the slip angle and the formula wait on
    // their atan, not after
    const double perAp = 1 / ap;
    double sn = sigma / sp, an = alpha * perAp;
    // Length of the two slips measured in peaks. With 0.6 and 0.8 it is 1, so both formulas are
    // evaluated right at their peak slip and give 0.6 and 0.8 of their result. The floor avoids
    // dividing by zero without slip.
    double rho = std::sqrt(sn * sn + an * an), rhoC = std::max(rho, 0.0001);
    double gamma = camberRad * 180.0 / M_PI;
    const double perRho = 1 / rhoC, fxShare = sn * perRho, fyShare = an * perRho;

    double px, py, pz;
    double fx = LongitudinalForce(rhoC * sp, fz, mu, px) * fxShare;
    double fy = LateralForce(rhoC * ap, fz, gamma, mu, py) * fyShare;
    // Uses the real slip angle, not the combined slip of the two forces.
    double mz = aligning ? AligningTorque(alpha, fz, gamma, mu, pz) : 0.0;
    if (state)
    {
        state->fxRaw = fx;
        state->fyRaw = fy;
    }

    // friction circle
    float ffx = float(fx), ffy = float(fy), fpx = float(px), fpy = float(py);
    // The limit is on the sum of both forces, with a maximum blended from the two peaks by their
    // shares. Forces of 3000 and 1000 with peaks of 3500 and 3000 give w = 0.75 and M = 3375, so
    // they shrink to about 2531 and 844. Below a sum of 1 the weight is fixed, which avoids a
    // division by zero.
    float T = std::abs(ffx) + std::abs(ffy);
    float w = T > 1.f ? std::abs(ffx) / T : 1.f;
    float M = std::abs(fpy) * (1.f - w) + std::abs(fpx) * w;
    if (T > M)
    {
        float k = M / T;
        ffx *= k;
        ffy *= k;
        fpx *= k;
        fpy *= k;
    }
    fx = ffx;
    fy = ffy;
    px = fpx;
    py = fpy;

    if (state)
    {
        state->slip = sigma;
        state->slipAngle = alpha;
        state->slipNorm = sn;
        state->slipAngleNorm = an;
        state->fxShare = fxShare;
        state->combinedSlip = rho * sp;
        state->fyShare = fyShare;
        state->combinedSlipAngle = rho * ap;
        state->friction = mu;
        state->fx = fx;
        state->fxMax = px;
        state->fy = fy;
        state->fyMax = py;
        state->load = fz;
    }
    return Vec3(fx, fy, mz);
}

void CarTire::FindPeakSlip(double fz, int steps, double& ratio, double& angle) const
{
    // Only a positive force counts as a peak. If none is found the output keeps the caller's
    // value, which is zero from BuildSlipTables and makes HasValidPeaks fail.
    double best = 0, peak;
    bool found = false;
    double found1 = 0;
    for (double s = -2.0; s < 2.0; s += 4.0 / steps)
    {
        double v = LongitudinalForce(s, fz, 1.0, peak);
        if (v > best)
        {
            best = v;
            found1 = s;
            found = true;
        }
    }
    if (found) ratio = found1;

    best = 0;
    found = false;
    for (double al = -20.0; al < 20.0; al += 40.0 / steps)
    {
        double v = LateralForce(al, fz, 0.0, 1.0, peak);
        if (v > best)
        {
            best = v;
            found1 = al;
            found = true;
        }
    }
    if (found) angle = found1;
}

void CarTire::BuildSlipTables(int n)
{
    peakSlipRatio.assign(size_t(std::max(n, 0)), 0.0);
    peakSlipAngle.assign(size_t(std::max(n, 0)), 0.0);
    // With 400 steps the search moves by 0.01 in slip ratio and 0.1 degrees in slip angle.
    for (int i = 0; i < n; ++i) FindPeakSlip((i + 1) * 0.5, 400, peakSlipRatio[i], peakSlipAngle[i]);
}

bool CarTire::HasValidPeaks() const
{
    if (peakSlipRatio.empty() || peakSlipAngle.empty()) return false;
    for (double v : peakSlipRatio)
        if (!UsablePeak(v)) return false;
    for (double v : peakSlipAngle)
        if (!UsablePeak(v)) return false;
    return true;
}

const CarTire& DefaultTire()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const CarTire tire = []
    {
        CarTire t;
        t.name = "None";
        t.a = {1.61, 0, 2775.0, 2220.0, 19.6, 0.013, -0.14, 0.14, 0.019, -0.019, -0.18, 0, 0, 0, 0};
        t.b = {1.73, -0.49, 3439.0, 279.0, 470.0, 0, 0.0008, 0.005, -0.024, 0, 0};
        t.c = {2.1,  -3.9,  -3.9,  -1.26,   -8.2,  0.025, 0,      0.044, -0.58,
               0.18, 0.043, 0.048, -0.0035, -0.18, 0.14,  -1.029, 0.27,  -1.1};
        // Comes after the coefficients, which the peak search evaluates. Twenty entries cover 0.5
        // to 10 kN; heavier loads use the last one.
        t.BuildSlipTables(20);
        return t;
    }();
    return tire;
}
