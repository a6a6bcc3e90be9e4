/*
 * Holds the gear ratio table with the chosen gear and the last computed shaft speeds.
 */
#pragma once
#include <map>
#include <ostream>

// Gear ratios; gear 0 is neutral, negative gears reverse.
class CarTransmission
{
public:
    std::map<int, double> gearRatios{{0, 0.0}};
    int forwardGears = 0, reverseGears = 0;
    int gear = 0;
    double driveRpm = 0, crankRpm = 0;

    double GearRatio(int g) const
    {
        // A gear without an entry gets 1.0, while neutral's stored 0 yields zero.
        auto it = gearRatios.find(g);
        return it == gearRatios.end() ? 1.0 : it->second;
    }
    void SetGearRatio(int g, double r);
    double GetClutchSpeed(double wd);
    void PrintDebugText(std::ostream& o) const;
};
