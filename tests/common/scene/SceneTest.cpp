/*
 * Checks the parts of Scene that work on data already in memory: start places, fluid depth,
 * terrain layer lists and the lookups in shared tables. Each test fills a Scene or TerrainData by
 * hand and calls one update or query. Where a table or an index is missing, the scene keeps a
 * fallback value and logs a line, which LogCapture collects.
 */
#include "common/scene/Scene.h"
#include "../testutil/LogLines.h"
#include <gtest/gtest.h>

using namespace vl;

TEST(Scene, StartOfFurtherPlayersLiesAlongLocalMinusX)
{
    Scene sc;
    sc.startPos[0] = Ogre::Vector3(10, 20, 30);
    sc.startRot[0] = SimQuat(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)); // 90 degrees about z
    sc.startPos[1] = Ogre::Vector3(1, 2, 3);
    sc.startRot[1] = SimQuat(0, 0, 1, 0);

    // Index 2 stands 12 units along the start's own -x. The quarter turn about z makes that -12
    // along y, so y is 20 - 12 = 8.
    Scene::Start s = sc.GetStart(2, 0);
    EXPECT_NEAR(s.pos.x, 10.f, 1e-4f);
    EXPECT_NEAR(s.pos.y, 8.f, 1e-4f); // -12 along x turned to -12 along y
    EXPECT_NEAR(s.pos.z, 30.f, 1e-4f);
    EXPECT_EQ(s.rot, sc.startRot[0]);

    Scene::Start second = sc.GetStart(0, 1);
    EXPECT_EQ(second.pos, sc.startPos[1]);
    EXPECT_EQ(second.rot, sc.startRot[1]);
}

TEST(Scene, StartIndexOutOfRangeUsesTheFirstStart)
{
    Scene sc;
    sc.startPos[0] = Ogre::Vector3(5, 5, 5);
    LogCapture log;
    EXPECT_EQ(sc.GetStart(0, 2).pos, sc.startPos[0]);
    EXPECT_EQ(CountStarting(log, "! GetStart: start index out of range"), 1);
}

TEST(Scene, DepthInFluids)
{
    Scene sc;
    // pos.y is the surface and the box reaches down by size.y, while x and z are centred. So a
    // spans y 5 to 10 and b spans y 4 to 12 with x 3 to 7; at (5, 8, 0) the depths are 2 and 4.
    FluidBox a, b;
    a.pos = Ogre::Vector3(0, 10, 0), a.size = Ogre::Vector3(20, 5, 20);
    b.pos = Ogre::Vector3(5, 12, 0), b.size = Ogre::Vector3(4, 8, 4);
    sc.fluids = {a, b};
    struct Case
    {
        Ogre::Vector3 p;
        float depth;
    } cases[] = {
        {{0, 8, 0}, 2.f},  // in a only
        {{5, 8, 0}, 4.f},  // in both: the larger depth
        {{10, 8, 0}, 0.f}, // on a's side
        {{0, 10, 0}, 0.f}, // on the surface
        {{0, 5, 0}, 0.f},  // on the bottom
        {{30, 8, 0}, 0.f}, // outside
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(sc.GetDepthInFluids(c.p), c.depth) << c.p;
}

TEST(Scene, TriplanarNumbersCountEnabledLayers)
{
    TerrainData td;
    for (auto& l : td.layersAll) l.on = true;
    td.layersAll[4].triplanar = td.layersAll[5].triplanar = true;
    td.UpdateLayers();
    // The list stops at four layers, yet the triplanar numbers still point at 4 and 5.
    EXPECT_EQ(td.layers, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(td.triplanarLayer1, 4);
    EXPECT_EQ(td.triplanarLayer2, 5);
    EXPECT_EQ(td.triplCnt, 2);
}

TEST(Scene, ReverbSetByNameOrTheBaseSet)
{
    ReverbsXml rx;
    rx.base.normal = "GENERIC";
    ReverbSet cave;
    cave.name = "Cave";
    cave.normal = "CAVE";
    rx.revs.push_back(cave);
    // The ids in the map start at 1, so 1 means revs[0].
    rx.nameToId["Cave"] = 1;

    Scene sc;
    LogCapture log;
    sc.sReverbs = "Cave";
    sc.UpdRevSet();
    EXPECT_TRUE(HasLine(log, "! UpdRevSet no pReverbsXml"));

    sc.pReverbsXml = &rx;
    sc.UpdRevSet();
    EXPECT_EQ(sc.revSet.normal, "CAVE");
    for (const char* name : {"Nowhere", ""})
    {
        sc.sReverbs = name;
        sc.UpdRevSet();
        EXPECT_EQ(sc.revSet.normal, "GENERIC") << name;
    }
    EXPECT_EQ(CountStarting(log, "! UpdRevSet reverbs set not found, using base: "), 2);
}

TEST(Scene, MissingTablesSkipResolution)
{
    Scene sc;
    sc.fluids.resize(1);
    LogCapture log;
    sc.UpdateFluidsId();
    sc.UpdateSurfId();
    EXPECT_EQ(sc.fluids[0].id, -1);
    EXPECT_TRUE(HasLine(log, "! UpdateFluidsId no pFluidsXml"));
    EXPECT_TRUE(HasLine(log, "! UpdateSurfId no surf_map"));
}
