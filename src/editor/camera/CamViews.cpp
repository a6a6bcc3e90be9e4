/*
 * Computes camera poses from the terrain's half size and the start pose, without touching a
 * camera; the CamTop row comes from TopPose.
 */
#include "camera/CamViews.h"
#include <cmath>

namespace camviews
{
Pose TopPose(float h)
{
    // Half of the 45 degree view: h = 100 gives a height of 100 / tan(22.5 degrees), about 241.
    const float halfFov = 0.3926991f;                                  // 22.5 degrees
    return {{0.f, h / std::tan(halfFov), 0.f}, {-0.0001f, -1.f, 0.f}}; // not straight down: no roll flip
}

bool ButtonPose(const std::string& b, float h, const Ogre::Vector3& start, float yaw, Pose& out)
{
    const float c = std::cos(yaw), s = std::sin(yaw);
    struct Row
    {
        const char* name;
        Pose pose;
    };
    // Built on each call, as rows depend on h, start and yaw. At yaw 0, CamView4 sits 15 behind
    // the start on x and 7 above it, looking along +x.
    const Row rows[] = {
        {"CamView1", {{0.8f * h, 60.f, 0.f}, {-1.f, -0.3f, 0.f}}},
        {"CamView2", {{0.6f * h, 80.f, 0.6f * h}, {-1.f, -0.5f, -1.f}}},
        {"CamView3", {{-0.7f * h, 80.f, -0.5f * h}, {0.8f, -0.5f, 0.5f}}},
        {"CamView4", {start + Ogre::Vector3(-15.f * c, 7.f, 15.f * s), {c, -0.3f, -s}}},
        {"CamTop", TopPose(h)},
        {"CamLeft", {{0.f, 20.f, h}, {0.f, 0.f, -1.f}}},
        {"CamRight", {{0.f, 20.f, -h}, {0.f, 0.f, 1.f}}},
        {"CamFront", {{h, 20.f, 0.f}, {-1.f, 0.f, 0.f}}},
        {"CamBack", {{-h, 20.f, 0.f}, {1.f, 0.f, 0.f}}},
    };
    for (const Row& r : rows)
        if (b == r.name)
        {
            out = r.pose;
            return true;
        }
    // An unknown name leaves out unchanged.
    return false;
}
} // namespace camviews
