// The texture filter chosen on the options page, seen on the cars of the next race: the
// player's car and its lap ghost sample their textures so, and races one after another
// leave no see-through copies of the car's materials behind.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/Slider.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "render/TexFilter.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <mutex>

namespace
{
// One round of the test: the choice made on the options page, then the minification, magnification
// and mip filters that each surface map must report in the next race. The row starting 0, 4
// expects linear filtering within a mip level and point sampling between levels.
struct FilterCase
{
    int combo, anisotropy; // the options page's choice
    Ogre::FilterOptions min, mag, mip;
};

// Every surface map of a car model's parts, as the renderer samples it now.
std::vector<const Ogre::TextureUnitState*> SurfaceMaps(const CarModel& m)
{
    std::vector<const Ogre::TextureUnitState*> units;
    for (const Ogre::Entity* e : m.items)
    {
        // The beam's entity is skipped, so its textures are not held to the chosen filter.
        if (e == m.itBeam) continue;
        for (size_t i = 0; i < e->getNumSubEntities(); ++i)
        {
            const Ogre::MaterialPtr& mat = e->getSubEntity(i)->getMaterial();
            // Walks all techniques and passes of the material, whichever is drawn now;
            // FilterableUnit decides which texture units count.
            for (const Ogre::Technique* t : mat->getTechniques())
                for (const Ogre::Pass* p : t->getPasses())
                    for (const Ogre::TextureUnitState* tu : p->getTextureUnitStates())
                        if (vl::render::FilterableUnit(*tu)) units.push_back(tu);
        }
    }
    return units;
}

// A snapshot of the material manager. Copies are recognised by "_ghost" in their name, and the
// joined names serve the failure messages.
struct MaterialTally
{
    size_t all = 0;
    int ghostCopies = 0;
    std::string ghostNames;
};
// Counts what the manager holds, worn or not, so a copy that outlives its ghost still shows up
// here. WornCopies counts from the other side, starting at the entities.
MaterialTally Materials()
{
    MaterialTally t;
    auto it = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        ++t.all;
        // getNext returns the material and also moves the iterator on, so it is called once per
        // turn.
        const std::string name = it.getNext()->getName();
        if (name.find("_ghost") != std::string::npos) ++t.ghostCopies, t.ghostNames += name + " ";
    }
    return t;
}

// The see-through copies the race's car models wear now.
std::set<std::string> WornCopies(const App& app)
{
    // A set, because several sub-entities may wear the same copy: two parts sharing one material
    // add one name, which keeps the size comparable with MaterialTally::ghostCopies.
    std::set<std::string> names;
    for (const auto& m : app.cars)
        for (const Ogre::Entity* e : m->items)
            for (size_t i = 0; i < e->getNumSubEntities(); ++i)
            {
                const std::string& name = e->getSubEntity(i)->getMaterialName();
                if (name.find("_ghost") != std::string::npos) names.insert(name);
            }
    return names;
}
} // namespace

