#pragma once
#include "common/scene/HsvColour.h"
#include <string>
#include <vector>

namespace vl
{
// Entries of "presets.xml": the content a track may use, with the values that go with it.
struct PSky
{
    int rate = 0;
    std::string mtr = "sky", clr = "#C0E0FF";
    float ldYaw = 0.f, ldPitch = 0.f; // sun
    HsvColour fogClr{0.58f, 0.31f, 0.86f, 1.f, 0.f};
    HsvColour fogClr2{0.59f, 0.45f, 0.54f, 1.f, 0.f};   // "fc" when absent
    float clouds = 0.2f, hours = 12.f, latitude = 22.f; // for the exporter
};

struct PTer
{
    int rate = 0;
    std::string texFile, texNorm, sc, surfName = "Default";
    float tiling = 8.f;
    bool triplanar = false;
    float rough = 0.4f, metal = 0.4f;
    bool reflect = false;
    float dust = 0.f, mud = 0.2f, dustS = 0.f;
    HsvColour tclr{0.2f, 0.2f, 0.1f, 0.6f, 0.f};
    float angMin = 0.f, angMax = 90.f;
    float dmg = 0.f;
};

struct PRoad
{
    int rate = 0;
    std::string mtr, sc, surfName;
    bool reflect = false;
    bool alpha = true; // "a", kept per road material
    float dust = 0.f, mud = 0.2f, dustS = 0.f;
    HsvColour tclr{0.2f, 0.2f, 0.1f, 0.6f, 0.f};
};

struct PGrass
{
    int rate = 0;
    std::string mtr, sc;
    float minSx = 1.2f, minSy = 1.2f, maxSx = 1.6f, maxSy = 1.6f;
};

struct PVeget
{
    int rate = 0;
    std::string name, sc, mtr;
    bool bush = false;
    float minScale = 0.6f, maxScale = 1.2f;
    float windX = 0.02f, windY = 0.002f;
    int addRdist = 1;
    float maxTerAng = 30.f, maxDepth = 0.f;
    bool alpha = false;                     // transparent parts: later render queue
    float visDist = 300.f, farDist = 300.f; // "vd" two of three instances, "vD" every third
    float yOfs = 0.f;                       // placed this much lower
};

struct PMats
{
    std::string name;
    std::vector<std::string> mats;
};

struct PObj
{
    std::string name;
    const PMats* mats = nullptr; // alternative materials, none when absent
    int matsId = 0;              // 1-based position in the material lists
};

struct PCollect
{
    std::string name, mesh, mtr, beamMtr;
    Ogre::ColourValue clr{1.f, 1.f, 1.f, 1.f}; // light
    float scale = 1.f;
};
} // namespace vl
