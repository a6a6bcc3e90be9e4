// The camera views, links and track tools as a track author clicks them in the running
// editor: the camera's pose, the page handed to the desktop, and the saved track.
#include "EditorPress.h"
#include "GameRun.h"
#include "GuiLog.h"
#include "common/AxisConvert.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <OgreVector.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
const fs::path Tracks = fs::path(VL_SOURCE_DIR) / "data" / "tracks";
using EditButtonsProgramTest = EditorPressTest;

std::unique_ptr<SplineRoad> Road(const fs::path& file)
{
    auto r = std::make_unique<SplineRoad>();
    EXPECT_TRUE(r->LoadFile(file.string(), true)) << file;
    return r;
}
} // namespace

// Each button puts the camera at its view of the terrain, Alt+Z toggles the top view;
// the help page's link goes to xdg-open as one argument (a stand-in here, which only
// writes it down); the material editor button opens the materials window, which the
// next start shows again.
TEST_F(EditButtonsProgramTest, CameraViewsDocumentationLinkAndMaterialEditor)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdViews", SmallWindow);
    const fs::path bin = home / "bin", opened = home / "opened.txt";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << opened.string()
                                    << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    Press("camera_views.press", {"CI=1", "PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin")}, false);

    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(scene.tds.size(), 1u);
    const float h = 0.5f * scene.tds[0].fTerWorldSize;
    ASSERT_GT(h, 100.f) << "the terrain's size was read";
    const std::vector<std::vector<float>> cams = Lines("GUI press: camera ");
    ASSERT_EQ(cams.size(), 11u) << Tail();

    struct View
    {
        const char* button;
        Ogre::Vector3 pos, dir;
    };
    const float top = h / std::tan(0.3926991f);
    const View views[] = {
        {"CamView1", {0.8f * h, 60.f, 0.f}, {-1.f, -0.3f, 0.f}},
        {"CamView2", {0.6f * h, 80.f, 0.6f * h}, {-1.f, -0.5f, -1.f}},
        {"CamView3", {-0.7f * h, 80.f, -0.5f * h}, {0.8f, -0.5f, 0.5f}},
        {"CamView4", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}}, // behind the start, below
        {"CamTop", {0.f, top, 0.f}, {-0.0001f, -1.f, 0.f}},
        {"CamLeft", {0.f, 20.f, h}, {0.f, 0.f, -1.f}},
        {"CamRight", {0.f, 20.f, -h}, {0.f, 0.f, 1.f}},
        {"CamFront", {h, 20.f, 0.f}, {-1.f, 0.f, 0.f}},
        {"CamBack", {-h, 20.f, 0.f}, {1.f, 0.f, 0.f}},
    };
    for (size_t i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(views[i].button);
        ASSERT_EQ(cams[i].size(), 6u);
        const Ogre::Vector3 p(cams[i][0], cams[i][1], cams[i][2]), d(cams[i][3], cams[i][4], cams[i][5]);
        if (i == 3)
        {
            // 15 behind the start and 7 above it, looking along the start's way, tilted down.
            const Ogre::Vector3 start = axes::ToOgreVec(scene.startPos[0].ptr());
            const Ogre::Vector3 back = start - p;
            EXPECT_NEAR(back.y, -7.f, 0.01f);
            EXPECT_NEAR(Ogre::Vector2(back.x, back.z).length(), 15.f, 0.01f);
            const Ogre::Vector3 want = Ogre::Vector3(back.x / 15.f, -0.3f, back.z / 15.f).normalisedCopy();
            EXPECT_GT(d.dotProduct(want), 0.9999f);
            continue;
        }
        EXPECT_LT(p.distance(views[i].pos), 0.01f) << p;
        EXPECT_GT(d.dotProduct(views[i].dir.normalisedCopy()), 0.9999f) << d;
    }

    // The top view key: the whole terrain from above, then the view before it again.
    for (size_t i : {size_t(9), size_t(10)}) ASSERT_EQ(cams[i].size(), 6u);
    EXPECT_NEAR(cams[9][1], top, 0.01f);
    EXPECT_LT(cams[9][4], -0.999f) << "looking down";
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(cams[10][k], cams[8][k], 1e-3f) << k;

    // The stand-in may still be writing when the editor is gone.
    for (int i = 0; i < 50 && gamerun::ReadText(opened).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(gamerun::ReadText(opened), "1\nhttps://vellora3.example.org/docs/editor\n");

    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    int menu = -1;
    bool inMain = true;
    EXPECT_TRUE(cfg.Get("game.in_menu", menu) && cfg.Get("game.in_main", inMain));
    EXPECT_EQ(menu, 4) << "the materials window";
    EXPECT_FALSE(inMain);
    // Closed in the top view: the camera kept for the next start is the one from before it.
    const char* keys[] = {"set_cam.px", "set_cam.py", "set_cam.pz", "set_cam.dx", "set_cam.dy", "set_cam.dz"};
    for (size_t k = 0; k < 6; ++k)
    {
        float v = 0.f;
        EXPECT_TRUE(cfg.Get(keys[k], v)) << keys[k];
        EXPECT_NEAR(v, cams[8][k], 1e-3f) << keys[k];
    }
}

