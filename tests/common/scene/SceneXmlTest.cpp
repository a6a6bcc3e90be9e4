/*
 * Loads small scene files through Scene::LoadXml and checks the fields they fill, the defaults
 * they leave, and the log lines for bad input. The fixture gives the scene its reverb, fluid and
 * surface tables before the load, because names in the file are resolved against them while it is
 * read. Heightmap files, where a test makes them, must also be in the track folder before the
 * load, since terrain sizes come from them. The last tests load twice, or load damaged files, to
 * show what a load replaces and what it leaves alone.
 */
#include "TrackDir.h"
#include "common/data/FluidsXml.h"
#include "common/scene/Scene.h"
#include "../testutil/LogLines.h"
#include <gtest/gtest.h>

using namespace vl;

namespace
{
// Holds a track folder and the three lookup tables. The scene keeps plain pointers to the tables,
// so it is declared after them and is destroyed before them.
class SceneXmlTest : public ::testing::Test
{
protected:
    SceneXmlTest() : trk("scene")
    {
        ReverbSet forest;
        forest.name = "Forest";
        forest.normal = "FOREST";
        reverbs.revs.push_back(forest);
        // The name maps count from 1, while the ids stored in the scene count from 0.
        reverbs.nameToId["Forest"] = 1;
        reverbs.base.normal = "GENERIC";

        FluidParams water;
        water.name = "water";
        water.idParticles = 3;
        water.deep = true;
        fluids.fls.push_back(water);
        fluids.flMap["water"] = 1;

        surfaces = {{"Default", 1}, {"Grass", 2}, {"Rock", 3}, {"Asphalt", 4}};
        sc.pReverbsXml = &reverbs;
        sc.pFluidsXml = &fluids;
        sc.surf_map = &surfaces;
    }
    TrackDir trk;
    ReverbsXml reverbs;
    FluidsXml fluids;
    SurfaceMap surfaces;
    Scene sc;
};
} // namespace

TEST_F(SceneXmlTest, ReadsEveryElementWhateverTheRootName)
{
    std::string path = trk.Scene("full.xml");
    ASSERT_TRUE(sc.LoadXml(path));

    EXPECT_EQ(sc.baseTrk, "Test1-Flat");
    EXPECT_EQ(sc.secEdited, 42);
    EXPECT_TRUE(sc.asphalt);
    EXPECT_FLOAT_EQ(sc.damageMul, 0.5f);
    EXPECT_FALSE(sc.road1mtr);
    EXPECT_TRUE(sc.denyReversed && sc.needLights);
    EXPECT_FALSE(sc.noWrongChks);
    EXPECT_FLOAT_EQ(sc.gravity, 7.f);
    EXPECT_EQ(sc.startPos[1], Ogre::Vector3(4, 5, 6));
    EXPECT_EQ(sc.startRot[1], SimQuat(0, 0, 1, 0));
    EXPECT_EQ(sc.rorExport.rtx, 3); // read as a float, truncated
    EXPECT_TRUE(sc.rorExport.col);
    EXPECT_FLOAT_EQ(sc.rorExport.aA, 0.1f);
    EXPECT_EQ(sc.sAmbient, "forest");
    EXPECT_EQ(sc.revSet.normal, "FOREST");
    EXPECT_EQ(sc.skyMtr, "sky/dawn");
    EXPECT_EQ(sc.rainEmit[0], 100);
    EXPECT_EQ(sc.rainName[0], "Rain");
    EXPECT_FLOAT_EQ(sc.skyYaw, 15.f);
    EXPECT_FLOAT_EQ(sc.ldPitch, 40.f);
    EXPECT_FLOAT_EQ(sc.windAmp, 0.7f);
    EXPECT_FLOAT_EQ(sc.windFreq, 0.4f); // absent: default
    EXPECT_EQ(sc.camDir, Ogre::Vector3(0, 0, -1));
}

TEST_F(SceneXmlTest, FogWithoutColor2CopiesTheFirstColour)
{
    ASSERT_TRUE(sc.LoadXml(trk.Scene("full.xml")));
    EXPECT_EQ(sc.fogClr, HsvColour(0, 1, 1, 1, 0));
    EXPECT_EQ(sc.fogClr2, sc.fogClr);
    EXPECT_EQ(sc.fogClrH, HsvColour(0.73f, 0.86f, 1, 1, 0)); // no fogH: default

    // The second load goes into the same scene and gives two different fog colours, so the copy
    // above happens only when the file has no second colour.
    ASSERT_TRUE(sc.LoadXml(trk.Scene("nodens.xml")));
    EXPECT_NE(sc.fogClr2, sc.fogClr);
}

