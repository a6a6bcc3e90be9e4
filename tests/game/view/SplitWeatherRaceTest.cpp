// Two players on one screen each race in their own rain: a race of two players on the
// shipped For2-Hills (rain), the game running in this process. The second car is put far
// down the road; then each view's rain falls around its own camera, and each view's
// weather carries that view's flag, which only its own viewport's mask takes; and each
// view picks the road's levels from its own camera, not from the first view's.
#include "e2e/InProcessRace.h"
#include "common/road/PaceNotes.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "game/camera/ChaseCamera.h"
#include "game/car/CarModel.h"
#include "render/CubeReflect.h"
#include "render/Views.h"
#include "vehicle/Car.h"
#include <OgreCamera.h>
#include <OgreParticle.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreViewport.h>
#include <gtest/gtest.h>
#include <chrono>
#include <mutex>

namespace
{
// The particles of `ps` within `reach` of `cam` on the ground plane (rain falls through heights).
size_t ParticlesNear(Ogre::ParticleSystem& ps, const Ogre::Camera& cam, float reach)
{
    const Ogre::Vector3 c = cam.getDerivedPosition();
    size_t n = 0;
    for (size_t i = 0; i < ps.getNumParticles(); ++i)
    {
        const Ogre::Vector3 p = ps.getParticle(i)->mPosition;
        if (Ogre::Vector2(p.x - c.x, p.z - c.z).length() < reach) ++n;
    }
    return n;
}
// As each of two views draws: which road segments show their finest level, and whether the
// segment nearest the view's camera does.
struct RoadPicks : vl::render::ViewListener
{
    const SplineRoad* road = nullptr;
    const Ogre::Camera* cams[2] = {};
    std::vector<bool> finest[2];
    bool nearestFinest[2] = {false, false};
    void preViewUpdate(Ogre::Camera* camera, Ogre::Viewport*) override
    {
        for (int v = 0; v < 2; ++v)
        {
            if (camera != cams[v] || !road) continue;
            finest[v].clear();
            const Ogre::Vector3 at = camera->getDerivedPosition();
            float nearest = 1e30f;
            for (const RoadSeg& rs : road->vSegs)
            {
                finest[v].push_back(!rs.empty && rs.lodVis[0]);
                for (const Ogre::Vector3& p : rs.lpos)
                    if (!rs.empty && p.squaredDistance(at) < nearest)
                        nearest = p.squaredDistance(at), nearestFinest[v] = rs.lodVis[0];
            }
        }
    }
};
} // namespace

TEST_F(InProcessRace, TwoPlayersOnOneScreenEachRaceInTheirOwnRain)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_split_rain.cfg", Looks::Low));
    App& app = game.app();
    ASSERT_GE(app.cars.size(), 2u);
    ASSERT_TRUE(app.sc && app.raceView.GetViews());
    SceneContainer& sc = *app.sc;
    ASSERT_EQ(sc.scn->rainName[0], "rain") << "For2-Hills is rainy";
    EXPECT_EQ(sc.weatherViews, 2);
    const Ogre::Camera* cams[2] = {};
    const Ogre::Viewport* vps[2] = {};
    for (int v = 0; v < 2; ++v)
    {
        const CarModel& m = *app.cars[size_t(v)];
        ASSERT_TRUE(m.camera && m.camera->cameraRec && m.camera->cameraRec->cam);
        cams[v] = m.camera->cameraRec->cam;
        for (const auto& w : app.raceView.GetViews()->Workspaces())
            if (w->viewport && w->viewport->getCamera() == cams[v]) vps[v] = w->viewport;
        ASSERT_TRUE(vps[v]) << "view " << v << "'s viewport";
    }
    ASSERT_NE(cams[0], cams[1]);
    for (int v = 2; v < SceneContainer::kViews; ++v) EXPECT_FALSE(sc.weather[size_t(v)][0]) << "no weather for view " << v;

    // Drawn: each view's weather in its own viewport alone, never in the reflection cube.
    for (int v = 0; v < 2; ++v)
    {
        Ogre::ParticleSystem* ps = sc.weather[size_t(v)][0];
        ASSERT_TRUE(ps) << "view " << v << " has its rain";
        EXPECT_EQ(ps->getVisibilityFlags(), vl::render::ViewVisibilityFlag(v));
        for (int w = 0; w < 2; ++w)
            EXPECT_EQ((ps->getVisibilityFlags() & vps[w]->getVisibilityMask()) != 0, v == w)
                << "view " << v << "'s rain in view " << w;
        EXPECT_EQ(ps->getVisibilityFlags() & vl::render::CubeReflect::VisibilityMask, 0u);
    }
    EXPECT_NE(sc.weather[0][0], sc.weather[1][0]);

    // The second car goes onto the road's sign farthest from the first car, standing.
    PaceNotes* pace = sc.pace[0];
    ASSERT_TRUE(pace && !pace->used.empty());
    const Ogre::Vector3 start = cams[0]->getDerivedPosition();
    Ogre::Vector3 at = pace->used.front().pos;
    for (const PaceNote& n : pace->used)
        if (n.pos.squaredDistance(start) > at.squaredDistance(start)) at = n.pos;
    ASSERT_GT(at.distance(start), 150.f) << "For2-Hills' road goes far from the start";
    StandCarAt(1, at);
    // the particles age by the clock, not by the frames: the drops of the jump die first
    const auto moved = std::chrono::steady_clock::now();
    for (int f = 0; f < 600 && (f < 90 || std::chrono::steady_clock::now() - moved < std::chrono::seconds(2)); ++f)
        game.Frame(dt);

    // Each view's rain falls around its own camera, none around the other one.
    const float apart = cams[0]->getDerivedPosition().distance(cams[1]->getDerivedPosition());
    ASSERT_GT(apart, 120.f) << "the cameras followed their cars";
    for (int v = 0; v < 2; ++v)
    {
        Ogre::ParticleSystem& ps = *sc.weather[size_t(v)][0];
        ASSERT_GT(ps.getNumParticles(), 100u) << "view " << v << "'s rain falls";
        const Ogre::Vector3 emit = ps.getEmitter(0)->getPosition();
        EXPECT_LT(emit.distance(cams[v]->getDerivedPosition()), 30.f) << "view " << v << " emits ahead of its camera";
        const size_t own = ParticlesNear(ps, *cams[v], 40.f), other = ParticlesNear(ps, *cams[1 - v], 40.f);
        EXPECT_GE(own * 10, ps.getNumParticles() * 9) << "view " << v << ": " << own << " of "
                                                       << ps.getNumParticles() << " near its camera";
        EXPECT_EQ(other, 0u) << "view " << v << "'s rain around the other camera";
    }

    // The road under each camera at its finest as that view draws, the two views' picks apart.
    ASSERT_FALSE(sc.roads.empty());
    RoadPicks picks;
    picks.road = sc.roads.front();
    picks.cams[0] = cams[0], picks.cams[1] = cams[1];
    app.raceView.GetViews()->AddListener(&picks);
    game.Frame(dt);
    app.raceView.GetViews()->RemoveListener(&picks);
    for (int v = 0; v < 2; ++v)
    {
        EXPECT_FALSE(picks.finest[v].empty()) << "view " << v << " drew";
        EXPECT_TRUE(picks.nearestFinest[v]) << "view " << v << ": the road by its camera at its finest";
    }
    EXPECT_NE(picks.finest[0], picks.finest[1]) << "each view picks from its own camera";
}
