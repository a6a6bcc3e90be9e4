#pragma once
#include "VecMath.h"
#include <ostream>

// Drag body or wing.
struct CarAero
{
    double airDensity = 1.2;
    double dragFrontalArea = 0, dragCoefficient = 0;
    double liftSurfaceArea = 0, liftCoefficient = 0; // negative lift presses down
    double liftEfficiency = 0;
    Vec3 position; // car axes
    Vec3 lastLift, lastDrag;

    Vec3 GetForce(const Vec3& w, bool store); // w: air velocity in car axes
    double DragFactor() const
    {
        return 0.5 * airDensity *
               (dragCoefficient * dragFrontalArea +
                liftCoefficient * liftCoefficient * liftSurfaceArea * (1 - liftEfficiency));
    }
    double LiftFactor() const { return 0.5 * airDensity * liftCoefficient * liftSurfaceArea; }
    void PrintDebugText(std::ostream& o) const;
};
