// Two players on one screen each get the pace notes of their own drive: a race of two
// players on the shipped Test1-Flat with the signs on, the game running in this process.
// The second car is put down the road on a sign ahead; then each view's signs follow its
// own car, and OGRE draws each view's signs into that view's viewport only.
#include "e2e/InProcessRace.h"
#include "common/HudRenderable.h"
#include "common/road/PaceNotes.h"
#include "common/scene/SceneContainer.h"
#include "game/camera/ChaseCamera.h"
#include "game/car/CarModel.h"
#include "render/Views.h"
#include "vehicle/Car.h"
#include "OgreCommon/GraphicsSystem.h"
#include <OgreCamera.h>
#include <OgreRenderObjectListener.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <gtest/gtest.h>
#include <iostream>
#include <mutex>
#include <set>
#include <utility>

namespace
{
// Which renderables OGRE drew into which camera's viewport while this listens.
class DrawnPerView : public Ogre::RenderObjectListener
{
public:
    explicit DrawnPerView(Ogre::SceneManager* s) : sm(s) { sm->addRenderObjectListener(this); }
    ~DrawnPerView() override { sm->removeRenderObjectListener(this); }
    DrawnPerView(const DrawnPerView&) = delete;
    DrawnPerView& operator=(const DrawnPerView&) = delete;
    void notifyRenderSingleObject(Ogre::Renderable* r, const Ogre::Pass*, const Ogre::AutoParamDataSource*,
                                  const Ogre::LightList*, bool) override
    {
        if (const Ogre::Viewport* vp = sm->getCurrentViewport()) drawn.insert({vp->getCamera(), r});
    }
    bool Drew(const Ogre::Camera* cam, const HudRenderable* r) const
    {
        return drawn.count({cam, static_cast<const Ogre::Renderable*>(r)}) > 0;
    }

private:
    Ogre::SceneManager* sm;
    std::set<std::pair<const Ogre::Camera*, const Ogre::Renderable*>> drawn;
};

std::set<int> VisibleNotes(const PaceNotes& p)
{
    std::set<int> ids;
    for (const PaceNote& n : p.used)
        if (n.visible) ids.insert(n.id);
    return ids;
}
} // namespace

TEST_F(InProcessRace, TwoPlayersOnOneScreenEachSeeTheSignsOfTheirOwnCar)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_split_pace.cfg"));
    App& app = game.app();
    ASSERT_GE(app.cars.size(), 2u);
    ASSERT_TRUE(app.sc);
    PaceNotes* views[2] = {app.sc->pace[0], app.sc->pace[1]};
    const Ogre::Camera* cams[2] = {};
    for (int v = 0; v < 2; ++v)
    {
        ASSERT_TRUE(views[v]) << "view " << v << " has pace notes";
        EXPECT_EQ(views[v]->player, v);
        ASSERT_TRUE(views[v]->Drawn() && views[v]->DrawnNode());
        EXPECT_EQ(views[v]->Drawn()->getVisibilityFlags(), vl::render::ViewVisibilityFlag(v));
        const CarModel& m = *app.cars[size_t(v)];
        ASSERT_TRUE(m.camera && m.camera->cameraRec && m.camera->cameraRec->cam);
        cams[v] = m.camera->cameraRec->cam;
    }
    ASSERT_NE(cams[0], cams[1]) << "one camera per view";
    PaceNotes& first = *views[0];
    ASSERT_GE(first.count, 6) << "Test1-Flat's road has turns";
    EXPECT_EQ(first.count, views[1]->count) << "both views have the whole road's notes";

    // The second car goes onto the farthest sign of the first view's window, standing.
    const int N = first.Look().next;
    const int k = first.dir >= 1 ? (first.iStart + N) % first.count : (first.iStart - N + first.count) % first.count;
    const Ogre::Vector3 at = first.used[size_t(k)].pos;
    StandCarAt(1, at);
    for (int f = 0; f < 30; ++f) game.Frame(dt);

    // Each view's window follows its own car.
    EXPECT_EQ(first.iCur, first.iStart) << "the first car stands at the start";
    EXPECT_EQ(views[1]->iCur, k) << "the second car's sign became its current one";
    std::set<int> shown[2];
    for (int v = 0; v < 2; ++v)
    {
        shown[v] = VisibleNotes(*views[v]);
        vl::CarPose pose;
        ASSERT_TRUE(app.poses.ReadNewest(v, pose));
        for (const PaceNote& n : views[v]->used)
            if (n.visible)
                EXPECT_LT(n.pos.distance(pose.pos), views[v]->Look().dist) << "view " << v << " note " << n.id;
        EXPECT_FALSE(shown[v].empty()) << "view " << v << " shows signs";
        EXPECT_GT(views[v]->Drawn()->GetWritten(), 0) << "view " << v << " wrote its quads";
    }
    EXPECT_NE(shown[0], shown[1]);
    const int beyond = first.used[size_t((k + (first.dir >= 1 ? 1 : -1) + first.count) % first.count)].id;
    EXPECT_TRUE(shown[1].count(beyond)) << "the sign after the second car's one is shown to it";
    EXPECT_FALSE(shown[0].count(beyond)) << "and not to the first car, far behind";

    // Drawn: each view's signs into its own viewport, never into the other.
    {
        DrawnPerView drawn(app.mSceneMgr);
        game.Frame(dt);
        for (int v = 0; v < 2; ++v)
        {
            EXPECT_TRUE(drawn.Drew(cams[v], views[v]->Drawn())) << "view " << v << " draws its own signs";
            EXPECT_FALSE(drawn.Drew(cams[1 - v], views[v]->Drawn())) << "view " << 1 - v << " draws view " << v
                                                                      << "'s signs";
        }
    }
    const std::string shot = (std::filesystem::temp_directory_path() / "vl_split_pace.png").string();
    game.gs->getRenderWindow()->writeContentsToFile(shot);
    std::cout << "split-screen picture: " << shot << "\n";
}
