#pragma once
#include "VecMath.h"

// Double-precision point mass: car body translation and the camera bounce.
struct LinearFrame
{
    Vec3 position, momentum;
    Vec3 force;         // accumulated until the next Integrate
    Vec3 previousForce; // force of the last step
    double inverseMass = 1.0;

    Vec3 Velocity() const { return momentum * inverseMass; }

    void Integrate(double h)
    {
        Vec3 a = force * inverseMass;
        position += Velocity() * h + a * (h * h * 0.5);
        momentum += force * h;
        previousForce = force;
        force = Vec3();
    }
};
