// The island's sea and the flat track without water, loaded in turn by the game running
// in this process: every track gets the views' reflection listener, the sea's reflecting
// copy of its material is made for its load and goes with it, and the fluid meshes carry
// tangents for their materials' normal maps.
#include "e2e/InProcessRace.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/view/RaceEffects.h"
#include "common/scene/SceneContainer.h"
#include "render/PlanarReflections.h"
#include "render/ReflectListener.h"
#include "render/WaterFluids.h"
#include "GameRun.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreRenderTexture.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>
#include <OgreTextureManager.h>
#include <OgreVertexIndexData.h>
#include <OgreViewport.h>
#include <gtest/gtest.h>

namespace
{
std::vector<std::string> ReflectingCopies()
{
    std::vector<std::string> names;
    auto all = Ogre::MaterialManager::getSingleton().getResourceIterator();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->second->getName().find("/refl") != std::string::npos) names.push_back(it->second->getName());
    return names;
}

// The log from the last line that starts with `from` on.
std::string LogFrom(const std::string& log, const std::string& from)
{
    const size_t at = log.rfind(from);
    return at == std::string::npos ? std::string() : log.substr(at);
}

int Count(const std::string& text, const std::string& line)
{
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}
} // namespace

class FluidsRace : public InProcessRace
{
protected:
    bool Load(const std::string& track)
    {
        app().pSet->gui.track = track;
        app().pSet->gui.track_user = false;
        return app().NewGame(true, false) && PlayUntilRaceRuns();
    }
    const WaterFluids* Water() { return app().raceView.Effects() ? app().raceView.Effects()->Water() : nullptr; }
    std::string Log() { return gamerun::ReadText(home.folder / "vellora3" / "Ogre.log"); }
};

TEST_F(FluidsRace, IslandSeaReflectsWithItsOwnCopyThatGoesWithEachLoad)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_isl6_water.cfg"));
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE("load " + std::to_string(load + 1));
        if (load) ASSERT_TRUE(Load("Isl6-Flooded")) << "the island again did not start";
        for (int f = 0; f < 3; ++f) game.Frame(dt);
        const WaterFluids* water = Water();
        ASSERT_NE(water, nullptr);
        ASSERT_NE(water->Listener(), nullptr);
        ASSERT_NE(water->Reflections(), nullptr) << "the sea has no planar reflections";
        EXPECT_EQ(water->Listener()->Reflections(), water->Reflections());
        EXPECT_GT(water->Reflections()->Updates(), 0) << "the views never rendered the sea's reflection";
        EXPECT_EQ(ReflectingCopies(), std::vector<std::string>{"Water_lq/refl0"});
        // the mirror sees the water's own sky dome only: the others would cover it
        const SceneContainer& sc = *app().sc;
        ASSERT_TRUE(sc.skyItem[0] && sc.skyItem[1] && sc.skyItem[2]);
        Ogre::TexturePtr mirror = Ogre::TextureManager::getSingleton().getByName(
            water->Reflections()->getSlotTexture(0), Ogre::RGN_DEFAULT);
        ASSERT_TRUE(mirror);
        const uint32_t mask = mirror->getBuffer()->getRenderTarget()->getViewport(0)->getVisibilityMask();
        EXPECT_EQ(sc.skyItem[0]->getVisibilityFlags() & mask, 0u) << "the main dome";
        EXPECT_EQ(sc.skyItem[1]->getVisibilityFlags() & mask, 0u) << "the reflection dome";
        EXPECT_NE(sc.skyItem[2]->getVisibilityFlags() & mask, 0u) << "the water dome";

        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().getByName("WtrMesh0", "General");
        ASSERT_TRUE(mesh);
        const Ogre::VertexData* v = mesh->sharedVertexData ? mesh->sharedVertexData : mesh->getSubMesh(0)->vertexData;
        EXPECT_NE(v->vertexDeclaration->findElementBySemantic(Ogre::VES_TANGENT), nullptr) << "no tangents";
    }

    ASSERT_TRUE(Load("Test1-Flat")) << "the flat track did not start";
    EXPECT_TRUE(ReflectingCopies().empty()) << "the sea's copy outlived its track";
    const WaterFluids* water = Water();
    ASSERT_NE(water, nullptr);
    ASSERT_NE(water->Listener(), nullptr) << "a track without fluids gets the listener too";
    EXPECT_EQ(water->Reflections(), nullptr);
    EXPECT_EQ(water->Listener()->Reflections(), nullptr);
    EXPECT_EQ(Count(LogFrom(Log(), "Loading track: Test1-Flat"), "--++ WS add Listener"), 1);

    // Leaving the track without fluids tears down what it had, and says so.
    ASSERT_TRUE(Load("Isl6-Flooded"));
    const std::string leave = LogFrom(Log(), "Loading track: Isl6-Flooded");
    const std::string cleanUp = leave.substr(0, leave.find("C~~~ create Fluids RTT"));
    EXPECT_EQ(Count(cleanUp, "D~~~ destroy Fluids\n"), 1) << gamerun::Tail(cleanUp);
    EXPECT_EQ(Count(cleanUp, "D~~~ destroy Fluids RTT"), 1);
}
