// A track author places objects with the mouse and the object keys in the editor, picks
// one, moves it, copies and pastes it, lets them fall in the simulation and saves; the
// game races the saved track with them.
#include "ItemsRun.h"
#include "GameRun.h"
#include "RaceHome.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <OgreVector.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

class ObjectsProgramTest : public ItemsRunTest
{
protected:
    // The picked barrel, lifted with the right button, fell onto the flat ground in the
    // simulation and was saved where it came to rest.
    void ExpectBarrelFell(const vl::SceneObject& saved) const
    {
        const std::string line = "Object simulated: barrel from ";
        const size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << Tail();
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "the one dynamic object";
        Ogre::Vector3 from, to;
        std::string word;
        std::istringstream in(log.substr(at + line.size()));
        in >> from.x >> from.y >> from.z >> word >> to.x >> to.y >> to.z;
        ASSERT_EQ(word, "to") << log.substr(at, 200);
        EXPECT_GT(from.z, 3.f) << "lifted above the ground (simulation z is up)";
        EXPECT_LT(std::abs(to.z), 1.5f) << "lying on the ground";
        EXPECT_LT(Ogre::Vector2(to.x - from.x, to.y - from.y).length(), 3.f) << "it fell, it was not carried away";
        EXPECT_LT(saved.pos.distance(to), 0.01f) << "saved where the simulation left it";
    }
};

TEST_F(ObjectsProgramTest, RecordedObjectsAreSavedAndTheGameRacesAmongThem)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path src = CopyFlatTrack(), trk = track;

    WriteEditorKeys({{"game.track", "EdObj1"}, {"game.track_user", "on"}});
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/place_objects.json",
                      "--ut_output=" + (home / "shots").string() + "/"}),
              0)
        << out << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Objects simulation on"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("no object!"), std::string::npos) << Tail();

    // Three placed, a fourth placed and deleted again, the first pasted once more.
    vl::Scene after;
    ASSERT_TRUE(after.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(after.objects.size(), 4u) << Tail();
    EXPECT_EQ(after.objects[0].name, "barrel");
    EXPECT_EQ(after.objects[1].name, "cone");
    EXPECT_EQ(after.objects[2].name, "crate");
    EXPECT_EQ(after.objects[3].name, "barrel") << "the pasted copy";
    for (const vl::SceneObject& o : after.objects)
    {
        EXPECT_LT(std::abs(o.pos.z), 2.f) << o.name << ": on the flat ground (simulation z is up)";
        EXPECT_LT(Ogre::Vector2(o.pos.x, o.pos.y).length(), 400.f) << o.name;
    }
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            EXPECT_GT(after.objects[i].pos.distance(after.objects[j].pos), 5.f) << i << " " << j;
    // The picked barrel was dragged away from where it was placed; its copy was pasted where it lay.
    EXPECT_GT(after.objects[0].pos.distance(Added("Object added: barrel")), 4.f) << Tail();
    EXPECT_LT(after.objects[3].pos.distance(after.objects[0].pos), 0.01f);
    // A gem, a field and a fluid box, each added under the mouse and dragged.
    vl::Scene before;
    ASSERT_TRUE(before.LoadXml((src / "scene.xml").string()));
    ASSERT_EQ(after.collects.size(), before.collects.size() + 1);
    ASSERT_EQ(after.fields.size(), before.fields.size() + 1);
    ASSERT_EQ(after.fluids.size(), before.fluids.size() + 1);
    EXPECT_GT(after.collects.back().pos.distance(Added("Collectible added: gem1b")), 2.f);
    EXPECT_GT(after.fields.back().pos.distance(Added("Field added: type 0")), 2.f);
    EXPECT_GT(after.fluids.back().pos.distance(Added("Fluid added: water")), 1.f);
    EXPECT_EQ(after.fluids.back().name, "water");
    ASSERT_TRUE(fs::exists(home / "shots" / "66_RenderWindow_colour.png"));
    ExpectBarrelFell(after.objects[0]);

    std::string glog, tail;
    ASSERT_TRUE(RaceSavedTrack(glog, tail)) << tail;
    EXPECT_EQ(glog.find("CreateObjects mesh doesn't exist"), std::string::npos);
    EXPECT_EQ(glog.find(".bullet: Load Error"), std::string::npos);
}

// The whole author's session on one track: the road loop and the start of the road
// recording, then the objects, gem, field and fluid of the objects recording, added and
// dragged with the mouse, the objects simulated, saved after each; the game races the
// track with its loop, start and items.
TEST_F(ObjectsProgramTest, RoadLoopStartAndItemsBuiltOnOneTrackAreRaced)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path src = CopyFlatTrack(), trk = track;
    WriteEditorKeys({{"game.track", "EdObj1"}, {"game.track_user", "on"}});

    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/build_road_loop.json"}), 0) << out << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();
    vl::Scene before, road;
    ASSERT_TRUE(before.LoadXml((src / "scene.xml").string()));
    ASSERT_TRUE(road.LoadXml((trk / "scene.xml").string()));
    EXPECT_GT(road.startPos[0].distance(before.startPos[0]), 1.f) << "the start was placed";

    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/place_objects.json"}), 0) << out << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("no object!"), std::string::npos) << Tail();

    // The loop and the start stay as the first session left them.
    SplineRoad loop;
    ASSERT_TRUE(loop.LoadFile((trk / "road2.xml").string(), true)) << Tail();
    EXPECT_EQ(loop.getNumPoints(), 4);
    EXPECT_TRUE(loop.isLooped);
    vl::Scene after;
    ASSERT_TRUE(after.LoadXml((trk / "scene.xml").string()));
    EXPECT_LT(after.startPos[0].distance(road.startPos[0]), 1e-3f);

    // Objects, a gem, a field and a fluid: each added under the mouse and dragged away.
    ASSERT_EQ(after.objects.size(), 4u) << Tail();
    EXPECT_GT(after.objects[0].pos.distance(Added("Object added: barrel")), 4.f) << Tail();
    ASSERT_EQ(after.collects.size(), before.collects.size() + 1);
    ASSERT_EQ(after.fields.size(), before.fields.size() + 1);
    ASSERT_EQ(after.fluids.size(), before.fluids.size() + 1);
    EXPECT_GT(after.collects.back().pos.distance(Added("Collectible added: gem1b")), 2.f) << Tail();
    EXPECT_GT(after.fields.back().pos.distance(Added("Field added: type 0")), 2.f) << Tail();
    EXPECT_GT(after.fluids.back().pos.distance(Added("Fluid added: water")), 1.f) << Tail();
    ExpectBarrelFell(after.objects[0]);

    std::string glog, tail;
    ASSERT_TRUE(RaceSavedTrack(glog, tail)) << tail;
    EXPECT_NE(glog.find("road2.xml"), std::string::npos) << "the game builds the loop too\n" << tail;
    EXPECT_EQ(glog.find("CreateObjects mesh doesn't exist"), std::string::npos) << tail;
}
