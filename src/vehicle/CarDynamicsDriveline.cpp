/*
 * Carries engine torque through clutch, gearbox and differentials to the wheels, picks gears and
 * runs the ABS and traction control. In UpdateDriveline wheel speeds travel up the differential
 * tree to give the clutch torque, which then travels down the same tree to the wheels.
 * UpdateTransmission reads the speeds last stored in that tree, so it relies on an earlier
 * DriveshaftSpeed call. The drive code picks the tree separately in several functions, and a new
 * layout has to be added to each of them.
 */
#include "CarDynamics.h"
#include <algorithm>
#include <cmath>

namespace
{
// Driven wheel range and top differential per drive code.
void DriveLayout(int drive, int& first, int& last, int& top)
{
    switch (drive)
    {
    case 3:
        first = 0;
        last = 1;
        top = 0;
        break;
    case 12:
        first = 2;
        last = 3;
        top = 1;
        break;
    case 25:
        first = 0;
        last = 5;
        top = 5;
        break;
    case 35:
        first = 0;
        last = 7;
        top = 6;
        break;
    default:
        first = 0;
        last = 3;
        top = 2;
        break;
    }
}
} // namespace

// Only starts a shift; UpdateTransmission engages gearTo later. A request during a running shift,
// or for a gear the box lacks, is dropped.
void CARDYNAMICS::ShiftGear(int g)
{
    if (g != transmission.gear && shifted && g >= -transmission.reverseGears &&
        g <= transmission.forwardGears)
    {
        remainingShiftTime = shiftDelay;
        gearTo = g;
        shifted = false;
    }
}

// Fills the side speeds from the wheels upwards. The order counts: a centre differential reads
// OutSpeed of the two below it, so those must be set first.
double CARDYNAMICS::DriveshaftSpeed()
{
    // wheels a car doesn't have count as standing
    auto spin = [&](int i) { return i < wheelCount ? wheels[size_t(i)].Spin() : 0.0; };
    auto axle = [&](int d, int w)
    {
        diffs[d].side1Speed = spin(w);
        diffs[d].side2Speed = spin(w + 1);
    };
    auto over = [&](int d, int a, int b)
    {
        diffs[d].side1Speed = diffs[a].OutSpeed();
        diffs[d].side2Speed = diffs[b].OutSpeed();
    };
    switch (drive)
    {
    case 3:
        axle(0, 0);
        return diffs[0].OutSpeed();
    case 12:
        axle(1, 2);
        return diffs[1].OutSpeed();
    case 25:
        axle(0, 0);
        axle(1, 2);
        axle(3, 4);
        over(2, 0, 1);
        over(5, 2, 3);
        return diffs[5].OutSpeed();
    case 35:
        axle(0, 0);
        axle(1, 2);
        axle(3, 4);
        axle(4, 6);
        over(2, 0, 1);
        over(5, 3, 4);
        over(6, 2, 5);
        return diffs[6].OutSpeed();
    default:
        axle(0, 0);
        axle(1, 2);
        over(2, 0, 1);
        return diffs[2].OutSpeed();
    }
}

// Mirrors DriveshaftSpeed from the top down: each differential must be computed before its side
// torques feed the next. A share for a wheel beyond the vector is dropped, not passed on.
void CARDYNAMICS::DistributeTorque(double t, std::vector<double>& torques)
{
    auto put = [&](int w, double v)
    {
        if (w < int(torques.size())) torques[size_t(w)] = v;
    };
    auto axle = [&](int d, int w, double in)
    {
        diffs[d].ComputeWheelTorques(in);
        put(w, diffs[d].side1Torque);
        put(w + 1, diffs[d].side2Torque);
    };
    switch (drive)
    {
    case 3:
        axle(0, 0, t);
        break;
    case 12:
        axle(1, 2, t);
        break;
    case 25:
        diffs[5].ComputeWheelTorques(t);
        diffs[2].ComputeWheelTorques(t); // the centre takes the full torque in this tree
        axle(0, 0, diffs[2].side1Torque);
        axle(1, 2, diffs[2].side2Torque);
        axle(3, 4, diffs[5].side2Torque);
        break;
    case 35:
        diffs[6].ComputeWheelTorques(t);
        diffs[2].ComputeWheelTorques(diffs[6].side1Torque);
        diffs[5].ComputeWheelTorques(diffs[6].side2Torque);
        axle(0, 0, diffs[2].side1Torque);
        axle(1, 2, diffs[2].side2Torque);
        axle(3, 4, diffs[5].side1Torque);
        axle(4, 6, diffs[5].side2Torque);
        break;
    default:
        diffs[2].ComputeWheelTorques(t);
        axle(0, 0, diffs[2].side1Torque);
        axle(1, 2, diffs[2].side2Torque);
        break;
    }
}

