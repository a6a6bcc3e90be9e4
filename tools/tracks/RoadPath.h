#pragma once
// The centre line of a track's road, read from its road file and sampled
// along the same Hermite spline (Catmull-Rom tangents) the game builds.
#include <string>
#include <vector>

namespace gen
{
struct RoadPoint
{
    float x = 0, y = 0, z = 0, width = 6;
    bool onTer = true;
};

struct PathSample
{
    float x, z, y;      // y: only for samples off the terrain
    float halfWidth;
    float s;            // distance along the road
    bool onTer;         // both ends of its segment lie on the terrain
};

struct RoadPath
{
    std::vector<RoadPoint> points;
    bool looped = true;
    std::vector<PathSample> samples;  // about every `step` metres

    bool Load(const std::string& path);
    void Sample(float step);
    float Length() const { return samples.empty() ? 0.f : samples.back().s; }
};
}  // namespace gen
