#pragma once
#include "VecMath.h"
#include <array>

struct TrackSurface;

// Copy of what the HUD, the visual car and the GUI read of a car, published
// once per tick so the main thread never sees a car half-way through a step.
struct CarView
{
    static constexpr int kMaxWheels = 8;

    Vec3 position, velocity;
    Quat rotation;    // chassis rotation
    double speed = 0; // driven-wheel speed, m/s
    double rpm = 0;   // smoothed engine rpm
    int gear = 0;
    float throttle = 0, damage = 0, boostFuel = 0, fovBoost = 0, shipRollAngle = 0;
    bool braking = false, absActive = false, tcsActive = false;
    int wheelCount = 0;
    std::array<Vec3, kMaxWheels> wheelPosition{};
    std::array<Quat, kMaxWheels> wheelRotation{};
    std::array<float, kMaxWheels> steerAngle{}, displacement{}, slip{}, slipAngle{}, fluidDepth{};
    std::array<int, kMaxWheels> surfaceType{};
    // what the surface debug text shows of each wheel's contact
    std::array<int, kMaxWheels> roadKind{}, terrainLayer{}, surfaceCode{};
    std::array<const TrackSurface*, kMaxWheels> surface{}; // null without contact; surfaces live for the race
    std::array<float, kMaxWheels> contactDepth{}, wheelRadius{};
};