// Mean rim speed of the driven axles. Spins of 40 and 60 rad/s with radius 0.3 give 50 * 0.3 = 15
// m/s; a missing axle counts as 0, and a single wheel stands for its pair.
double CARDYNAMICS::GetDrivenWheelSpeed() const
{
    auto sr = [&](int k)
    {
        int a = 2 * k, b = 2 * k + 1;
        if (a >= wheelCount) return 0.0;
        if (b >= wheelCount) b = a;
        return (wheels[size_t(a)].Spin() + wheels[size_t(b)].Spin()) * 0.5 * wheels[size_t(a)].radius;
    };
    switch (drive)
    {
    case 3:
        return sr(0);
    case 12:
        // A two-wheeler has both wheels in pair 0, so pair 1 would read 0.
        return wheelCount == 2 ? sr(0) : sr(1);
    case 25:
        return (sr(2) + sr(1) + sr(0)) * 0.33333333;
    case 35:
        return ((sr(1) + sr(0)) * 0.5 + (sr(3) + sr(2)) * 0.5) * 0.5;
    default:
        return (sr(1) + sr(0)) * 0.5;
    }
}

// Clutch torque is taken from the engine speed before this step, and the engine is integrated last
// so that both sides see the same torque. In neutral the engine feels no clutch load. The torques
// are cleared first because DistributeTorque writes only driven wheels.
void CARDYNAMICS::UpdateDriveline(double dt, std::vector<double>& torques)
{
    double wd = DriveshaftSpeed();
    double wc = transmission.GetClutchSpeed(wd);
    double tc = clutch.GetTorque(engine.AngularVelocity(), wc) + 0.1;
    engine.ComputeForces();
    engine.clutchTorque = transmission.gear == 0 ? 0 : tc;
    engine.ApplyForces();
    std::fill(torques.begin(), torques.end(), 0.0);
    DistributeTorque(tc * transmission.GearRatio(transmission.gear), torques);
    engine.Integrate(dt);
}

void CARDYNAMICS::ApplyEngineTorqueToBody()
{
    Vec3 t(-0.1 * (engine.combustionTorque + engine.frictionTorque), 0, 0);
    ApplyTorque(RotateVector(GetOrientation(), t));
}

// The rpm in gear g at which the next lower gear would reach the limit, times a margin. With limit
// 7000 and ratios 2.0 below and 1.5 now that is 5250, so 4725 at light throttle, 3675 at higher
// throttle and 2100 in deep fluid. Below gear 2 the result is 0.
double CARDYNAMICS::CalcDownshiftRpm(int g, double fluid) const
{
    if (g < 2) return 0;
    double f = engine.throttle <= 0.5 ? 0.9 : fluid <= 0.5 ? 0.7 : 0.4;
    return engine.rpmLimit / transmission.GearRatio(g - 1) * transmission.GearRatio(g) * f;
}

int CARDYNAMICS::AutoShiftGear()
{
    const int gear = transmission.gear;
    double slip = 0, fluid = 0;
    for (int i = 0; i < wheelCount; ++i)
    {
        slip += std::abs(wheels[size_t(i)].tireState.slip);
        fluid += wheelFluidDepth[size_t(i)];
    }
    slip *= 1.0 / wheelCount;
    fluid *= 1.0 / wheelCount;
    // The gear is held while the wheels slip, a shift runs or the clutch is not fully closed. The
    // exact test works because the automatic clutch is clamped to exactly 1.
    if (slip > 1.0 || !shifted || clutch.position != 1.0) return gear;
    if (clutchRpm > engine.rpmLimit && gear > 0) return gear + 1;
    if (gear > 1 && clutchRpm < CalcDownshiftRpm(gear, fluid)) return gear - 1;
    return gear;
}

