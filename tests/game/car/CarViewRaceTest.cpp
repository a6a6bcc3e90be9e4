// A race of the forest hills in this process: the car's drawing takes what the simulation
// changes every tick from the tick's published copy, never from the car as it steps,
// the surface text of the HUD names the ground under each wheel, and the parts seen only
// from near are left out by a view that draws the car's coarse copy.
#include "e2e/InProcessRace.h"
#include "common/replay/CarPose.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "render/Views.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/TrackSurface.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSubEntity.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

TEST_F(InProcessRace, TheCarIsDrawnFromTheTicksCopyAndItsSurfaceTextNamesTheGround)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& a = app();
    ASSERT_FALSE(a.cars.empty());
    CarModel& m = *a.cars.front();
    ASSERT_TRUE(m.car && m.cameraRec && m.cameraRec->cam);
    a.pSet->car_dbgsurf = true;
    a.pSet->particles = true;
    for (int f = 0; f < 20; ++f) game.Frame(dt); // standing at the start

    {
        std::lock_guard<std::mutex> lock(a.physicsMutex); // between two ticks
        CARDYNAMICS& d = m.car->dynamics;
        const CarView tick = d.GetView();
        ASSERT_EQ(tick.wheelCount, 4);
        ASSERT_TRUE(tick.surface[0]) << "the wheels stand on the road";

        // The live car changes after the tick was published: the drawing must not see it.
        const float fov = d.fovBoost, damage = d.damage;
        d.fovBoost = tick.fovBoost + 1.f;
        d.damage = 95.f;
        vl::CarPose P;
        P.isNew = true;
        P.pos = m.ndMain ? m.ndMain->getPosition() : Ogre::Vector3::ZERO;
        P.boost = 1.f;
        m.Update(P, P, float(dt));
        d.fovBoost = fov, d.damage = damage;

        const Settings& s = *a.pSet;
        EXPECT_NEAR(m.cameraRec->cam->getFOVy().valueDegrees(), (s.fov_min + s.fov_boost * tick.fovBoost) * 0.5f, 1e-3f)
            << "the field of view follows the tick's boost";
        const float g = tick.damage >= 80.f ? 0.f : std::max(0.f, 1.4f - 0.01f * tick.damage);
        for (Ogre::ParticleSystem* ps : m.parBoost)
            if (ps && ps->getNumEmitters() > 0)
                EXPECT_NEAR(ps->getEmitter(0)->getEmissionRate(), 40.f * g, 1e-3f) << "the flames follow the tick's damage";

        // One line block per wheel: the tag, then the surface's name, kind, tire and grip.
        const TrackSurface& ground = *tick.surface[0];
        const std::string& t = m.dbgText;
        EXPECT_EQ(t.rfind(tick.roadKind[0] == 0 ? "T" : "R", 0), 0u) << t;
        EXPECT_NE(t.find("  " + ground.name + " "), std::string::npos) << t;
        EXPECT_NE(t.find("\n      " + ground.tireName + "\n      d= "), std::string::npos) << t;
        size_t blocks = 0; // one per wheel
        for (size_t at = 0; (at = t.find(" b0 ", at)) != std::string::npos; ++at) ++blocks;
        EXPECT_EQ(blocks, 4u) << t;
    }
    a.pSet->car_dbgsurf = false;
    game.Frame(dt);
    game.Frame(dt);
    {
        std::lock_guard<std::mutex> lock(a.physicsMutex);
        EXPECT_EQ(m.dbgText.find(" b0 "), std::string::npos) << "without the surface details only the tags: " << m.dbgText;
    }

    // Seen from its chase camera the car draws its cabin and brakes; a view whose detail bias
    // makes the body draw its coarse copy (as a small split view does) leaves them out, while
    // the body keeps its paint and the wheels and brakes stay where the car is.
    Ogre::Entity* body = nullptr;
    std::vector<const Ogre::Entity*> nearOnly;
    for (Ogre::Entity* e : m.items)
    {
        if (e->getMesh()->getName() == m.carName + "_body.mesh") body = e;
        if (NearOnlyBody(e)) nearOnly.push_back(e);
    }
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(nearOnly.size(), 5u) << "the interior and four brakes";
    Ogre::Camera* cam = m.cameraRec->cam;
    const float bias = cam->getLodBias();
    for (const float b : {bias, 0.01f, bias})
    {
        SCOPED_TRACE("lod bias " + std::to_string(b));
        cam->setLodBias(b);
        game.Frame(dt);
        game.Frame(dt);
        const bool fine = b > 0.1f;
        EXPECT_EQ(body->getCurrentLodIndex(), fine ? 0 : 1);
        for (const Ogre::Entity* e : nearOnly)
        {
            EXPECT_EQ(e->isVisible(), fine) << e->getMesh()->getName();
            EXPECT_LT(e->getParentSceneNode()->_getDerivedPosition().distance(m.ndMain->_getDerivedPosition()), 2.5f);
        }
        bool painted = false;
        for (size_t i = 0; i < body->getNumSubEntities(); ++i)
            painted |= body->getSubEntity(i)->getMaterial().get() == m.paintDb;
        EXPECT_TRUE(painted && m.paintDb) << "the body wears the car's own paint";
    }
}