TEST_F(InProcessRace, TheOptionsTextureFilterReachesTheCarAndItsGhostRaceAfterRace)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& app = game.app();

    // a lap driven and kept, so the next races have the player's ghost beside the car
    game.HoldKey(SDLK_UP, SDL_SCANCODE_UP, 60, dt);
    {
        // The physics mutex is held while the recorded frames are counted and saved, so the
        // recording does not change between the two.
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        ASSERT_GT(app.ghost.GetNumFrames(), 20);
        app.SaveLapGhost();
    }

    // With false, a widget that is not found gives null rather than an exception, and the
    // assertion below reports it.
    auto* combo = app.mGui->findWidget<MyGUI::ComboBox>("TexFiltering", false);
    ASSERT_TRUE(combo && app.guiCom);
    auto aniso = app.guiCom->graphSliders.find("Anisotropy");
    ASSERT_NE(aniso, app.guiCom->graphSliders.end());

    // Each row differs from the one before in both filter and anisotropy, so a race that kept the
    // previous settings fails.
    const FilterCase cases[] = {
        {0, 4, Ogre::FO_LINEAR, Ogre::FO_LINEAR, Ogre::FO_POINT},
        {3, 8, Ogre::FO_ANISOTROPIC, Ogre::FO_ANISOTROPIC, Ogre::FO_ANISOTROPIC},
        {1, 2, Ogre::FO_LINEAR, Ogre::FO_LINEAR, Ogre::FO_LINEAR},
    };
    // Stays at zero until the first race has been counted, which is how the loop knows there is
    // nothing to compare with yet.
    MaterialTally before;
    for (const FilterCase& c : cases)
    {
        SCOPED_TRACE("filter " + std::to_string(c.combo));
        combo->setIndexSelected(size_t(c.combo));
        // Selecting an entry from code does not raise the combo box's event, so it is raised by
        // hand, as a player's pick would. The assertions below check that the choice reached the
        // settings before the race is made from them.
        combo->eventComboChangePosition(combo, size_t(c.combo));
        aniso->second.SetValueI(c.anisotropy);
        ASSERT_EQ(app.pSet->tex_filter, c.combo);
        ASSERT_EQ(app.pSet->anisotropy, c.anisotropy);
        ASSERT_TRUE(app.NewGame(false, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";
        for (int f = 0; f < 3; ++f) game.Frame(dt);

        const auto ghost = std::find_if(app.cars.begin(), app.cars.end(),
                                        [](const auto& m) { return m->type == CMT_Ghost; });
        ASSERT_NE(ghost, app.cars.end()) << "the kept lap is raced";
        for (const CarModel* m : {app.cars.front().get(), ghost->get()})
        {
            const std::vector<const Ogre::TextureUnitState*> units = SurfaceMaps(*m);
            // An empty list would pass the loop below without checking anything.
            ASSERT_FALSE(units.empty()) << m->carName << " wears textures";
            for (const Ogre::TextureUnitState* tu : units)
            {
                SCOPED_TRACE(std::to_string(m->type) + " " + tu->getTextureName());
                EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MIN), c.min);
                EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MAG), c.mag);
                EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MIP), c.mip);
                // The renderer's cap limits the wanted value: a choice of 8 reads back as 8 under
                // a cap of 16, but as 4 under a cap of 4.
                EXPECT_EQ(tu->getTextureAnisotropy(), std::min(unsigned(c.anisotropy), vl::render::AnisotropyCap()));
            }
        }
        // the same track and cars again: as many materials as the race before
        const MaterialTally now = Materials();
        EXPECT_GT(now.ghostCopies, 0) << "the ghost wears its own copies";
        // Copies held by the manager against distinct copies worn: one left over from an earlier
        // race makes the first number larger.
        EXPECT_EQ(size_t(now.ghostCopies), WornCopies(app).size()) << "only copies a ghost wears: " << now.ghostNames;
        if (before.all > 0)
        {
            // Equal counts from race to race show that nothing piles up; a leak of one copy a race
            // would already fail in the second round.
            EXPECT_EQ(now.ghostCopies, before.ghostCopies) << "the last race's copies went with its ghost";
            EXPECT_EQ(now.all, before.all);
        }
        before = now;
    }

    // the ghost turned off on the replays page: the next race has no ghost, nor its copies
    auto* ghostCheck = app.mGui->findWidget<MyGUI::Button>("RplChkGhost", false);
    // The setting must be on beforehand, since the click below toggles it and would otherwise turn
    // the ghost on.
    ASSERT_TRUE(ghostCheck && app.pSet->rpl_ghost);
    ghostCheck->eventMouseButtonClick(ghostCheck);
    ASSERT_FALSE(app.pSet->rpl_ghost);
    ASSERT_TRUE(app.NewGame(false, false));
    ASSERT_TRUE(PlayUntilRaceRuns()) << "the race without a ghost did not start";
    EXPECT_TRUE(std::none_of(app.cars.begin(), app.cars.end(), [](const auto& m) { return m->type == CMT_Ghost; }));
    const MaterialTally after = Materials();
    // Compared with the worn copies rather than with zero, so the check is about leftovers.
    EXPECT_EQ(size_t(after.ghostCopies), WornCopies(app).size())
        << "the copies went with the last race's ghost: " << after.ghostNames;
    // The last race with a ghost also held its copies, so the total must now be smaller.
    EXPECT_LT(after.all, before.all);
}
