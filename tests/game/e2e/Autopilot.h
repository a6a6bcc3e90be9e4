#pragma once
// A plain driver for making key recordings: follows a road's centre line with
// the keyboard's on/off keys, slowing for the bends ahead.
#include <OgreVector.h>
#include <vector>

class CARDYNAMICS;
class SplineRoad;

namespace e2e
{
struct DriveKeys
{
    bool throttle = false, brake = false, left = false, right = false;
    bool operator==(const DriveKeys& o) const
    {
        return throttle == o.throttle && brake == o.brake && left == o.left && right == o.right;
    }
};

class Autopilot
{
public:
    // Centre line on the ground plane (render x, z), points about a metre or two apart.
    void SetPath(std::vector<Ogre::Vector2> points, bool looped);
    // pos and heading on the same plane, speed forward in m/s.
    DriveKeys Drive(const Ogre::Vector2& pos, const Ogre::Vector2& heading, float speed);
    float Travelled() const { return travelled; } // metres along the path since the first Drive
    float PathLength() const { return length; }
    float OffLine() const { return offLine; }     // distance to the centre line at the last Drive

    float maxSpeed = 24.f, minSpeed = 7.f, lateralAccel = 4.5f; // m/s, m/s, m/s²

private:
    int Wrap(int i) const;
    int Nearest(const Ogre::Vector2& pos) const;
    int Ahead(int from, float metres) const;
    float TargetSpeed(int from, float speed) const;

    std::vector<Ogre::Vector2> path;
    std::vector<float> segLen;
    bool looped = true;
    float length = 0.f, travelled = 0.f, offLine = 0.f;
    int last = -1, dir = 0; // nearest point of the last Drive; +1 or -1 along the path
};

// A road's centre line as the autopilot follows it: points about 1.5 m apart.
std::vector<Ogre::Vector2> RoadLine(const SplineRoad& road);
// The keys that drive a simulated car along the path.
DriveKeys DriveCar(Autopilot& a, const CARDYNAMICS& d);
} // namespace e2e
