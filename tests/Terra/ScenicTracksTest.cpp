// The scenic tracks' data: scene, heightmap, road and images belong together.
#include "Terra/Terra.h"
#include "Terra/TerrainSetup.h"
#include "common/data/PresetsXml.h"
#include "common/scene/Scene.h"
#include <OgreMath.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace
{
const std::string kData = std::string(VL_SOURCE_DIR) + "/data";

struct RoadPoint
{
    Ogre::Vector3 pos;
    bool onTer;
};

// Reads the road's points in file order. A file that cannot be loaded gives an empty list, which
// the caller's check on the number of points turns into a failure.
std::vector<RoadPoint> ReadRoad(const std::string& path)
{
    std::vector<RoadPoint> v;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return v;
    for (auto* p = doc.FirstChildElement()->FirstChildElement("P"); p; p = p->NextSiblingElement("P"))
    {
        RoadPoint r;
        std::sscanf(p->Attribute("pos"), "%f %f %f", &r.pos.x, &r.pos.y, &r.pos.z);
        const char* on = p->Attribute("onTer");
        // A point counts as on the terrain unless the attribute starts with 0: "0" gives false,
        // while "1" or a missing attribute gives true.
        r.onTer = !(on && on[0] == '0');
        v.push_back(r);
    }
    return v;
}

// The parameter is the track's folder name, so each TEST_P on this class runs once per name in the
// list at the end.
class ScenicTrack : public testing::TestWithParam<const char*>
{
protected:
    std::string Dir() const { return kData + "/tracks/" + GetParam() + "/"; }
};
}  // namespace

TEST_P(ScenicTrack, SceneHeightmapAndRoadFitTogether)
{
    vl::Scene sc;
    ASSERT_TRUE(sc.LoadXml(Dir() + "scene.xml"));
    ASSERT_EQ(sc.tds.size(), 2u) << "the track's terrain and its horizon";
    vl::TerrainSetup setup(sc.tds, vl::TerrainOptions{}, nullptr, nullptr);
    setup.SetTrackDir(Dir());
    setup.CreateTerrains(true);
    ASSERT_EQ(sc.tds[0].iVertsX, 512);
    ASSERT_EQ(sc.tds[0].layers.size(), 4u);
    // A track without fluids gets a level far below any ground, so the water check further down
    // passes without a special case.
    const float water = sc.fluids.empty() ? -1e9f : sc.fluids[0].pos.y;

    // the car starts on the road, just above the ground (start is in simulation axes)
    const Ogre::Vector3 s = sc.startPos[0];
    // The simulation's (x, y, z) with z up is (x, z, -y) here. TerrainHeightAt writes the height
    // into y, so the 0 is only a placeholder, and s.z is the car's height to compare with it.
    Ogre::Vector3 ground(s.x, 0, -s.y);
    ASSERT_TRUE(setup.TerrainHeightAt(ground));
    EXPECT_GT(s.z - ground.y, 0.2f);
    EXPECT_LT(s.z - ground.y, 2.f);

    const std::vector<RoadPoint> road = ReadRoad(Dir() + "road.xml");
    ASSERT_GE(road.size(), 12u);
    // The start's z on the render side is -s.y, so the difference road z - (-s.y) becomes a plus.
    // Only the distance on the ground counts here.
    EXPECT_LT(std::hypot(road[0].pos.x - s.x, road[0].pos.z + s.y), 5.f) << "start by the first road point";
    int bridge = 0;
    for (const RoadPoint& p : road)
    {
        // The query overwrites y, so it works on a copy and p.pos.y still holds the road's own
        // height for the bridge check.
        Ogre::Vector3 q = p.pos;
        ASSERT_TRUE(setup.TerrainHeightAt(q)) << p.pos;
        // Points on the terrain are judged by the ground under them: with water at 10 it must lie
        // above 9.4. Other points only count as bridge when the road is more than 10 above the
        // ground, so 35 over ground at 20 counts and 28 does not.
        if (p.onTer)
        {
            EXPECT_GT(q.y, water - 0.6f) << "drivable, not in deep water: " << p.pos;
            EXPECT_LT(setup.Terrains()[0]->slopeAngle(q.x, q.z, 2.f), 20.f) << p.pos;
        }
        else if (p.pos.y - q.y > 10.f)
            ++bridge;
    }
    // The other tracks may have no bridge at all, so the count is only required for this one.
    if (std::string(GetParam()) == "Des4-Canyon") EXPECT_GE(bridge, 1) << "the bridge spans the canyon";
}