void CARDYNAMICS::UpdateTransmission(double dt)
{
    int first, last, top;
    DriveLayout(drive, first, last, top);
    // Driveshaft speed in rad/s to engine rpm: 50 at a ratio of 8 is 400 rad/s, about 3820 rpm.
    clutchRpm = diffs[top].OutSpeed() * transmission.GearRatio(transmission.gear) * 30.0 / M_PI;

    if (vehicleType != VT_Car)
    {
        if (transmission.gear != 1 && shifted && transmission.forwardGears >= 1) ShiftGear(1);
    }
    else if (autoShift)
    {
        int target;
        if (damage >= 100)
            target = 1;
        else
        {
            target = AutoShiftGear();
            double v = GetDrivenWheelSpeed();
            double brake = brakes.empty() ? 0 : brakes[0].brakeFactor;
            if (target < 1 && v > 3)
                target = 1;
            else if (target >= 0 && v < -3)
                target = -1;
            else if (autoRear && shifted && remainingShiftTime <= 0 && engine.throttle * 0.8 - brake < -0.5 &&
                     GetSpeedAbs() < 2)
            {
                // Braking almost at a standstill swaps first and reverse. Without throttle this
                // takes a brake above 0.5; other gears are left alone.
                if (target == 1)
                    target = -1;
                else if (target == -1)
                    target = 1;
            }
        }
        if (target != transmission.gear) ShiftGear(target);
    }

    remainingShiftTime = std::max(remainingShiftTime - dt, 0.0);
    // The new gear goes in halfway: with a delay of 0.2 s, once 0.1 s remains.
    if (remainingShiftTime <= shiftDelay * 0.5 && !shifted)
    {
        shifted = true;
        if (gearTo >= -transmission.reverseGears && gearTo <= transmission.forwardGears)
            transmission.gear = gearTo;
    }
    if (!autoClutch) return;

    if (engine.stalled) engine.SetAngularVelocity(engine.startRpm * M_PI / 30.0);

    const double rpm = engine.Rpm();
    if (remainingShiftTime > 0)
    {
        // While the engine turns slower than the wheels demand, it gets full throttle and the
        // timer gets its dt back, so the shift waits for the revs to match.
        if (clutchRpm > rpm && rpm < engine.rpmLimit)
        {
            engine.throttle = 1;
            remainingShiftTime += dt;
        }
        else
            engine.throttle *= 0.5;
    }

    // With all driven wheels locked the clutch opens, or they would drag the engine down.
    bool allLocked = true;
    for (int i = first; i <= last; ++i)
        if (i < wheelCount && !brakes[size_t(i)].locked) allLocked = false;
    double c;
    if (allLocked)
        c = 0;
    else
    {
        // The clutch closes between lo and hi. With limit 7000 and stallRpm 350, lo is 700 and hi
        // 2700 in first or 1700 from second up, so 1700 rpm in first gives r = 0.5.
        double lo = engine.rpmLimit / 2000.0 * 100.0 + engine.stallRpm;
        double hi = engine.rpmLimit / 7000.0 * 1000.0 * (transmission.gear < 2 ? 2 : 1) + lo;
        if (clutch.locked) hi *= 0.5; // closes earlier once it holds
        double r = hi != lo ? std::clamp((rpm - lo) / (hi - lo), 0.0, 1.0) : 1.0;
        // Open for the first half of the shift, then closing evenly: 0.05 s left of a 0.1 s half
        // gives 0.5.
        double half = shiftDelay * 0.5, s;
        if (remainingShiftTime > half)
            s = 0;
        else if (remainingShiftTime > 0)
            s = 1 - remainingShiftTime / half;
        else
            s = 1;
        c = s * r;
    }
    // Opening is limited to 20 per second, or 0.2 for a dt of 0.01; closing is not.
    if (dt > 0 && (lastClutch - c) / dt > 20) c = lastClutch - 20 * dt;
    clutch.position = c;
    lastClutch = c;
}

// Releases the brake of a wheel that slips past the tire's peak. brakeFactor must be set anew
// before each call, since one still at 0 reads as no braking and clears the flag. The wheel's
// contact needs a surface with a tire.
void CARDYNAMICS::UpdateAbs(int i, double normalForce)
{
    CarBrake& b = brakes[size_t(i)];
    int& active = absActive[size_t(i)];
    if (b.brakeFactor <= 0.1)
        active = 0;
    else
    {
        double m = 0;
        for (const auto& w : wheels) m = std::max(m, w.Spin());
        if (m <= 6.0)
            active = 0;
        else
        {
            double sp, ap;
            wheelContacts[size_t(i)].surface->tire->LookupPeakSlip(normalForce, sp, ap);
            // Braking slip is negative, hence the sign. With a peak of 0.1 it switches on above
            // 0.1 and off below 0.05, and keeps its state in between.
            double e = -wheels[size_t(i)].tireState.slip - sp;
            if (e > 0)
                active = 1;
            else if (e < -sp * 0.5)
                active = 0;
        }
    }
    if (active) b.brakeFactor = 0;
}

void CARDYNAMICS::UpdateTcs(int i, double normalForce)
{
    int& active = tcsActive[size_t(i)];
    double e = 0;
    if (engine.throttle <= 0.1)
        active = 0;
    else
    {
        double d = 0;
        for (int a = 0; a < wheelCount; ++a)
            for (int b = 0; b < wheelCount; ++b)
                d = std::max(d, std::abs(wheels[size_t(a)].Spin() - wheels[size_t(b)].Spin()));
        if (d <= 1.0)
            active = 0;
        else
        {
            double sp, ap;
            wheelContacts[size_t(i)].surface->tire->LookupPeakSlip(normalForce, sp, ap);
            // In reverse, driving slip has the opposite sign.
            double s = transmission.gear < 0 ? -1 : 1;
            e = s * wheels[size_t(i)].tireState.slip - sp;
            if (e > 0)
                active = 1;
            else if (e < -sp * 0.5)
                active = 0;
        }
    }
    // With the clutch closed, slip 0.03 past the peak takes 0.3 off the throttle; an open clutch
    // cuts nothing. The throttle is shared, so calls for several active wheels add up.
    if (active)
        engine.throttle =
            std::clamp(engine.throttle - std::clamp(clutch.position, 0.0, 1.0) * e * 10, 0.0, 1.0);
}
