#pragma once
#include "common/scene/TerrainLayer.h"
#include <OgreVector.h>
#include <string>
#include <vector>

namespace vl
{
// One terrain of a scene: its sizes, placement, flags and texture layers.
class TerrainData
{
public:
    static constexpr int kLayers = 6;  // layersAll
    static constexpr int kUsed = 4;    // at most this many in layers
    static constexpr int kNoTripl = 8; // triplanar number: none

    std::vector<float> hfHeight; // heights, filled by the terrain builder
    std::vector<float> hfAngle;  // second array, carried only
    int iVertsX = 512, iTerSize = 512;
    float fTriangleSize = 1.f;
    float fTerWorldSize = 512.f;
    float ofsZ = 0.f, posX = 0.f, posZ = 0.f;
    TerrainLayer layersAll[kLayers];
    std::vector<int> layers; // indices of the first enabled layers
    int triplanarLayer1 = kNoTripl, triplanarLayer2 = kNoTripl;
    int triplCnt = 0;
    Ogre::Vector3 clrDiff{1.f, 1.f, 1.f};
    int reflect = 0;
    bool emissive = false;
    float specularPowEm = 2.f;
    int iHorizon = 0;                                // 0 main terrain, above: horizon
    bool collis = true;                              // has a collision heightfield
    bool bL = true, bR = true, bF = true, bB = true; // collision borders
    float vegetMul = 1.f;

    TerrainData();
    void Default();
    void UpdateLayers();
    // Sizes from a raw 32-bit float heightmap; false when its size can't be read.
    bool SetSizeFromHmap(const std::string& path);
};
} // namespace vl
