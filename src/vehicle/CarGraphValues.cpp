// The first car's samples for the HUD's debug graphs, pushed each tick on the
// simulation thread under the graph set's lock. Only rings and pending titles
// change here; the main thread draws them.
#include "Car.h"
#include "CarTireGraphs.h"
#include "GameSim.h"
#include "common/GraphFeed.h"
#include "common/settings/Settings.h"
#include "common/gui/TextFormat.h"
#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
float Clamp01(double v)
{
    return float(std::clamp(v, 0.0, 1.0));
}
// std::pow gives NaN for a negative base with a fractional exponent, so the sign is handled apart.
// Exponents below 1 lift small values: 0.01 to the power 0.5 is 0.1.
double SignPow(double x, double p)
{
    return (x < 0 ? -1.0 : 1.0) * std::pow(std::fabs(x), p);
}
// One counter for the whole process, not one per car; it thins out the engine curves of type 12.
std::atomic<int> engineCalls{0};

// The last hit's speed along its normal, m/s: the physics keeps it as the hit force, 0.02 of
// it (0.3 of that again on a moving body), and clears that on a step without a hit. The
// hit's particle speed is no measure: it never falls below 3 once a hit happened.
float HitNormalSpeed(const CARDYNAMICS& d)
{
    return d.hitForce / 0.02f;
}

// Draws torque over road speed, 0 to 250 km/h in 512 samples, for six gears in graphs 0 to 5, and
// the rev range above the downshift point in graphs 7 to 11. The caller must make sure that f
// holds 12 graphs.
void TorqueCurves(const CARDYNAMICS& d, GraphFeed& f)
{
    const double r = d.wheels.empty() ? 0.3 : d.wheels[0].radius, fd = d.diffs[2].finalDrive;
    const double low = d.engine.startRpm, lim = d.engine.rpmLimit, cur = d.engine.Rpm();
    const int gears = d.transmission.forwardGears, gCur = d.transmission.gear;
    const bool locked = d.clutch.locked;
    std::string ratioT = "  ratio\n", lowT = "rpmLow\n", velT = "velMax\n";
    for (int n = 0; n < 6; ++n)
    {
        // The tiny ratio for gears the car lacks keeps rpm so low that their curve normally stays
        // at zero.
        const double ratio = n < gears ? d.transmission.GearRatio(n + 1) : 0.01;
        // First gear has no lower gear to shift to, so its lower bound is startRpm.
        const double down = n == 0 ? low : d.CalcDownshiftRpm(n + 1, 0.0);
        const bool marker = n + 1 == gCur && locked;
        double prevRpm = 0;
        for (int i = 0; i < 512; ++i)
        {
            const double v = i / 511.0 * 250.0;
            // Road speed to crank speed: 100 km/h with radius 0.3, ratio 2 and final drive 4 gives
            // about 7074 rpm.
            const double rpm = v / 3.6 / (2 * M_PI * r) * ratio * fd * 60;
            double T = d.engine.TorqueAt(1.0, rpm) * ratio;
            if (rpm > lim || rpm < low) T = 0;
            double sample = T / 2400.0;
            // A full-height spike marks the engine's current rpm on the engaged gear's curve. As
            // rpm rises with i, the half-open test hits one sample at most.
            if (marker && prevRpm < cur && cur <= rpm) sample = 1.0;
            f.AddVal(n, float(sample));
            if (n > 0) f.AddVal(6 + n, rpm >= down ? Clamp01((rpm - low) / (lim - low)) : 0.f);
            prevRpm = rpm;
        }
        f.SetUpdate(n);
        if (n > 0) f.SetUpdate(6 + n);
        if (n < gears)
        {
            // The rpm formula above solved for speed at the limiter: 7000 rpm, ratio 1, final
            // drive 4 and radius 0.3 give about 198 km/h.
            const double vmax = lim * 3.6 / (ratio * fd * 60) * 2 * M_PI * r;
            ratioT += std::to_string(n + 1) + ": " + vl::FloatToStr(float(ratio), 3, 5, ' ') + "\n";
            lowT += vl::FloatToStr(float(down), 0, 4, ' ') + "\n";
            velT += vl::FloatToStr(float(vmax), 0, 3, ' ') + "\n";
        }
    }
    ratioT += "  final\n    " + vl::FloatToStr(float(fd), 3, 5, ' ');
    f.SetTitle(0, ratioT), f.SetTitle(1, lowT), f.SetTitle(2, velT);
}
} // namespace