TEST_F(SceneXmlTest, FluidsResolveAgainstTheTable)
{
    LogCapture log;
    ASSERT_TRUE(sc.LoadXml(trk.Scene("full.xml")));
    ASSERT_EQ(sc.fluids.size(), 2u);
    // "water" is 1 in the map and becomes id 0, and its particle id and depth flag are copied from
    // the table. The unknown "lava" stays in the list with -1 for both ids and is reported.
    EXPECT_EQ(sc.fluids[0].id, 0);
    EXPECT_EQ(sc.fluids[0].hq, 1);
    EXPECT_EQ(sc.fluids[0].idParticles, 3);
    EXPECT_TRUE(sc.fluids[0].deep);
    EXPECT_EQ(sc.fluids[1].id, -1);
    EXPECT_EQ(sc.fluids[1].idParticles, -1);
    EXPECT_EQ(sc.fluids[1].hq, 2);
    EXPECT_TRUE(HasLine(log, "!Warning: Scene fluid name: lava not found in xml!"));
}

TEST_F(SceneXmlTest, HeightmapSizesPerTerrainNumber)
{
    // The side of a terrain is the square root of the number of heights: 1025 * 1025 gives 1025.
    // The first terrain's file carries no number; the later ones are numbered 2 and 3.
    trk.Hmap("heightmap.f32", 1025 * 1025);
    trk.Hmap("heightmap2.f32", 256 * 256);
    LogCapture log;
    ASSERT_TRUE(sc.LoadXml(trk.Scene("full.xml")));
    ASSERT_EQ(sc.tds.size(), 3u); // two in "terrains", one at the root

    const TerrainData& t0 = sc.tds[0];
    EXPECT_EQ(t0.iTerSize, 1025);
    // A side of 1025 gives 1024 here, while the side of 256 below stays 256.
    EXPECT_EQ(t0.iVertsX, 1024);
    EXPECT_FLOAT_EQ(t0.ofsZ, 2.f);
    EXPECT_FLOAT_EQ(t0.fTerWorldSize, 2048.f);
    EXPECT_EQ(sc.tds[1].iTerSize, 256);
    EXPECT_EQ(sc.tds[1].iVertsX, 256);
    EXPECT_EQ(sc.tds[1].iHorizon, 1);
    EXPECT_EQ(sc.tds[2].iTerSize, 1024); // no heightmap3.f32: sizes kept
    EXPECT_EQ(CountStarting(log, "Terrains error! No hmap file: "), 1);
    EXPECT_TRUE(HasLine(log, "Terrains error! No hmap file: " + (trk.dir / "heightmap3.f32").string()));
}

