/*
 * Turns a suspension's compression into spring and damper force, and prints suspension and wheel
 * state.
 */
#include "CarWheel.h"
#include "DebugText.h"
#include <algorithm>
#include <cmath>

double CarSuspension::Update(double dt, double d)
{
    // With travel 0.19 and d 0.25, overtravel is 0.06 and the spring sees 0.19.
    overtravel = std::max(d - travel, 0.0);
    double disp = std::clamp(d, 0.0, travel);
    // Must run before displacement is overwritten, since it needs the previous value.
    velocity = dt > 0 ? std::clamp((disp - displacement) / dt, -5.0, 5.0) : 0.0;
    displacement = disp;
    double damping = velocity >= 0 ? bounce : rebound;
    force = -displacement * springConstant * springFactors.Interpolate(displacement) -
            velocity * damping * damperFactors.Interpolate(std::abs(velocity));
    return -force;
}

void CarSuspension::PrintDebugText(std::ostream& o) const
{
    DebugLine(o, "Disp  ", displacement, 2, 4);
    DebugLine(o, "Vel  ", velocity, 2, 5);
}

void CarWheel::PrintDebugText(std::ostream& o) const
{
    DebugLine(o, "Steer  ", steerAngle, 1, 5);
    DebugLine(o, "Camber ", camberAngle, 1, 5);
    DebugLine(o, "Slide|  ", tireState.slip, 2, 5);
    DebugLine(o, "SlipA- ", tireState.slipAngle, 2, 6);
}
