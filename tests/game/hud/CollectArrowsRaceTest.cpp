// A collection raced from the driver's seat: the gem arrows stand ahead of the
// windscreen, where the in-car camera sees them, and still point at their gems;
// from the follow view they hang over the car. The trophy cups keep their meshes' size.
#include "GameRun.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "common/gui/MultiList2.h"
#include "common/scene/Scene.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/camera/ChaseCamera.h"
#include "game/car/CarModel.h"
#include "game/gui/CGui.h"
#include "render/Views.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSphere.h>
#include <OgreSubEntity.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The first player's shown gem arrows, as the scene holds them.
std::vector<const Ogre::SceneNode*> GemArrows(Ogre::SceneManager* mgr)
{
    std::vector<const Ogre::SceneNode*> nodes;
    for (const auto& [name, o] : mgr->getMovableObjects("Entity"))
    {
        auto* e = static_cast<Ogre::Entity*>(o);
        if (e->getNumSubEntities() && e->getSubEntity(0)->getMaterialName() == "collect_arrow" &&
            e->getVisibilityFlags() == 0x1000 && e->getParentSceneNode() && e->isVisible())
            nodes.push_back(e->getParentSceneNode());
    }
    return nodes;
}

// The gem a collectible arrow points at: its z axis runs from that gem to the car.
const vl::SceneCollectible* GemOf(const Ogre::SceneNode* arrow, const Ogre::Vector3& car, const vl::Scene& scene)
{
    const Ogre::Vector3 z = arrow->_getDerivedOrientation() * Ogre::Vector3::UNIT_Z;
    for (const vl::SceneCollectible& g : scene.collects)
        if (g.node && !g.collected && z.dotProduct((car - g.node->getPosition()).normalisedCopy()) > 0.9999f)
            return &g;
    return nullptr;
}

void RunFrames(e2e::InProcessGame& game, int n)
{
    for (int i = 0; i < n; ++i) game.Frame(1.0 / 30.0);
}
} // namespace

TEST(CollectArrowsRace, InTheDriversViewTheGemArrowsStandAheadOfTheWindscreen)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_collectarrows_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "collection_incar.cfg"));
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    const auto tail = [&] { return gamerun::Tail(gamerun::ReadText(home / "vellora3" / "Ogre.log"), 3000); };
    // the collections page: the oval's three gems on its first straight, started as the player does
    MyGUI::MultiList2* list = nullptr;
    for (int i = 0; i < 60 && !(list && list->getItemCount() > 0); ++i) game.Frame(1.0 / 30.0), list = app.gui->liCollect;
    ASSERT_TRUE(list && list->getItemCount() > 0) << tail();
    size_t row = MyGUI::ITEM_NONE;
    for (size_t r = 0; r < list->getItemCount(); ++r)
        if (const int* d = list->getSubItemDataAt<int>(0, r, false); d && *d == 1) row = r;
    ASSERT_NE(row, MyGUI::ITEM_NONE);
    list->setIndexSelected(row);
    app.gui->CollectStart();
    ASSERT_EQ(app.pSet->game.collect_num, 0) << tail();
    bool loaded = false;
    for (int i = 0; i < 900 && !loaded; ++i) game.Frame(1.0 / 30.0), loaded = !app.loading && app.RaceStarted();
    ASSERT_TRUE(loaded) << tail();
    RunFrames(game, 5);

    ASSERT_FALSE(app.cars.empty());
    CarModel& car = *app.cars[0];
    ASSERT_TRUE(car.camera && car.cameraRec && car.cameraRec->cam && car.ndMain);
    ASSERT_EQ(car.camera->GetViewType(), CAM_Car) << "the settings' view, the driver's";
    const Ogre::Camera* cam = car.cameraRec->cam;
    if (const char* shots = std::getenv("VL_HUD_SHOTS")) // to look at the driver's view
        app.mWindow->writeContentsToFile(std::string(shots) + "/collect_incar.png");
    const std::vector<const Ogre::SceneNode*> arrows = GemArrows(app.mSceneMgr);
    ASSERT_EQ(arrows.size(), 3u) << "one arrow per gem of the three" << tail();
    for (const Ogre::SceneNode* a : arrows)
    {
        const Ogre::Vector3 p = car.ndMain->getPosition(), at = a->_getDerivedPosition();
        const vl::SceneCollectible* gem = GemOf(a, p, *app.scene);
        ASSERT_NE(gem, nullptr) << "the arrow points at a gem";
        const Ogre::Vector3 ahead = cam->getDerivedDirection();
        const float along = (at - cam->getDerivedPosition()).dotProduct(ahead);
        EXPECT_GT(along, 6.f) << "ahead of the driver, past the bonnet";
        EXPECT_LT(along, 11.f);
        EXPECT_TRUE(cam->isVisible(Ogre::Sphere(at, 0.2f))) << "in the driver's view";
        const Ogre::Quaternion q = car.ndMain->getOrientation();
        const Ogre::Vector3 want = p - 0.3f * q.yAxis() - 9.f * q.xAxis() - (p - gem->node->getPosition()).normalisedCopy();
        EXPECT_LT(at.distance(want), 0.01f);
    }

    // The follow view: the arrows come back over the car.
    car.camera->SetViewIndex(0);
    RunFrames(game, 3);
    ASSERT_NE(car.camera->GetViewType(), CAM_Car);
    for (const Ogre::SceneNode* a : GemArrows(app.mSceneMgr))
    {
        const Ogre::Vector3 p = car.ndMain->getPosition(), at = a->_getDerivedPosition();
        const vl::SceneCollectible* gem = GemOf(a, p + Ogre::Vector3(0, 1, 0), *app.scene);
        ASSERT_NE(gem, nullptr);
        const Ogre::Vector3 over = p + Ogre::Vector3(0, 1, 0);
        EXPECT_LT(at.distance(over - (over - gem->node->getPosition()).normalisedCopy()), 0.01f);
    }

    // The cups are made at their meshes' own size, the bronze one too.
    int cups = 0;
    for (const auto& [name, o] : app.mSceneMgr->getMovableObjects("Entity"))
    {
        auto* e = static_cast<Ogre::Entity*>(o);
        const std::string mesh = e->getMesh() ? e->getMesh()->getName() : "";
        if (mesh.rfind("cup_", 0) != 0 || !e->getParentSceneNode()) continue;
        ++cups;
        EXPECT_EQ(e->getParentSceneNode()->getScale(), Ogre::Vector3::UNIT_SCALE) << mesh;
    }
    EXPECT_EQ(cups, 3) << tail();
    if (!::testing::Test::HasFailure()) fs::remove_all(home);
}