TEST_F(SceneXmlTest, TerrainLayersRoadLayersAndTriplanar)
{
    LogCapture log;
    ASSERT_TRUE(sc.LoadXml(trk.Scene("full.xml")));
    const TerrainData& t = sc.tds[0];
    EXPECT_FALSE(t.collis);
    EXPECT_FALSE(t.bL);
    EXPECT_TRUE(t.bR);
    EXPECT_FLOAT_EQ(t.posX, 100.f);

    EXPECT_EQ(t.layersAll[0].texFile, "grass.jpg");
    EXPECT_FLOAT_EQ(t.layersAll[0].tiling, 10.f);
    EXPECT_EQ(t.layersAll[0].surfId, 1);
    EXPECT_NEAR(t.layersAll[0].tcl.a, 0.5f, 1e-6f);
    EXPECT_TRUE(t.layersAll[1].triplanar); // triplanar="0" still counts
    EXPECT_FLOAT_EQ(t.layersAll[1].nFreq[0], 5.f);
    EXPECT_FLOAT_EQ(t.layersAll[1].nPers[1], 0.9f);
    EXPECT_EQ(t.layersAll[1].nOct[0], 7);
    EXPECT_NEAR(t.layersAll[2].nFreq[0], 25.f + 4.f * 1.3f, 1e-5f); // road texture did not count
    EXPECT_FALSE(t.layersAll[2].on);
    EXPECT_EQ(t.layersAll[5].texFile, "ice.jpg"); // the seventh plain texture is dropped

    // Layer 2 is switched off, so the list goes from 1 straight to 3.
    EXPECT_EQ(t.layers, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(t.triplanarLayer1, 1);
    EXPECT_EQ(t.triplanarLayer2, 4);
    EXPECT_EQ(t.triplCnt, 2);

    EXPECT_EQ(sc.roadLayers[1].surfName, "Asphalt");
    EXPECT_FLOAT_EQ(sc.roadLayers[1].dust, 0.3f);
    EXPECT_FLOAT_EQ(sc.roadLayers[1].tiling, 8.f); // not in the element: kept
    // "Asphalt" is 4 in the fixture's table, which counts from 1, so the stored id is 3.
    EXPECT_EQ(sc.roadLayers[1].surfId, 3);
    EXPECT_EQ(sc.roadLayers[0].surfName, "Default");
    EXPECT_TRUE(HasLine(log, "! scene.xml: road layer 5 above 4 ignored"));
    // The layer with the number out of range must not land in another slot either.
    for (const TerrainLayer& r : sc.roadLayers) EXPECT_NE(r.surfName, "Broken");

    EXPECT_EQ(sc.sParDust, "Dust2");
    EXPECT_EQ(sc.sFluidWater, "FluidWater");
    EXPECT_EQ(sc.sFluidMud, "FluidMud");
}

TEST_F(SceneXmlTest, VegetationAndGrass)
{
    // The tree density is scaled by the terrain's area, so the heightmap that sets its size has to
    // exist before the load.
    trk.Hmap("heightmap.f32", 1025 * 1025);
    ASSERT_TRUE(sc.LoadXml(trk.Scene("full.xml")));
    // The file's density is per 1000000 square units of terrain: 0.5 * 1000000 / 4194304 is about
    // 0.119. The grass density below is taken unscaled.
    EXPECT_NEAR(sc.densTrees, 0.5f * 1000000.f / (2048.f * 2048.f), 1e-6f);
    EXPECT_FLOAT_EQ(sc.densGrass, 0.3f);
    EXPECT_EQ(sc.grDensSmooth, 4);
    EXPECT_EQ(sc.trRdDist, 3);

    EXPECT_TRUE(sc.grLayers[0].on);
    EXPECT_EQ(sc.grLayers[0].material, "grassA");
    EXPECT_EQ(sc.grLayers[0].iChan, 1);
    // A grass layer that is off still keeps its material name.
    EXPECT_FALSE(sc.grLayers[1].on);
    EXPECT_EQ(sc.grLayers[1].material, "grassB");
    EXPECT_FALSE(sc.grLayers[2].on);
    EXPECT_EQ(sc.grLayers[2].material, "grassJungle");

    EXPECT_FLOAT_EQ(sc.grChan[0].angMin, 5.f);
    EXPECT_FLOAT_EQ(sc.grChan[0].nFreq, 10.f);
    EXPECT_FLOAT_EQ(sc.grChan[1].nFreq, 28.f);

    // vegUsed lists the indices of the layers that are on, so the gap at 1 stays visible in it.
    EXPECT_EQ(sc.vegUsed, (std::vector<int>{0, 2}));
    EXPECT_EQ(sc.vegLayers[2].maxRdist, 9);
    EXPECT_FALSE(sc.vegLayers[3].on);
}

TEST_F(SceneXmlTest, ObjectsEmittersCollectiblesFields)
{
    ASSERT_TRUE(sc.LoadXml(trk.Scene("full.xml")));
    ASSERT_EQ(sc.objects.size(), 2u);
    EXPECT_TRUE(sc.objects[0].isStatic);
    EXPECT_FALSE(sc.objects[0].shadow);
    EXPECT_EQ(sc.objects[0].scale, Ogre::Vector3(2, 2, 2));
    EXPECT_EQ(sc.objects[1].rot, SimQuat(0, -1, 0, 0));
    EXPECT_TRUE(sc.objects[1].shadow);

    ASSERT_EQ(sc.emitters.size(), 1u);
    EXPECT_EQ(sc.emitters[0].size, Ogre::Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(sc.emitters[0].pitch, -45.f);
    EXPECT_TRUE(sc.emitters[0].isStatic);

    ASSERT_EQ(sc.collects.size(), 2u);
    EXPECT_EQ(sc.collects[0].name, "gem2");
    EXPECT_FLOAT_EQ(sc.collects[0].scale, 2.f);
    EXPECT_EQ(sc.collects[1].name, "gem1b");
    EXPECT_EQ(sc.collects[1].group, 3);

    ASSERT_EQ(sc.fields.size(), 2u);
    EXPECT_EQ(sc.fields[0].type, 2);
    EXPECT_EQ(sc.fields[0].dir2, SimQuat(0, 1, 0, 0));
    EXPECT_EQ(sc.fields[1].type, 0);
}

TEST_F(SceneXmlTest, ListsDoNotAccumulateAcrossLoads)
{
    std::string path = trk.Scene("full.xml");
    ASSERT_TRUE(sc.LoadXml(path));
    ASSERT_TRUE(sc.LoadXml(path));
    EXPECT_EQ(sc.fields.size(), 2u);
    EXPECT_EQ(sc.objects.size(), 2u);
    EXPECT_EQ(sc.tds.size(), 3u);
    // The frequencies fit 25 + 3 * channel, which gives 28 and 34. Adding the offset again to the
    // values of the first load would give 31 and 43.
    EXPECT_FLOAT_EQ(sc.grChan[1].nFreq, 28.f);  // the channel offset is applied once
    EXPECT_FLOAT_EQ(sc.grChan[3].nFreq, 34.f);

    Scene gems;
    std::string cpath = trk.Scene("collect.xml");
    // Collectibles have their own loader, so a separate scene checks that its group list is also
    // rebuilt and not extended.
    ASSERT_TRUE(gems.LoadCollectiblesXml(cpath));
    ASSERT_TRUE(gems.LoadCollectiblesXml(cpath));
    EXPECT_EQ(gems.collectGroups, (std::vector<int>{0, 1, 2, 2, 0}));
}

TEST_F(SceneXmlTest, DensTreesWithoutTerrainIsIgnored)
{
    LogCapture log;
    ASSERT_TRUE(sc.LoadXml(trk.Scene("nodens.xml")));
    // Tree density needs an area to be scaled by and falls to 0 without one; grass density needs
    // none and is kept.
    EXPECT_FLOAT_EQ(sc.densTrees, 0.f);
    EXPECT_FLOAT_EQ(sc.densGrass, 0.2f);
    EXPECT_TRUE(HasLine(log, "! scene.xml: densTrees ignored, no terrain to scale it by"));
}

TEST_F(SceneXmlTest, TruncatedFileLoadsWhatStandsBeforeTheCut)
{
    LogCapture log;
    // A cut file still counts as loaded: the call returns true, but the error is logged once.
    // Elements before the cut are applied, down to the second object.
    ASSERT_TRUE(sc.LoadXml(trk.Scene("truncated.xml")));
    EXPECT_FLOAT_EQ(sc.gravity, 5.f);
    EXPECT_EQ(sc.startPos[0], Ogre::Vector3(7, 8, 9));
    EXPECT_EQ(sc.skyMtr, "sky/cut");
    ASSERT_EQ(sc.objects.size(), 2u);
    EXPECT_EQ(sc.objects[1].name, "b.mesh");
    EXPECT_EQ(CountStarting(log, "!Error: Can't load scene.xml: "), 1);
}

TEST_F(SceneXmlTest, UnreadableFileLeavesTheSceneUnchanged)
{
    // Fills the scene first, so that the checks after the failed loads can tell kept values from
    // defaults.
    ASSERT_TRUE(sc.LoadXml(trk.Scene("full.xml")));
    LogCapture log;
    std::string bad = (trk.dir / "scene.xml").string();
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before LoadXml opens the file.
    std::ofstream(bad) << "not xml at all";
    EXPECT_FALSE(sc.LoadXml(bad));
    EXPECT_EQ(sc.skyMtr, "sky/dawn");
    EXPECT_EQ(sc.objects.size(), 2u);
    // A file that does not exist fails in the same way as one that holds no XML.
    EXPECT_FALSE(sc.LoadXml((trk.dir / "missing.xml").string()));
    EXPECT_TRUE(HasLine(log, "!Error: Can't load scene.xml: " + bad));
    EXPECT_FALSE(sc.LoadCollectiblesXml(bad));
}