// Another track's road materials and building values, not its points; the game rules,
// sun, fog, tree density and a layer's dust as clicked, the description as typed; the loaded track refused as
// its own copy source, with a message.
TEST_F(EditButtonsProgramTest, CopyRoadParsAndGameRulesAreSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTools", SmallWindow);
    Press("road_pars_rules.press");
    EXPECT_NE(log.find("Message: Track - Copy: The track to copy from is the loaded one."), std::string::npos)
        << Tail();

    const auto pBefore = Road(Tracks / "Test1-Flat" / "road.xml"),
               pFrom = Road(Tracks / "Des4-Canyon" / "road.xml");
    const auto pAfter = Road(trk / "road.xml");
    const SplineRoad &before = *pBefore, &from = *pFrom, &after = *pAfter;
    ASSERT_NE(before.sMtrRoad[0], from.sMtrRoad[0]);
    ASSERT_NE(before.visDist, from.visDist);
    for (int i = 0; i < SplineRoad::MTRs; ++i)
    {
        EXPECT_EQ(after.sMtrRoad[size_t(i)], from.sMtrRoad[size_t(i)]) << i;
        EXPECT_EQ(after.sMtrPipe[size_t(i)], from.sMtrPipe[size_t(i)]) << i;
    }
    struct Value
    {
        const char* name;
        float SplineRoad::*v;
    };
    for (const Value& v : {Value{"heightOfs", &SplineRoad::heightOfs}, Value{"visDist", &SplineRoad::visDist},
                           Value{"visBehind", &SplineRoad::visBehind}, Value{"tcMul", &SplineRoad::tcMul},
                           Value{"skirtH", &SplineRoad::skirtH}, Value{"mergeLen", &SplineRoad::mergeLen},
                           Value{"colR", &SplineRoad::colR}, Value{"wsPm", &SplineRoad::wsPm}})
        EXPECT_FLOAT_EQ(after.*v.v, from.*v.v) << v.name;
    EXPECT_EQ(after.sMtrWall, before.sMtrWall) << "walls stay";
    EXPECT_EQ(after.sTxtDesc, "Oval with the canyon's road values") << "typed on the tracks page";
    ASSERT_EQ(after.getNumPoints(), before.getNumPoints())
        << "the points stay, the refused copy changed nothing";
    for (int i = 0; i < after.getNumPoints(); ++i)
        EXPECT_LT(std::abs(after.mP[size_t(i)].pos.x - before.mP[size_t(i)].pos.x), 0.01f) << i;

    vl::Scene was, is;
    ASSERT_TRUE(was.LoadXml((Tracks / "Test1-Flat" / "scene.xml").string()));
    ASSERT_TRUE(is.LoadXml((trk / "scene.xml").string()));
    EXPECT_EQ(is.denyReversed, !was.denyReversed);
    EXPECT_EQ(is.needLights, !was.needLights);
    EXPECT_EQ(is.road1mtr, !was.road1mtr);
    EXPECT_EQ(is.asphalt, was.asphalt) << "not clicked";
    // The sliders' ends: the sun at the top, the fog's end near, the trees dense.
    EXPECT_GT(is.ldPitch, 85.f);
    EXPECT_LE(is.ldPitch, 90.f);
    EXPECT_LT(is.fogEnd, 50.f);
    EXPECT_GT(is.densTrees, 2.8f);
    EXPECT_EQ(is.skyYaw, was.skyYaw) << "not clicked";
    // The second layer chosen in the surfaces list, its dust at the top.
    ASSERT_EQ(is.tds.at(0).layers.size(), 2u);
    EXPECT_GT(is.tds[0].layersAll[is.tds[0].layers[1]].dust, 0.95f);
    EXPECT_EQ(is.tds[0].layersAll[is.tds[0].layers[0]].dust, was.tds[0].layersAll[was.tds[0].layers[0]].dust);
}

