#pragma once
#include <OgreVector.h>
#include <string>

// View types of the follow camera; other values are kept and orbit nothing.
enum CameraType
{
    CAM_Follow = 0, // orbits at the car's smoothed yaw, world-aligned look offset
    CAM_Free = 1,   // orbits at world-fixed angles
    CAM_Arena = 2,  // fixed world position (offset) and angles
    CAM_Car = 3,    // fixed to the car (driver, bonnet)
    CAM_ExtAng = 4, // orbits at angles relative to the car's smoothed heading
    CAM_ALL = 5
};
extern const char* const CameraTypeNames[CAM_ALL];

// One camera view of "cameras.xml"; angles in radians.
struct CameraView
{
    int type = CAM_Follow;
    std::string name = "Follow Default";
    float dist = 7.f;
    float speed = 10.f; // smoothing per second, 0: none
    float spRot = 10.f; // kept, unused
    float bounce = 1.f; // bounce offset factor
    float yaw = 0.f, pitch = 7.f;
    Ogre::Vector3 offset{0.f, 1.2f, 0.f};
    int mainView = 0;  // "on" - 1; above 0: a main view
    int hideGlass = 0; // kept, unused

    static CameraView Fallback(); // the one view when the file gives none
};
