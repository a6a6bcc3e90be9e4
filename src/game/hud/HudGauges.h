#pragma once

// Radius of the dial face in its atlas quarter, as a share of the quarter's half
// size: the two dials of the layout come close, the faces must not touch.
constexpr float DialFaceShare = 0.9f;

// Gauge types 0 to GaugeTypes - 1, each with its picture "gauges_N.png" (material "hud_N").
constexpr int GaugeTypes = 6;

// Needle angles of the two gauges, degrees (counter-clockwise; speed turns them clockwise).
struct NeedleAngles
{
    float rpm = 0, vel = 0;
};
NeedleAngles GaugeNeedleAngles(float rpm, float speed, int gaugesType, bool mph);

// One textured quad in -1..1 window space, corners in the order
// (left, bottom), (right, bottom), (left, top), (right, top).
struct HudQuad
{
    float x[4], y[4], u[4], v[4];
};

struct GaugeInput
{
    float rpmX = 0, rpmY = 0, velX = 0, velY = 0, size = 0.19f, aspect = 1;
    float rpm = 0, speed = 0; // speed in the shown unit
    int gaugesType = 1;
    bool mph = false;
    bool hasRpm = true; // wheeled cars; other vehicles show speed only
};
// Dials and needles from the gauge atlas (speed km/h, speed mph, rpm, needle
// quarters); returns the number of quads written (4 with rpm, else 2).
int GaugeQuads(const GaugeInput& in, HudQuad out[4]);