// Every road left without points, and no fluid, object or particle emitter in the saved track.
TEST_F(EditButtonsProgramTest, DeleteToolsEmptyTheSavedTrack)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdDelete", SmallWindow);
    // The author's track holds a second road, a fluid, two objects and an emitter.
    fs::copy_file(Tracks / "For2-Hills" / "road.xml", trk / "road2.xml");
    std::string xml = gamerun::ReadText(trk / "scene.xml");
    xml.replace(xml.find("</scene>"), 8,
                "<fluids><fluid hq=\"2\" name=\"water\" pos=\"0 -1 0\" rot=\"0 0 0\" size=\"40 2 40\" "
                "tile=\"0.02 0.02\"/></fluids>\n"
                "<objects><o name=\"crate.mesh\" stat=\"1\" pos=\"10 10 0.5\" rot=\"0 -1 0 0\" sc=\"1 1 1\"/>"
                "<o name=\"cone.mesh\" stat=\"1\" pos=\"12 10 0\" rot=\"0 -1 0 0\" sc=\"1 1 1\"/></objects>\n"
                "<emitters><e name=\"Dust\" pos=\"0 2 0\" sc=\"4 1 4\" rate=\"20\"/></emitters>\n</scene>");
    std::ofstream(trk / "scene.xml") << xml;
    vl::Scene was;
    ASSERT_TRUE(was.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(was.fluids.size(), 1u);
    ASSERT_EQ(was.objects.size(), 2u);
    ASSERT_EQ(was.emitters.size(), 1u);

    Press("delete_all.press");
    vl::Scene is;
    ASSERT_TRUE(is.LoadXml((trk / "scene.xml").string()));
    EXPECT_TRUE(is.fluids.empty());
    EXPECT_TRUE(is.objects.empty());
    EXPECT_TRUE(is.emitters.empty());
    EXPECT_EQ(is.collects.size(), was.collects.size()) << "collectibles stay";
    for (const char* f : {"road.xml", "road2.xml"})
    {
        ASSERT_TRUE(fs::exists(trk / f)) << f << ": the road stays, empty";
        EXPECT_EQ(Road(trk / f)->getNumPoints(), 0) << f;
    }
}

// Another track's road copied in, then the whole track scaled: road points and widths,
// the terrain's triangles and the start, horizontally; the factor is the one logged.
// Then three road materials picked from the pick window's list.
TEST_F(EditButtonsProgramTest, CopyRoadScaleAllAndPickRoadMaterials)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdScale", SmallWindow);
    Press("copy_road_scale.press");
    const std::vector<std::vector<float>> scaled = Lines("Track scaled by ");
    ASSERT_EQ(scaled.size(), 1u) << Tail();
    ASSERT_EQ(scaled[0].size(), 1u);
    const float f = scaled[0][0];
    EXPECT_GT(f, 1.9f) << "the factor slider's top end";
    EXPECT_LE(f, 2.f);

    const auto pFrom = Road(Tracks / "Des4-Canyon" / "road.xml"), pAfter = Road(trk / "road.xml");
    const SplineRoad &from = *pFrom, &after = *pAfter;
    ASSERT_EQ(after.getNumPoints(), from.getNumPoints()) << "the copied road";
    for (int i = 0; i < after.getNumPoints(); ++i)
    {
        const SplinePoint &a = after.mP[size_t(i)], &b = from.mP[size_t(i)];
        EXPECT_NEAR(a.pos.x, b.pos.x * f, 0.05f) << i;
        EXPECT_NEAR(a.pos.z, b.pos.z * f, 0.05f) << i;
        EXPECT_NEAR(a.width, b.width * f, 0.01f) << i;
        if (!b.onTer) EXPECT_NEAR(a.pos.y, b.pos.y, 0.05f) << i << ": a height off the terrain stays";
    }
    // Picked from the pick window's list; the other slots are the copied road's.
    EXPECT_EQ(after.sMtrRoad[0], "road_gravel");
    EXPECT_EQ(after.sMtrPipe[1], "road_dirt");
    EXPECT_EQ(after.sMtrWall, "road_wall");
    EXPECT_EQ(after.sMtrRoad[1], from.sMtrRoad[1]);
    EXPECT_EQ(after.sMtrPipe[0], from.sMtrPipe[0]);

    vl::Scene was, is;
    ASSERT_TRUE(was.LoadXml((Tracks / "Test1-Flat" / "scene.xml").string()));
    ASSERT_TRUE(is.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(is.tds.size(), 1u);
    EXPECT_NEAR(is.tds[0].fTriangleSize, was.tds[0].fTriangleSize * f, 1e-4f);
    EXPECT_NEAR(is.startPos[0].x, was.startPos[0].x * f, 0.01f);
    EXPECT_NEAR(is.startPos[0].y, was.startPos[0].y * f, 0.01f);
    EXPECT_NEAR(is.startPos[0].z, was.startPos[0].z, 0.01f) << "heights stay";
}