// The type picks what is sampled. Cases that push values here first check the graph count, so a
// set that is too small gets nothing instead of being indexed past its end.
void CAR::UpdateGraphValues(GraphFeed& f, int type)
{
    const CARDYNAMICS& d = dynamics;
    const int W = d.wheelCount, n = f.Count();
    switch (type)
    {
    case 1:
        if (n >= 3)
        {
            const Vec3 F = d.bodyLinear.previousForce;
            // The conjugate turns the world force into body axes, so the graphs don't depend on
            // the car's heading.
            const Vec3 l = RotateVector(d.GetOrientation().Conjugate(), F);
            const double m = d.GetMass();
            // Force over mass and 9.81 is in g: 1 g in the horizontal plane shows as 0.71, and 1 g
            // along body z as 0.21 in graph 2.
            f.AddVal(0, Clamp01(0.5 + 0.63 * std::sqrt(l.x * l.x + l.y * l.y) / m / 9.81 / 3));
            f.AddVal(2, Clamp01(0.63 * l.z / m / 9.81 / 3));
        }
        break;
    case 2:
        if (n >= 3)
        {
            const Vec3& b = d.camBounce.position;
            f.AddVal(0, Clamp01(3 * b.x + 0.5)), f.AddVal(1, Clamp01(3 * b.y + 0.5)), f.AddVal(2, Clamp01(3 * b.z + 0.5));
        }
        break;
    case 3:
        if (n >= 6)
        {
            f.AddVal(0, std::min(2.f * HitNormalSpeed(d), 1.f));
            f.AddVal(1, std::min(d.hitForce, 1.f));
            // the levels the sound pass gave the crash, scrape and screech voices
            f.AddVal(2, std::min(d.crashStrength, 1.f));
            f.AddVal(3, std::min(soundLevels.scrape, 1.f));
            f.AddVal(4, std::min(soundLevels.screech, 1.f));
            f.AddVal(5, d.DamageFactor());
        }
        break;
    case 6:
        if (W > 0 && n >= 2 * W && int(d.suspension.size()) >= W)
            for (int w = 0; w < W; ++w)
            {
                const CarSuspension& s = d.suspension[size_t(w)];
                // Zero travel would divide by zero, so such a wheel shows 0.
                f.AddVal(w, float(s.travel > 0 ? s.displacement / s.travel : 0));
                // The root makes slow damper movement visible: velocity 0.04 becomes 0.2 and plots
                // at 0.54. Spaceships are plotted linearly.
                const double v = d.vehicleType == VT_Spaceship ? s.velocity : SignPow(s.velocity, 0.5);
                f.AddVal(W + w, float(0.5 + 0.2 * v));
            }
        break;
    case 7:
        if (W > 0 && n >= 2 * W)
        {
            const CarView v = d.GetView();
            for (int w = 0; w < W && w < CarView::kMaxWheels; ++w)
            {
                // The fifth root spreads out tiny slips around the 0.5 midline: slip 0.01 plots at
                // about 0.55, slip 1 at 0.62.
                f.AddVal(w, float(0.5 + 0.12 * SignPow(v.slip[size_t(w)], 0.2)));
                f.AddVal(W + w, float(0.5 + 0.1 * v.slipAngle[size_t(w)]));
            }
        }
        break;
    case 10:
        if (n >= 6)
            for (int k = 0; k < 6; ++k)
            {
                // Each differential appears twice: k 0 to 2 shows its speed difference, k 3 to 5
                // its torque difference, where 250 plots at 0.6.
                const CarDifferential& df = d.diffs[k % 3];
                f.AddVal(k, k < 3 ? float(0.5 + 0.07 * SignPow(df.side1Speed - df.side2Speed, 0.4))
                                  : float(0.5 + 0.0004 * (df.side1Torque - df.side2Torque)));
            }
        break;
    case 8:
    case 9: TireEditGraphs(*this, f, type, pGame ? pGame->tireEdit : nullptr); break;
    case 11:
        if (n >= 12) TorqueCurves(d, f);
        break;
    case 12:
        // The count rises only when the graphs exist, as the size test comes first; every tenth
        // such call then redraws both curves.
        if (n >= 2 && ++engineCalls >= 10)
        {
            engineCalls = 0;
            const double lo = d.engine.startRpm, lim = d.engine.rpmLimit;
            for (int i = 0; i < 512; ++i)
            {
                const double rpm = lo + i / 512.0 * (lim - lo);
                // Torque times angular speed gives watts, then kilowatts, then horsepower: 400 N m
                // at 6000 rpm is about 337 hp and plots at 0.56.
                const double T = d.engine.TorqueAt(1.0, rpm), P = T * 2 * M_PI * rpm / 60 * 0.001 * 1.341;
                f.AddVal(0, float(T / 600)), f.AddVal(1, float(P / 600));
            }
            f.SetUpdate(0), f.SetUpdate(1);
        }
        break;
    case 13:
        if (n >= 4)
        {
            f.AddVal(0, float(d.engine.Rpm() / 7500));
            // The offset lifts an open clutch to 0.15, and a closed one reaches 0.45.
            f.AddVal(1, float(d.clutch.position * 0.3 + 0.15));
            f.AddVal(2, d.clutch.locked ? 0.15f : 0.f);
            f.AddVal(3, float(d.transmission.gear) / 6.f);
        }
        break;
    default: break;
    }
}
