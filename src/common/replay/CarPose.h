#pragma once
#include <OgreQuaternion.h>
#include <OgreVector.h>

class CAR;
class CARDYNAMICS;

namespace vl
{
struct ReplayFrame;

// What the main thread needs to draw one car for one simulation tick; renderer axes.
struct CarPose
{
    static constexpr int MaxWheels = 8; // constexpr: a definition for every use by reference

    bool isNew = false;                                  // written by the simulation, not yet applied
    Ogre::Vector3 pos{0.f, -200.f, 0.f};                 // body position
    Ogre::Vector3 carY = Ogre::Vector3::NEGATIVE_UNIT_Y; // the car's up direction
    Ogre::Vector3 whPos[MaxWheels];                      // wheel centres
    Ogre::Quaternion rot = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion whRot[MaxWheels];     // body, steering and spin
    float whVel[MaxWheels] = {};           // wheel speed, m/s
    float whSquealPitch[MaxWheels] = {};   // -1 without contact
    float whSqueal[MaxWheels] = {};        // 0..1
    int whTerMtr[MaxWheels] = {};          // terrain layer + 1
    int whRoadMtr[MaxWheels] = {};         // contact surface code
    float boost = 0.f;                     // flame amount 0..1
    float steer = 0.f;                     // -1..1, from ghost and replay frames
    float percent = 0.f;                   // track progress 0..100
    bool braking = false, reverse = false; // brake and reversing lights
    float hovAngle = 0.f;                  // sphere: negated heading; others: bank degrees
    float thrust = 0.f;                    // thrusters 0..1
    float whH[MaxWheels] = {};             // depth in fluid
    float whSpin[MaxWheels] = {};          // rad/s
    float speed = 0.f;                     // body speed, m/s
    float whSteer[MaxWheels] = {};         // degrees
    int whFluidType[MaxWheels] = {};       // -1 none
    float hitIntensity = 0.f, hitSpeed = 0.f, hitParVel = 0.f;
    Ogre::Vector3 hitPos = Ogre::Vector3::UNIT_Y;
    Ogre::Vector3 hitNormal = Ogre::Vector3::UNIT_Y;
    Ogre::Vector3 camPos = Ogre::Vector3::ZERO; // follow camera for this tick
    Ogre::Quaternion camRot = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 camBounce = Ogre::Vector3::ZERO; // from the car's dynamics

    // Fillers; their bodies live with the simulation (vl_vehicle).
    void FromCar(const ::CAR& car); // leaves steer, percent, isNew and the camera untouched
    // With a sphere's dynamics, the frame's angle also becomes its heading.
    void FromReplayFrame(const ReplayFrame& f, ::CARDYNAMICS* d);

    CarPose()
    {
        for (auto& p : whPos) p = Ogre::Vector3::ZERO;
        for (auto& q : whRot) q = Ogre::Quaternion::IDENTITY;
    }
};
} // namespace vl
