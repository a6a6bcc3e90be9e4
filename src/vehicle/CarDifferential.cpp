/*
 * Splits a shaft torque between two sides with a speed-dependent lock, and prints the state of
 * differentials and brakes.
 */
#include "CarDifferential.h"
#include "DebugText.h"
#include <algorithm>
#include <cmath>

double CarDifferential::ComputeWheelTorques(double t)
{
    double k = antiSlip;
    if (antiSlipTorque > 0) k = antiSlipTorque * t;
    // Deceleration still locks: antiSlipTorque 2, t = -100 and a decel factor of 0.5 give k = 100.
    if (k < 0) k *= -antiSlipTorqueDecelFactor;
    k = std::max(k, 0.0);
    double drag = std::clamp(k * (side1Speed - side2Speed), -antiSlip, antiSlip);
    // The lock moves torque between the sides; their sum stays t * finalDrive.
    side1Torque = t * finalDrive * (1 - torqueSplit) - drag;
    side2Torque = t * finalDrive * torqueSplit + drag;
    return side1Torque;
}

void CarDifferential::PrintDebugText(std::ostream& o) const
{
    DebugLine(o, "1 RPM", side1Speed * 30 / M_PI, 0, 5);
    DebugLine(o, "2 RPM", side2Speed * 30 / M_PI, 0, 5);
    DebugLine(o, "1 Trq", side1Torque, 0, 6);
    DebugLine(o, "2 Trq", side2Torque, 0, 6);
}

void CarBrake::PrintDebugText(std::ostream& o) const
{
    DebugLine(o, "Torque ", lastTorque, 0, 5);
    o << "Locked  " << (locked ? 1 : 0) << "\n";
}
