#pragma once
// The measures of one car's visual model, read from "bodies.cfg".
// Lengths in metres; "forward" positions from the car's reference point.
#include <string>
#include <vector>

class CfgFile;

struct WheelSpot
{
    float forward, right, up; // wheel centre, as in the car file (version 2)
};

struct CarShape
{
    std::string name, kind = "car"; // kind: car, sphere, hover, ship
    float front = 2.0f, rear = -2.0f, halfWidth = 0.88f, bottom = -0.3f;
    float nose = 0.05f, belt = 0.35f, tail = 0.3f;          // top line: at the nose, the windscreen, the tail
    float screenBase = 0.6f, roofFront = -0.2f;             // windscreen from .. to
    float roofBack = -1.3f, rearBase = -1.7f, bPillar = -0.7f; // rear window from .. to, middle pillar
    float roof = 0.95f, roofHalfWidth = 0.62f;
    float planRound = 8.f, sectionRound = 5.f; // superellipse powers: plan view, cross-section
    float radius = 0.9f;                       // sphere
    float wingSpan = 0.f;                      // ship: half span of the wings
    float tireRadius = 0.32f, tireWidth = 0.22f;
    std::vector<WheelSpot> wheels;             // from the car file; no wheel meshes when empty

    // Reads section `name` of the shapes file over the defaults.
    void Read(const CfgFile& shapes);
    // Wheel spots and tire radius from the simulation's car file; false when unreadable.
    bool ReadCarFile(const std::string& path);
};
