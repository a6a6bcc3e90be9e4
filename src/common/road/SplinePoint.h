#pragma once
#include <OgreColourValue.h>
#include <OgreVector.h>
#include <cstdint>

// Kind of spline: what a road builds (surface, walls, collision, colours).
enum class RoadType : int32_t
{
    Road = 0,      // driveable surface, pipes, walls, columns, collision
    River = 1,     // water surface only
    Wall = 2,      // closed box swept along the spline, with collision
    RacingLine = 3 // ghost trail: positions and colours only
};

// How a point's yaw and roll are obtained at rebuild.
enum class AngleType : int32_t
{
    Manual = 0, // stored yaw and roll
    Auto = 1,   // yaw from the spline direction, roll 0
    Both = 2    // spline yaw plus stored yaw, stored roll
};

// One control point of a SplineRoad.
struct SplinePoint
{
    Ogre::Vector3 pos = Ogre::Vector3::ZERO;   // metres, y up
    Ogre::Vector3 tan = Ogre::Vector3::ZERO;   // spline tangent, derived
    float width = 7.f;                         // road width, metres
    float wtan = 0.f;                          // width tangent, derived
    float aYaw = 0.f, aRoll = 0.f;             // stored angles, degrees
    AngleType aType = AngleType::Both;         //
    float mYaw = 0.f, mRoll = 0.f;             // angles in effect, degrees, derived
    Ogre::ColourValue clr{0.f, 0.f, 0.f, 0.f}; // racing line vertex colour
    int nCk = -1;                              // racing line: checkpoints passed
    bool onTer = true;                         // height follows the terrain
    int cols = 1;                              // columns under the segment when > 0
    int onPipe = 0;                            // 1, 2: driven on a pipe; 2 reverses normals
    int loop = 0;                              // > 0 opens or closes a loop section
    float pipe = 0.f;                          // 0 flat .. 1 full circle
    int idMtr = 0;                             // material slot 0..3, -1 no surface
    int idWall = 0;                            // walls when >= 0
    float chkR = 0.f;                          // checkpoint radius / width, 0 none
    bool chk1st = false;                       // first checkpoint of a lap
    bool notReal = false;                      // not counted in the length statistics
};
