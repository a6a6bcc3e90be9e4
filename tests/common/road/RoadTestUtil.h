#pragma once
#include "common/road/RoadTerrain.h"
#include "common/road/SplineRoad.h"
#include <functional>
#include <string>

// Terrain from a height function over a square.
class FuncTerrain : public RoadTerrain
{
public:
    explicit FuncTerrain(std::function<float(float, float)> f, float half = 1e6f)
        : h(std::move(f)), half(half)
    {
    }
    float HeightAt(const Ogre::Vector3& p) const override
    {
        float y = p.y;
        SampleHeight(p.x, p.z, y);
        return y;
    }
    bool SampleHeight(float x, float z, float& out) const override
    {
        if (std::abs(x) > half || std::abs(z) > half) return false;
        out = h(x, z);
        return true;
    }

private:
    std::function<float(float, float)> h;
    float half;
};

// A camera at a plane: normal . p + d is the distance in front.
class FakeCamera : public RoadCamera
{
public:
    Ogre::Vector3 n = Ogre::Vector3::UNIT_Z;
    float d = 0.f;
    bool present = true;
    bool NearPlane(Ogre::Vector3& normal, float& dist) const override
    {
        normal = n, dist = d;
        return present;
    }
};

// Appends a point with the road's prepared point changed by fill.
inline void AddPoint(SplineRoad& r, const Ogre::Vector3& pos,
                     const std::function<void(SplinePoint&)>& fill = {})
{
    r.templatePoint = SplinePoint{};
    r.templatePoint.pos = pos;
    if (fill) fill(r.templatePoint);
    r.Insert(3);
}

// A full rebuild, as after loading.
inline bool RebuildAll(SplineRoad& r)
{
    r.RequestRebuild(true);
    return r.RebuildRoad();
}

inline std::string TestData(const std::string& name)
{
    return std::string(VL_TEST_DIR) + "/road/data/" + name;
}
