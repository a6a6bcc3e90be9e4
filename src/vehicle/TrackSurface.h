#pragma once
#include <string>

class CarTire;

// Grip, rolling resistance and bumpiness of the ground under a wheel.
struct TrackSurface
{
    float frictionTread = 1.0f;   // tire friction factor
    float frictionX = 1.0f;       // factor on the longitudinal force
    float frictionY = 1.0f;       // factor on the lateral force
    float bumpWaveLength = 10.0f; // m
    float bumpAmplitude = 0.0f;   // m
    float bumpWaveLength2 = 14.0f;
    float bumpAmplitude2 = 0.0f;
    float rollingDrag = 1.0f;
    float rollResistance = 1.0f;
    int type = 2; // 0..7, for the tire sounds
    std::string name;
    std::string tireName = "DEFAULT";
    const CarTire* tire = nullptr; // never null once built; points into the tire list or the default tire

    TrackSurface();
};

// The one built-in surface used where nothing better is known.
const TrackSurface& DefaultSurface();
