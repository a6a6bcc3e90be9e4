#pragma once
#include "common/scene/HsvColour.h"
#include <string>

namespace vl
{
struct GrassLayer
{
    bool on = false;
    float dens = 0.1f;
    float minSx = 1.2f, minSy = 1.2f, maxSx = 1.6f, maxSy = 1.6f;
    int iChan = 0; // into grChan
    std::string material = "grassForest";
    HsvColour tcl{0.f, 0.f, 1.f, 1.f, 0.f};
};

// Where grass grows: terrain angle, height and noise ranges.
struct GrassChannel
{
    float angMin = 0.f, angMax = 30.f, angSm = 20.f;
    float hMin = -100.f, hMax = 100.f, hSm = 20.f;
    float noise = 0.f, nFreq = 25.f, nPers = 0.3f, nPow = 1.2f;
    int nOct = 3;
    float rdPow = 0.f;
};

struct VegetLayer
{
    bool on = false;
    std::string name; // mesh
    std::string material;
    float dens = 0.1f;
    int addRdist = 0, maxRdist = 20;
    float minScale = 0.1f, maxScale = 0.25f, ofsY = 0.f;
    float maxTerAng = 50.f, minTerH = -100.f, maxTerH = 100.f, maxDepth = 5.f;
    int count = 0; // instances placed by the last vegetation pass, not in the file

    bool operator==(const VegetLayer& o) const
    {
        return on == o.on && name == o.name && material == o.material && dens == o.dens &&
               addRdist == o.addRdist && maxRdist == o.maxRdist && minScale == o.minScale &&
               maxScale == o.maxScale && ofsY == o.ofsY && maxTerAng == o.maxTerAng && minTerH == o.minTerH &&
               maxTerH == o.maxTerH && maxDepth == o.maxDepth;
    }
};

// Parameters of the export to RoR's track formats; members carry the attribute names.
struct RorExport
{
    float aA = 0.1f, lA = 1.6f, lD = 1.6f, lS = 0.9f, fg = 1.f; // ror1
    int wtr = 0;
    float yW = -0.8f, tr = 1.f, gr = 4.f;
    int rtx = 1; // ror2
    bool col = false;
    float d = 10.f, a = 12.f, h = -0.45f, wx = 0.6f, wy = 1.f;
    int v = 8;
    float sc = 0.9f, oy = 0.f;
};
} // namespace vl
