/*
 * Computes drag and lift of one aerodynamic device from the air velocity in car axes, and prints
 * the last stored pair.
 */
#include "CarAero.h"
#include "DebugText.h"

Vec3 CarAero::GetForce(const Vec3& w, bool store)
{
    double s = w.Length();
    Vec3 drag = w * (s * 0.5 * airDensity * dragCoefficient * dragFrontalArea);
    double q = -w.x;
    // Only 4 percent of the lift remains here: at w.x = 10, q is 2 and its square 4 instead of
    // 100.
    if (q < 0) q = 0.2 * w.x; // air from behind
    double lift = 0.5 * airDensity * q * q * liftCoefficient * liftSurfaceArea;
    double induced = (1 - liftEfficiency) * (-liftCoefficient * lift);
    if (store)
    {
        lastDrag = drag;
        lastLift = Vec3(induced, 0, lift);
    }
    return Vec3(drag.x + induced, drag.y, drag.z + lift);
}

void CarAero::PrintDebugText(std::ostream& o) const
{
    o << "---\n" << std::fixed << std::setprecision(0);
    o << "Drag " << std::setw(5) << float(lastDrag.x) << " " << std::setw(4) << float(lastDrag.y) << " "
      << std::setw(5) << float(lastDrag.z) << "\n";
    o << "Lift " << std::setw(5) << float(lastLift.x) << " " << std::setw(4) << float(lastLift.y) << " "
      << std::setw(5) << float(lastLift.z) << "\n";
}
