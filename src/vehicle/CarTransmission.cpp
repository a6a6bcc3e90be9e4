/*
 * Keeps the gear counts in step with the ratio table and turns wheel-side speed in rad/s into
 * clutch speed and rpm.
 */
#include "CarTransmission.h"
#include "DebugText.h"
#include <cmath>

void CarTransmission::SetGearRatio(int g, double r)
{
    gearRatios[g] = r;
    // Counting stops at the first gap: ratios for 1, 2 and 4 give 2.
    forwardGears = 0;
    while (gearRatios.count(forwardGears + 1)) ++forwardGears;
    reverseGears = 0;
    while (gearRatios.count(-(reverseGears + 1))) ++reverseGears;
}

double CarTransmission::GetClutchSpeed(double wd)
{
    double r = GearRatio(gear);
    driveRpm = wd * 30.0 / M_PI;
    crankRpm = wd * r * 30.0 / M_PI;
    return wd * r;
}

void CarTransmission::PrintDebugText(std::ostream& o) const
{
    o << "---Transmission---\n";
    o << "Gear ratio " << GearRatio(gear) << "\n";
    DebugLine(o, "CrankRPM ", crankRpm, 0, 5);
    DebugLine(o, "DriveRPM ", driveRpm, 0, 5);
}
