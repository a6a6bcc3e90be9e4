// The columns under the canyon's bridge, in a race run in this process on a user's copy
// of the shipped track that gives them a textured material of their own (no other item
// of the track wears it): the road builder merges them into the cell grid's meshes, and
// those sample their textures with the filter chosen in the options, race after race.
#include "e2e/InProcessRace.h"
#include "common/grid/Grid.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "render/TexFilter.h"
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace
{
// Every surface map of the grid's cell items, as the renderer samples it now.
std::vector<const Ogre::TextureUnitState*> CellMaps(const Grid& grid, int& items)
{
    std::vector<const Ogre::TextureUnitState*> units;
    items = 0;
    for (const auto& [mtr, cells] : grid.mtrs)
        for (const auto& [key, cell] : cells.cells)
        {
            if (!cell.item) continue;
            ++items;
            for (size_t i = 0; i < cell.item->getNumSubEntities(); ++i)
                for (const Ogre::Technique* t : cell.item->getSubEntity(i)->getMaterial()->getTechniques())
                    for (const Ogre::Pass* p : t->getPasses())
                        for (const Ogre::TextureUnitState* tu : p->getTextureUnitStates())
                            if (vl::render::FilterableUnit(*tu)) units.push_back(tu);
        }
    return units;
}

// A user's copy of the canyon whose columns wear the trees' bark, under the given name.
void CopyCanyonWithBarkColumns(const std::filesystem::path& home, const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path copy = home / "vellora3" / "tracks" / name;
    fs::create_directories(copy.parent_path());
    fs::copy(fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Des4-Canyon", copy, fs::copy_options::recursive);
    std::stringstream road;
    road << std::ifstream(copy / "road.xml").rdbuf();
    const std::regex mtr("<mtr ");
    ASSERT_TRUE(std::regex_search(road.str(), mtr));
    std::ofstream(copy / "road.xml") << std::regex_replace(road.str(), mtr, "<mtr col=\"pine_bark\" ");
}
} // namespace

TEST_F(InProcessRace, TheCellGridsColumnsTakeTheOptionsTextureFilter)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& a = app();
    struct Case
    {
        int filter, anisotropy;
        Ogre::FilterOptions min, mip;
    } cases[] = {{3, 8, Ogre::FO_ANISOTROPIC, Ogre::FO_ANISOTROPIC}, {0, 4, Ogre::FO_LINEAR, Ogre::FO_POINT}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("filter " + std::to_string(c.filter));
        // a track of its own each time: the roads and the grid are built anew for a new track
        const std::string track = "Des4-Columns" + std::to_string(c.filter);
        ASSERT_NO_FATAL_FAILURE(CopyCanyonWithBarkColumns(home.folder, track));
        a.pSet->gui.track = track;
        a.pSet->gui.track_user = true;
        a.pSet->tex_filter = c.filter;
        a.pSet->anisotropy = c.anisotropy;
        ASSERT_TRUE(a.NewGame(false, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the canyon race did not start";
        int items = 0;
        const std::vector<const Ogre::TextureUnitState*> units = CellMaps(a.sc->grid, items);
        ASSERT_GT(items, 0) << "the bridge's columns are in the grid";
        ASSERT_FALSE(units.empty()) << "the columns wear textures";
        for (const Ogre::TextureUnitState* tu : units)
        {
            SCOPED_TRACE(tu->getTextureName());
            EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MIN), c.min);
            EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MIP), c.mip);
            EXPECT_EQ(tu->getTextureAnisotropy(), std::min(unsigned(c.anisotropy), vl::render::AnisotropyCap()));
        }
    }
}
