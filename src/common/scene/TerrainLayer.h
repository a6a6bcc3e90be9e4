#pragma once
#include "common/scene/HsvColour.h"
#include <string>

namespace vl
{
// One texture layer of a terrain, or one road surface.
struct TerrainLayer
{
    bool on = true;
    bool triplanar = false; // set by the attribute's presence
    float tiling = 8.f;
    std::string texFile, texNorm;
    float dust = 0.f, dustS = 0.2f, mud = 0.f, smoke = 0.f;
    HsvColour tclr{0.16f, 0.5f, 0.2f, 0.7f, 0.f}; // tire trail colour
    Ogre::ColourValue tcl{0.f, 0.f, 0.f, 0.f};    // tclr with alpha, derived
    float angMin = 0.f, angMax = 90.f, angSm = 20.f;
    float hMin = -300.f, hMax = 300.f, hSm = 20.f;
    bool nOnly = false;
    float noise = 1.f, nprev = 0.f, nnext2 = 0.f;
    float nFreq[2] = {25.f, 30.f}; // two noise sets
    float nPers[2] = {0.3f, 0.4f};
    float nPow[2] = {1.5f, 1.2f};
    int nOct[2] = {3, 3};
    float fDamage = 0.f;
    std::string surfName = "Default";
    int surfId = 0; // resolved against the surface map
};
} // namespace vl
