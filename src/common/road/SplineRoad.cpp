/*
 * Gives a road its presets, ties it to a scene and answers small questions about materials,
 * distance bands and the start box; no geometry is built here. The constructor runs Defaults, so
 * the values there win over the initialisers in the header. Setup may run again on a road that
 * already has points and then makes their markers anew. Each material slot keeps a name and flags
 * side by side, so a name written directly needs UpdateMaterialFlags afterwards.
 */
#include "common/road/SplineRoad.h"
#include "common/road/RoadCollision.h"
#include "common/road/RoadMarkers.h"
#include "common/road/RoadOgre.h"
#include "common/log/Log.h"
#include <OgreException.h>
#include <algorithm>
#include <cctype>

SplineRoad::SplineRoad()
{
    static int roads = 0;
    // The counter only goes up, so a deleted road's id is not handed out again. It is a plain int,
    // so roads must be constructed on one thread at a time.
    roadId = roads++;
    Defaults();
}

SplineRoad::~SplineRoad() = default;

// Points, selection, built segments and the pointers given to Setup are left as they are.
void SplineRoad::Defaults()
{
    type = RoadType::Road;
    iCurChk = -1;
    sTxtDesc.clear(), sTxtAdvice.clear();
    for (int i = 0; i < MTRs; ++i)
    {
        sMtrRoad[i].clear(), sMtrPipe[i].clear();
        bMtrPipeGlass[i] = true, bMtrRoadTer[i] = false;
    }
    sMtrRoad[0] = "roadNgravel";
    bMtrRoadTer[0] = true;
    sMtrPipe[0] = "pipeGlass";
    sMtrWall = "road_wall", sMtrCol = "road_col", sMtrWallPipe = "pipe_wall";
    merge = false;
    tcMul = 0.1f, tcW = 0.2f, tcP = 0.1f, tcPW = 0.3f, tcC = 0.2f, lenDim = 1.f;
    widthSteps = 8, heightOfs = 0.1f;
    skirtLen = 1.f, skirtH = 0.12f, mergeLen = 180.f, lodPntLen = 10.f, visDist = 1000.f, visBehind = 800.f;
    colN = 4, colR = 2.f, lsPm = 1.f, wsPm = 4.f;
    stBox = {1.5f, 5.f, 12.f};
    iDir = -1;
}

void SplineRoad::Setup(const std::string& markerMeshName, float scale, const RoadTerrain* ter,
                       Ogre::SceneManager* mgr, const RoadCamera* cam, int index)
{
    markerMesh = markerMeshName, markerScale = scale;
    terrain = ter, sceneMgr = mgr, camera = cam, roadIndex = index;
    markers.reset();
    markersHiddenLast = -1;
    if (markerMesh.empty() || !sceneMgr) return;
    try
    {
        markers = std::make_unique<RoadMarkers>(sceneMgr, markerMesh, scale);
        for (size_t i = 0; i < mP.size(); ++i) markers->AddPoint(i, mP[i].pos); // a road set up again
    }
    catch (const Ogre::Exception& e)
    {
        // If AddPoint threw, the pointer already holds a partly filled set, which must not stay in
        // use.
        markers.reset(); // the road is edited without its markers
        LogO("!Error: road markers not made: " + e.getDescription());
    }
}

void SplineRoad::SetMaterial(int slot, const std::string& name)
{
    assert(slot >= 0 && slot < MTRs);
    sMtrPipe[slot] = name;
    // Without its first letter the search matches both "Glass" and "glass", as in "pipeGlass".
    bMtrPipeGlass[slot] = name.find("lass") != std::string::npos;
}

void SplineRoad::UpdateMaterialFlags()
{
    for (int i = 0; i < MTRs; ++i)
    {
        bMtrRoadTer[i] = !sMtrRoad[i].empty() && RoadMaterialExists(sMtrRoad[i] + "_ter");
        bMtrPipeGlass[i] = sMtrPipe[i].find("lass") != std::string::npos;
    }
}

std::string SplineRoad::RiverLq(const std::string& mtr, RoadType t, bool refractOn)
{
    std::string low = mtr;
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool river = low.rfind("river", 0) == 0;
    // The size test comes first because size() - 3 is unsigned and would wrap on a shorter name.
    const bool lq = low.size() >= 3 && low.compare(low.size() - 3, 3, "_lq") == 0;
    if (!river || lq) return mtr;
    // With type Road, "River_a" becomes "River_a_lq"; with type River it does so only while
    // refraction is off. The lower-case copy serves the tests alone, so the result keeps its
    // capitals.
    if (t == RoadType::Road || (t == RoadType::River && !refractOn)) return mtr + "_lq";
    return mtr;
}

void SplineRoad::LodBand(int lod, float& low, float& high) const
{
    assert(lod >= 0 && lod < LODs);
    // Each band starts where the one before ends. With the presets they are -800 to 40, 40 to 80,
    // 80 to 140 and 140 to 1000.
    const float lows[LODs] = {-visBehind, 40.f, 80.f, 140.f}, highs[LODs] = {40.f, 80.f, 140.f, visDist};
    low = lows[lod], high = highs[lod];
}

size_t SplineRoad::CollisionCount() const
{
    return collision ? collision->Count() : 0;
}

// From the preset height 5 a step of -1 changes nothing, as 4 is raised to 5 again.
void SplineRoad::AddStartHeight(float d) { stBox.y = std::max(5.f, stBox.y + d); }
void SplineRoad::AddStartWidth(float d) { stBox.z = std::max(6.f, stBox.z + d); }
