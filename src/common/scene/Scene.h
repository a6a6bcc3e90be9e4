#pragma once
#include "common/data/ReverbsXml.h"
#include "common/data/SurfaceMap.h"
#include "common/scene/HsvColour.h"
#include "common/scene/SceneItems.h"
#include "common/scene/TerrainData.h"
#include "common/scene/VegetLayers.h"
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

namespace vl
{
class FluidsXml;

// One track's scene description, as "scene.xml" holds it. Plain data: builders
// of the scene content read it, it creates nothing itself.
class Scene
{
public:
    static constexpr int kStarts = 2, kRoadLayers = 4, kGrass = 9, kGrChan = 4, kVeget = 25;

    // Start, simulation coordinates; not reset between tracks.
    Ogre::Vector3 startPos[kStarts];
    SimQuat startRot[kStarts];
    Ogre::Vector3 camPos, camDir; // editor camera

    std::string skyMtr;
    float skyYaw = 0.f;
    int rainEmit[2] = {0, 0};
    std::string rainName[2];
    float ldPitch = 50.f, ldYaw = 30.f; // sun
    HsvColour lAmb, lDiff, lSpec;
    bool needLights = false;
    float fogStart = 600.f, fogEnd = 1600.f;
    HsvColour fogClr, fogClr2, fogClrH;
    float fogHeight = -300.f, fogHDensity = 100.f, fogHStart = 0.f, fogHEnd = 400.f, fogHDmg = 0.f;

    bool asphalt = false, denyReversed = false, noWrongChks = false;
    float damageMul = 1.f, gravity = 9.81f;
    bool road1mtr = true;

    float windAmt = 0.f;
    float windOfs = 0.f, windAmp = 0.3f, windFreq = 0.4f, windYaw = 0.2f;

    std::string sAmbient, sReverbs;
    float sAmbVol = 1.f;
    ReverbSet revSet;                        // resolved from sReverbs
    const ReverbsXml* pReverbsXml = nullptr; // borrowed

    std::string sParDust, sParMud, sParSmoke;
    std::string sFluidWater, sFluidMud, sFluidMudSoft;

    std::vector<TerrainData> tds;
    TerrainLayer roadLayers[kRoadLayers];

    float densTrees = 0.f, densGrass = 0.f;
    int grDensSmooth = 6, trRdDist = 3;
    GrassLayer grLayers[kGrass];
    GrassChannel grChan[kGrChan]; // not reset
    VegetLayer vegLayers[kVeget];
    std::vector<int> vegUsed; // indices of enabled vegLayers

    std::vector<FluidBox> fluids;
    const FluidsXml* pFluidsXml = nullptr; // borrowed

    std::vector<SceneObject> objects;
    std::vector<SceneEmitter> emitters;
    std::vector<SceneCollectible> collects;
    std::vector<int> collectGroups; // groups only, LoadCollectiblesXml
    std::vector<SceneField> fields;

    std::string baseTrk;
    int secEdited = 0;
    RorExport rorExport;
    const SurfaceMap* surf_map = nullptr; // borrowed, name to index + 1

    Scene();
    void Default();

    struct Start
    {
        Ogre::Vector3 pos;
        SimQuat rot;
    };
    Start GetStart(int player, int startIndex) const;
    float GetDepthInFluids(const Ogre::Vector3& p) const;

    void UpdateVegetLayers();
    void UpdRevSet();
    void UpdateFluidsId();
    void UpdateSurfId();

    // Readers of "scene.xml".
    bool LoadXml(const std::string& path);
    bool LoadTerrainXml(const std::string& path, TerrainData& td, const tinyxml2::XMLElement* e);
    bool LoadCollectiblesXml(const std::string& path);
    // Writer of "scene.xml"; false when the file could not be written.
    bool SaveXml(const std::string& path) const;

private:
    void LoadVeget(const tinyxml2::XMLElement* e);
    void LoadItems(const tinyxml2::XMLElement* root);
    void LoadTexture(TerrainData& td, const tinyxml2::XMLElement* e, int& layerCount);
};
} // namespace vl
