#pragma once
#include "VecMath.h"
#include <vector>

// Closed triangle mesh displacing fluid (a box around the chassis).
struct BuoyHull
{
    struct V3f
    {
        float x, y, z;
    };
    std::vector<V3f> vertices;
    std::vector<int> triangles; // three indexes each
    float lengthScale = 1.0f;
    float volume = 0, mass = 0;
    float inertia[3] = {0, 0, 0};

    void MakeBox(float hx, float hy, float hz);
};

struct FluidPlane
{
    Vec3 normal{0, 0, 1};
    double offset = 0; // height of the surface along the normal
    Vec3 flow;         // velocity of the fluid
    double density = 1000, linDrag = 0, angDrag = 0;
};

struct BuoyBody
{
    Vec3 position, velocity, angularVelocity;
    Quat rotation;
    Vec3 force, torque; // accumulators
    const BuoyHull* hull = nullptr;
};

float HullVolume(const BuoyHull& hull);
// Submerged volume and its centroid (world axes).
double SubmergedVolume(const Vec3& planeNormal, double planeOffset, const Vec3& pos, const Quat& rot,
                       const BuoyHull& hull, Vec3& centroid);
bool FluidForce(BuoyBody& body, const FluidPlane& fluid, double gravity = 9.8);