TEST_P(ScenicTrack, LayersImagesAndListRow)
{
    vl::Scene sc;
    ASSERT_TRUE(sc.LoadXml(Dir() + "scene.xml"));
    vl::PresetsXml presets;
    ASSERT_TRUE(presets.LoadXml(kData + "/config/presets.xml"));
    const vl::TerrainData& td = sc.tds.at(0);
    // The entries of td.layers are indices into layersAll, so layers that are not in use are not
    // checked for files.
    for (int i : td.layers)
    {
        const vl::TerrainLayer& l = td.layersAll[i];
        EXPECT_TRUE(std::filesystem::exists(kData + "/textures/terrain/" + l.texFile)) << l.texFile;
        EXPECT_TRUE(std::filesystem::exists(kData + "/textures/terrain/" + l.texNorm)) << l.texNorm;
        EXPECT_NE(presets.GetTer(l.texFile), nullptr) << l.texFile;
    }
    EXPECT_GE(td.triplCnt, 1) << "steep rock is triplanar";
    for (const char* f : {"preview/view.jpg", "preview/road.png", "preview/terrain.jpg", "objects/roadDensity.png"})
        EXPECT_TRUE(std::filesystem::exists(Dir() + f)) << f;

    // If the list cannot be opened, the first getline fails, listed stays false and the test fails
    // at the end.
    std::ifstream ini(kData + "/config/tracks.ini");
    std::string line;
    // The comma before the name and the space after it have to match too, so a longer name that
    // merely begins or ends with this one does not count as found.
    bool listed = false;
    while (std::getline(ini, line))
        listed |= line.find("," + std::string(GetParam()) + " ") != std::string::npos;
    EXPECT_TRUE(listed);
}

// The horizon terrain shows only round the track: coarse and wide, no plants, and
// below the track's own terrain wherever both lie.
TEST_P(ScenicTrack, HorizonSurroundsTheTrackBelowIt)
{
    vl::Scene sc;
    ASSERT_TRUE(sc.LoadXml(Dir() + "scene.xml"));
    ASSERT_EQ(sc.tds.size(), 2u);
    const vl::TerrainData &track = sc.tds[0], &hor = sc.tds[1];
    EXPECT_EQ(track.iHorizon, 0);
    EXPECT_EQ(hor.iHorizon, 1);
    EXPECT_NE(hor.vegetMul, 1.f) << "no track plants on the horizon";
    EXPECT_GE(hor.fTriangleSize, 5.f);
    EXPECT_LE(hor.fTriangleSize, 21.f);
    EXPECT_GE(hor.layers.size(), 3u);
    EXPECT_GT(hor.fTerWorldSize, 1.5f * track.fTerWorldSize);

    vl::TerrainOptions opt;
    // Both terrains are needed for the comparison, so the size is asserted before Terrains()[1] is
    // used.
    opt.horizons = 1;
    vl::TerrainSetup setup(sc.tds, opt, nullptr, nullptr);
    setup.SetTrackDir(Dir());
    setup.CreateTerrains(true);
    ASSERT_EQ(setup.Terrains().size(), 2u);
    // The samples stay 20 units inside the track's edges: a terrain 1000 wide is sampled from -480
    // up to, but not including, 480.
    const float half = 0.5f * track.fTerWorldSize;
    // Each comparison adds 0 or 1, and samples goes up with each step of the inner loop. The two
    // are equal only if the horizon lies more than 1 unit lower at every sampled point.
    int below = 0, samples = 0;
    for (float x = -half + 20.f; x < half - 20.f; x += 37.f)
        for (float z = -half + 20.f; z < half - 20.f; z += 41.f, ++samples)
            below += setup.Terrains()[1]->heightAtXZ(x, z) < setup.Terrains()[0]->heightAtXZ(x, z) - 1.f;
    EXPECT_EQ(below, samples) << "the horizon never pokes through the track";
}

INSTANTIATE_TEST_SUITE_P(Tracks, ScenicTrack, testing::Values("Isl6-Flooded", "For2-Hills", "Des4-Canyon"));
