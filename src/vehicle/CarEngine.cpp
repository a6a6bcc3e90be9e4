/*
 * Computes the crankshaft's combustion and friction torque from a curve over rpm. SetTorqueCurve
 * also derives the friction factor and the idle throttle from that curve, so startRpm and friction
 * must be set before it. ComputeForces only stores its two torques; ApplyForces then puts them on
 * the crank, less the clutch load.
 */
#include "CarEngine.h"
#include "DebugText.h"

CarEngine::CarEngine()
{
    crank.SetInertia(Mat3::Diagonal(0.25, 0.25, 0.25));
}

void CarEngine::SetTorqueCurve(double limit, const std::vector<std::pair<double, double>>& points)
{
    torqueCurve.Clear();
    rpmLimit = limit;
    if (points.empty()) return;
    if (points.front().first > 0) torqueCurve.AddPoint(0, 0); // points come in rising rpm
    for (const auto& p : points) torqueCurve.AddPoint(p.first, p.second);
    // Torque fades to zero over the 10000 rpm past the last point.
    torqueCurve.AddPoint(points.back().first + 10000, 0);

    double wL = limit * M_PI / 30.0;
    // Limit 6000 (628.3 rad/s) with 300 N m there gives 0.00076.
    frictionFactor = wL > 0 ? torqueCurve.Interpolate(limit) / (wL * wL) : 0;

    idle = 0;
    double wStart = startRpm * M_PI / 30.0;
    while (idle < 1)
    {
        double combustion = startRpm < 1 ? 0 : torqueCurve.Interpolate(startRpm) * idle;
        // Idle is the first 0.01 step at which combustion at startRpm beats friction; without a
        // usable startRpm it climbs to about 1.
        if (startRpm >= 1 && combustion > friction * frictionFactor * wStart * (1 - idle)) break;
        idle += 0.01;
    }
}

void CarEngine::ComputeForces()
{
    double w = AngularVelocity(), rpm = w * 30.0 / M_PI;
    stalled = rpm < stallRpm;
    throttle = std::max(throttle, idle);
    // Two thresholds stop the limiter from flickering: with limit 7800 it cuts at 8300 and
    // releases below 7900.
    revLimited = revLimited ? rpm >= rpmLimit + 100 : rpm >= rpmLimit + 500;
    combustionTorque = rpm < 1 ? 0 : torqueCurve.Interpolate(rpm) * throttle;
    double k = 1;
    if (revLimited || stalled)
    {
        combustionTorque = 0;
        k = 0;
    }
    frictionTorque = friction * frictionFactor * (-w) * (1 - throttle * k);
    if (stalled) frictionTorque *= 100;
}

void CarEngine::PrintDebugText(std::ostream& o) const
{
    o << "---Engine---\n";
    DebugLine(o, "Cmbst ", combustionTorque, 0, 5);
    DebugLine(o, "Frict ", frictionTorque, 0, 5);
    DebugLine(o, "Total ", combustionTorque + frictionTorque, 0, 5);
    DebugLine(o, "RPM   ", Rpm(), 0, 4);
}

void CarClutch::PrintDebugText(std::ostream& o) const
{
    o << "---Clutch---\n";
    DebugLine(o, "Position ", position, 1, 3);
    o << "Locked  " << (locked ? 1 : 0) << "\n";
    DebugLine(o, "Torque", lastTorque, 0, 6);
    DebugLine(o, "Engine", engineSpeed, 0, 5);
    DebugLine(o, "Drive ", driveSpeed, 0, 5);
}
