// A river on a user's copy of the flat test track, raced in this process: with the water
// refraction of the options on, its surface wears the river material itself; with it
// off, the material's low-quality twin ("_lq"), which needs no refraction picture. The
// two materials are made here: no shipped track has a river.
#include "e2e/InProcessRace.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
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
// The copy, named `name`, with a second road file: the oval again, as a river.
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
        const std::set<std::string> want = {refract ? "River_water" : "River_water_lq"};
        EXPECT_EQ(RiverMaterials(*a.sc), want);
    }
}
