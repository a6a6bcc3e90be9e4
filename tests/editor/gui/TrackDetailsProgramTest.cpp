// The track page shows the details of the track chosen in the list, read from its files
// by the common GUI: the terrain size always, the road's statistics once its road file
// has them (for the loaded track, from its built road), and the previews on the page's images.
#include "EditorPress.h"
#include "common/gui/TextFormat.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <OgreQuaternion.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
class TrackDetailsProgramTest : public EditorPressTest
{
};
} // namespace

TEST_F(TrackDetailsProgramTest, ChosenTrackShowsTerrainSizeRoadStatisticsAndPreviews)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdDetails", SmallWindow);
    LookAtTheSky();
    Press("track_details.press");

    vl::Scene sc;
    ASSERT_TRUE(sc.LoadXml((ShippedTrack("Test1-Flat") / "scene.xml").string()));
    ASSERT_FALSE(sc.tds.empty());
    const std::string terrain = vl::FloatToStr(sc.tds[0].fTerWorldSize * 0.001f, 1, 3) + " km";

    const std::vector<std::string> length = Texts("0st", true), size = Texts("1st", true), width = Texts("2st", true);
    ASSERT_EQ(length.size(), 2u) << Tail();
    ASSERT_EQ(size.size(), 2u) << Tail();
    ASSERT_EQ(width.size(), 2u) << Tail();
    // The shipped road file has no statistics: only the terrain's size.
    EXPECT_EQ(length[0], "");
    EXPECT_EQ(size[0], terrain);
    EXPECT_EQ(width[0], "");
    // The saved copy has them: its road's length and width.
    SplineRoad road;
    ASSERT_TRUE(road.LoadFile((trk / "road.xml").string(), false));
    ASSERT_GT(road.st.length, 100.f) << "the save writes the statistics";
    EXPECT_EQ(length[1], vl::FloatToStr(road.st.length * 0.001f, 1, 3) + " km");
    EXPECT_EQ(size[1], terrain);
    EXPECT_EQ(width[1], vl::FloatToStr(road.st.width, 1, 3) + " m");
    const std::vector<std::string> height = Texts("3st", true);
    ASSERT_EQ(height.size(), 1u) << Tail();
    EXPECT_EQ(height[0], vl::FloatToStr(road.st.height, 0, 2) + " m");

    // The view preview image shows the previews' texture.
    const std::vector<std::string> img = Logged(log, "image TrackImg0");
    ASSERT_EQ(img.size(), 1u) << Tail();
    EXPECT_EQ(img[0].rfind("PrvView", 0), 0u) << img[0];
    EXPECT_EQ(log.find("!Error: the track previews need the renderer"), std::string::npos) << Tail();
    // A click on it shows the large one over the menus, a click on that hides it again.
    const std::vector<std::string> large = Logged(log, "image TrackImg2");
    ASSERT_EQ(large.size(), 2u) << Tail();
    EXPECT_EQ(large[0], "PrvView shown");
    EXPECT_EQ(large[1], "PrvView hidden");
}

// Opened on the loaded track before any save, the page shows its built road's figures: the
// same the save then writes to its road file, which had none.
TEST_F(TrackDetailsProgramTest, LoadedTrackShowsItsRoadFiguresBeforeTheyAreSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdDetailsLoaded", SmallWindow);
    LookAtTheSky();
    SplineRoad before;
    ASSERT_TRUE(before.LoadFile((trk / "road.xml").string(), false));
    ASSERT_LT(before.st.length, 0.1f) << "the copied road file has no statistics";
    Press("track_details_loaded.press");

    SplineRoad road;
    ASSERT_TRUE(road.LoadFile((trk / "road.xml").string(), false));
    ASSERT_GT(road.st.length, 100.f) << "the save writes the statistics";
    const std::vector<std::string> length = Texts("0st", true), width = Texts("2st", true), height = Texts("3st", true);
    ASSERT_EQ(length.size(), 1u) << Tail();
    ASSERT_EQ(width.size(), 1u) << Tail();
    ASSERT_EQ(height.size(), 1u) << Tail();
    EXPECT_EQ(length[0], vl::FloatToStr(road.st.length * 0.001f, 1, 3) + " km");
    EXPECT_EQ(width[0], vl::FloatToStr(road.st.width, 1, 3) + " m");
    EXPECT_EQ(height[0], vl::FloatToStr(road.st.height, 0, 2) + " m");
}

// The chosen track's start is marked over its terrain preview: where the start lies on the
// terrain, turned to its heading, and drawn.
TEST_F(TrackDetailsProgramTest, StartMarkerStandsOnTheStartTurnedToItsHeading)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdStartMarker");
    Press("track_start_marker.press", {"CI=1"}, false);

    vl::Scene sc;
    ASSERT_TRUE(sc.LoadXml((ShippedTrack("Des4-Canyon") / "scene.xml").string()));
    ASSERT_FALSE(sc.tds.empty());
    const Ogre::Vector3& p = sc.startPos[0];
    const float s = sc.tds[0].fTerWorldSize;

    const std::vector<std::vector<float>> map = Lines("GUI press: tree TrackMap0 "),
                                          pos = Lines("GUI press: tree TrackPos0 "),
                                          turn = Lines("GUI press: turn TrackPos0 ");
    ASSERT_EQ(map.size(), 1u) << "the terrain preview is shown" << Tail();
    ASSERT_EQ(pos.size(), 1u) << "and the marker in it" << Tail();
    ASSERT_EQ(turn.size(), 1u) << Tail();
    ASSERT_EQ(map[0].size(), 4u);
    ASSERT_EQ(pos[0].size(), 4u);
    const float tw = map[0][2], th = map[0][3], mw = pos[0][2], mh = pos[0][3];
    EXPECT_EQ(pos[0][0] - map[0][0], float(int((p.y / s + 0.5f) * tw - mw * 0.5f)));
    EXPECT_EQ(pos[0][1] - map[0][1], float(int((p.x / s + 0.5f) * th - mh * 0.5f)));
    EXPECT_TRUE(pos[0][0] >= map[0][0] && pos[0][1] >= map[0][1] && pos[0][0] + mw <= map[0][0] + tw &&
                pos[0][1] + mh <= map[0][1] + th)
        << "on the terrain picture";

    const vl::SimQuat& q = sc.startRot[0];
    ASSERT_EQ(turn[0].size(), 3u);
    EXPECT_NEAR(turn[0][0], Ogre::Quaternion(q.x, q.y, q.z, q.w).getPitch().valueRadians(), 1e-4f);
    EXPECT_NE(turn[0][0], 0.f) << "the track's start is not along the map's axis";
    EXPECT_NE(log.find("GUI press: image TrackPos0 track_pos.png shown"), std::string::npos) << Tail();
}
