// A river and a pond on a user's copy of the flat test track, raced in this process: with
// the water refraction of the options on, their surfaces wear the river's and the water's
// materials themselves; with it off, the materials' low-quality twins ("_lq"), which need
// no refraction picture. A restart on the same track for two players draws them without
// refraction, one for one player again with it. The two river materials are made here: no
// shipped track has a river.
#include "e2e/InProcessRace.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace
{
// The copy, named `name`, with a second road file: the oval again, as a river; and a
// pond of water off the road.
void CopyFlatWithARiver(const std::filesystem::path& home, const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path copy = home / "vellora3" / "tracks" / name;
    fs::create_directories(copy.parent_path());
    fs::copy(fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat", copy, fs::copy_options::recursive);
    std::stringstream road;
    road << std::ifstream(copy / "road.xml").rdbuf();
    const std::regex mtr("<mtr road=\"[^\"]*\"");
    ASSERT_TRUE(std::regex_search(road.str(), mtr));
    std::ofstream(copy / "road2.xml") << std::regex_replace(road.str(), mtr, "<mtr river=\"1\" road=\"River_water\"");
    std::stringstream scene;
    scene << std::ifstream(copy / "scene.xml").rdbuf();
    const std::string pond = "<fluids><fluid hq=\"1\" name=\"water\" pos=\"150 0 150\" rot=\"0 0 0\" size=\"12 2 12\" "
                             "tile=\"0.1 0.1\"/></fluids>\n    <terrain ";
    ASSERT_NE(scene.str().find("<terrain "), std::string::npos);
    std::ofstream(copy / "scene.xml") << std::regex_replace(scene.str(), std::regex("<terrain "), pond);
}

// The materials the river's surface items show.
std::set<std::string> RiverMaterials(const SceneContainer& sc)
{
    std::set<std::string> names;
    for (const SplineRoad* r : sc.roads)
        if (r->type == RoadType::River)
            for (const RoadSeg& s : r->vSegs)
                for (const RoadSegSlot& slot : s.road)
                    if (slot.it) names.insert(slot.it->getMesh()->getSubMesh(0)->getMaterialName());
    return names;
}

// The materials the fluid areas' surfaces show.
std::set<std::string> FluidMaterials(App& app)
{
    std::set<std::string> names;
    Ogre::SceneManager* sm = app.SceneMgr();
    for (size_t i = 0; i < app.scene->fluids.size(); ++i)
        if (const std::string top = "WtrPlane" + std::to_string(i) + "/top"; sm->hasEntity(top))
            names.insert(sm->getEntity(top)->getSubEntity(0)->getMaterialName());
    return names;
}

// The river and the pond wear the materials of this refraction.
void ExpectRefraction(App& app, bool on)
{
    EXPECT_EQ(RiverMaterials(*app.sc), std::set<std::string>{on ? "River_water" : "River_water_lq"});
    EXPECT_EQ(FluidMaterials(app), std::set<std::string>{on ? "Water" : "Water_lq"});
}
} // namespace

TEST_F(InProcessRace, ARiverFollowsTheWaterRefractionOption)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& a = app();
    for (const char* m : {"River_water", "River_water_lq"})
        Ogre::MaterialManager::getSingleton().create(m, "General");
    for (const bool refract : {true, false})
    {
        SCOPED_TRACE(refract ? "refraction on" : "refraction off");
        const std::string track = std::string("FlatRiver") + (refract ? "On" : "Off");
        ASSERT_NO_FATAL_FAILURE(CopyFlatWithARiver(home.folder, track));
        a.pSet->gui.track = track;
        a.pSet->gui.track_user = true;
        a.pSet->water_refract = refract;
        ASSERT_TRUE(a.NewGame(false, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";
        ExpectRefraction(a, refract);
        if (!refract) continue;

        // Restarts on the same track: the option goes off for two players on one screen,
        // and back on for one; the kept track's water follows each time.
        for (const int players : {2, 1})
        {
            SCOPED_TRACE(std::to_string(players) + " players");
            a.pSet->gui.local_players = players;
            ASSERT_TRUE(a.NewGame(false, false));
            ASSERT_FALSE(a.trackChanged);
            ASSERT_TRUE(PlayUntilRaceRuns()) << "the restart did not start";
            EXPECT_EQ(a.raceView.ViewCount(), players);
            EXPECT_EQ(a.pSet->water_refract, players == 1);
            ExpectRefraction(a, players == 1);
        }
    }
}
