// A car sliding sideways over the forest hills' grass in a race of the shipped track for two
// players, the game running in this process: its skid marks lie just over the terrain under
// each wheel, not at the wheel's height, flat and level across their way, and their buffer is
// made once a frame however many views draw it. Its wheels throw mud from emitters that
// follow them, one particle system a kind for the car, drawn once a view and only while it
// holds particles; the other car, standing at the start, throws nothing.
#include "e2e/InProcessRace.h"
#include "common/config/CfgFile.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "game/car/TireMarks.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <OgreBillboardParticleRenderer.h>
#include <OgreBillboardSet.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreRenderObjectListener.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <set>

namespace fs = std::filesystem;

namespace
{
// Counts the draws of the given objects (the tire marks, the wheels' particles).
struct MarkDraws : Ogre::RenderObjectListener
{
    std::set<const Ogre::Renderable*> marks;
    int draws = 0;
    void notifyRenderSingleObject(Ogre::Renderable* r, const Ogre::Pass*, const Ogre::AutoParamDataSource*,
                                  const Ogre::LightList*, bool) override
    {
        draws += marks.count(r) > 0;
    }
};
} // namespace

TEST_F(InProcessRace, TireMarksLieFlatJustOverTheTerrainAndAreMadeOnceAFrameForAllViews)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    fs::remove_all(home.folder);
    ASSERT_TRUE(e2e::PrepareRaceHome(home.folder, "race_trail.cfg"));
    const fs::path cfgPath = home.folder / "vellora3" / "game.cfg";
    ASSERT_TRUE(lowgfx::ApplyToFile(cfgPath));
    {
        CfgFile cfg;
        ASSERT_TRUE(cfg.Load(cfgPath.string()));
        cfg.Set("game.local_players", 2);
        ASSERT_TRUE(cfg.Write(cfgPath.string()));
    }
    ASSERT_TRUE(game.Start(home.folder));
    ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";
    App& app = game.app();
    ASSERT_GE(app.cars.size(), 2u);
    CarModel& m = *app.cars.front();
    ASSERT_TRUE(m.marks) << "the car has tire marks";
    ASSERT_EQ(m.marks->Wheels(), 4);
    MarkDraws counter;
    for (const auto& c : app.cars)
        if (c->IsPlayer() && c->marks) counter.marks.insert(c->marks);
    ASSERT_EQ(counter.marks.size(), 2u);
    app.SceneMgr()->addRenderObjectListener(&counter);

    {
        // off the road, on the slope beside the start, sliding sideways
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        const Ogre::Vector3 st = app.scene->startPos[0];
        const float x = st.x + 25.f, y = st.y + 25.f; // simulation axes: z up
        const float ground = app.sc->TerrainHeight(x, -y);
        const float pos[3] = {x, y, ground + 0.8f}, rot[4] = {0, 0, 0, 1}, vel[3] = {3, 9, 0}, spin[3] = {};
        ASSERT_TRUE(m.car);
        m.car->SetPoseAndVelocity(pos, rot, vel, spin);
    }
    const CarModel& still = *app.cars[1];
    MarkDraws parDraws; // the sliding car's wheel particles
    for (const Ogre::ParticleSystem* ps : m.parWheel)
    {
        ASSERT_TRUE(ps && ps->getNumEmitters() == 4) << "one system a kind, an emitter a wheel";
        parDraws.marks.insert(static_cast<Ogre::BillboardParticleRenderer*>(ps->getRenderer())->getBillboardSet());
    }
    app.SceneMgr()->addRenderObjectListener(&parDraws);
    float mudRate[4] = {}, stillRate = 0.f;
    size_t mud = 0;
    int parFrames = 0;

    int onTerrain = 0, checked = 0, frames = 0;
    unsigned builds = 0;
    for (int f = 0; f < 60; ++f)
    {
        const unsigned before = m.marks->Builds();
        const int drawsBefore = parDraws.draws;
        game.Frame(dt);
        EXPECT_LE(m.marks->Builds() - before, 1u) << "frame " << f;
        int shown = 0; // the kinds holding particles, each one draw a view at most
        for (const Ogre::ParticleSystem* ps : m.parWheel) shown += ps->getNumParticles() > 0;
        EXPECT_LE(parDraws.draws - drawsBefore, 2 * shown) << "frame " << f;
        parFrames += shown > 0;
        if (f < 15) continue; // landed

        // Each wheel's emitters sit at that wheel, nearer to it than to any other.
        for (int k = 0; k < PAR_ALL; ++k)
            for (int w = 0; w < 4; ++w)
            {
                const Ogre::ParticleEmitter* e = m.WheelParticles(k, w);
                ASSERT_NE(e, nullptr) << "kind " << k << " wheel " << w;
                const float d = e->getPosition().distance(m.ndWheel[size_t(w)]->getPosition());
                EXPECT_LT(d, m.tireRadius[size_t(w)]) << "frame " << f << " kind " << k << " wheel " << w;
                for (int o = 0; o < 4; ++o)
                    if (o != w) EXPECT_LT(d, e->getPosition().distance(m.ndWheel[size_t(o)]->getPosition()));
                if (k == PAR_Mud) mudRate[w] = std::max(mudRate[w], e->getEmissionRate());
                if (const Ogre::ParticleEmitter* s = still.WheelParticles(k, w))
                    stillRate = std::max(stillRate, s->getEmissionRate());
            }
        mud = std::max(mud, m.parWheel[PAR_Mud]->getNumParticles());
        builds += m.marks->Builds() - before;
        ++frames;
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        for (int w = 0; w < 4; ++w)
        {
            ++checked;
            if (m.car->dynamics.wheelTerrainLayer[size_t(w)] <= 0) continue;
            ++onTerrain;
            ASSERT_GE(m.marks->Chain(w).size(), 2u);
            const Ogre::Vector3 at = m.marks->Chain(w)[0].pos;
            EXPECT_NEAR(at.y, app.sc->TerrainHeight(at.x, at.z) + 0.02f, 2e-3f) << "frame " << f << " wheel " << w;
        }
        if (HasFailure()) break;
    }
    app.SceneMgr()->removeRenderObjectListener(&counter);
    app.SceneMgr()->removeRenderObjectListener(&parDraws);
    for (int w = 0; w < 4; ++w) EXPECT_GT(mudRate[w], 1.f) << "the slipping wheel " << w << " throws mud";
    EXPECT_GT(mud, 4u) << "the mud is there";
    EXPECT_GT(parDraws.draws, parFrames) << "and drawn";
    EXPECT_LT(stillRate, 1.f) << "a standing car's wheels throw nothing, below a particle a second";
    EXPECT_GT(onTerrain, checked * 3 / 4) << "the wheels were on the terrain";
    EXPECT_GE(builds, unsigned(frames) / 2) << "made with the car's poses";
    EXPECT_GT(counter.draws, 2 * frames) << "both views drew both cars' marks, made once a frame";

    // The slide's newest points lie over the ground; their vertices are level pairs the
    // mark's width apart around them.
    const std::vector<Ogre::Vector3>& v = m.marks->BuiltPositions();
    EXPECT_GT(m.marks->DrawnQuads(), 20) << "the slide over the grass left marks";
    ASSERT_EQ(v.size() % 2, 0u);
    int near = 0;
    for (int w = 0; w < 4; ++w)
    {
        const std::vector<TireMarks::Point>& c = m.marks->Chain(w);
        for (size_t i = 0; i < 12 && i < c.size(); ++i)
        {
            const Ogre::Vector3 p = c[i].pos;
            EXPECT_NEAR(p.y, app.sc->TerrainHeight(p.x, p.z) + 0.02f, 0.02f) << "wheel " << w << " point " << i;
            for (size_t k = 0; k + 1 < v.size(); k += 2)
                if (((v[k] + v[k + 1]) * 0.5f).distance(p) < 1e-3f)
                {
                    ++near;
                    EXPECT_FLOAT_EQ(v[k].y, v[k + 1].y) << "level across";
                    EXPECT_NEAR(v[k].distance(v[k + 1]), c[i].width, 1e-3f);
                    EXPECT_GT(c[i].width, 0.05f);
                }
        }
    }
    EXPECT_GT(near, 24) << "the newest points are drawn";
}
