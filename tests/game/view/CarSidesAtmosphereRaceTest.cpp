// The shaders that bend around the player's car read two points beside its body from the
// atmosphere block: in a race they are the car model's side points of its newest pose,
// 1.1 m to either side of the body and half a metre up, as the renderer gets them, and
// they turn with the car.
#include "e2e/InProcessRace.h"
#include "game/car/CarModel.h"
#include "render/Atmosphere.h"
#include "vehicle/Car.h"
#include "vehicle/CarDynamics.h"
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace
{
Ogre::Vector3 Xyz(const vl::render::Float4& f) { return {f[0], f[1], f[2]}; }

class CarSidesRace : public InProcessRace
{
protected:
    // The car put down at rest, turned by yaw degrees about the simulation's up axis.
    void Turn(float yaw)
    {
        std::lock_guard<std::mutex> lock(app().physicsMutex);
        CAR& car = *app().gameSim->cars[0];
        const Vec3 p = car.dynamics.GetPosition();
        const float h = yaw * 3.14159265f / 360.f;
        const float pos[3] = {p.x, p.y, p.z + 0.3f}, rot[4] = {0, 0, std::sin(h), std::cos(h)}, still[3] = {0, 0, 0};
        car.SetPoseAndVelocity(pos, rot, still, still);
    }
};
} // namespace

TEST_F(CarSidesRace, TheAtmosphereBlockHoldsTheCarsSidePoints)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_test1.cfg"));
    ASSERT_TRUE(app().atmosphere) << "the track's sky makes the block";
    for (float yaw : {0.f, 50.f, -120.f})
    {
        Turn(yaw);
        for (int f = 0; f < 6; ++f) game.Frame(dt);
        const CarModel& m = *app().cars.front();
        const Ogre::Vector3 side = 1.1f * (m.ndMain->getOrientation() * Ogre::Vector3::UNIT_X),
                            up(0.f, 0.5f, 0.f), at = m.ndMain->getPosition();
        const vl::render::AtmosphereValues& v = app().atmosphere->values;
        EXPECT_LT(Xyz(v.carSide1).distance(at + side + up), 0.05f) << "yaw " << yaw;
        EXPECT_LT(Xyz(v.carSide2).distance(at - side + up), 0.05f) << "yaw " << yaw;
        EXPECT_FLOAT_EQ(v.carSide1[3], 2.89f);
        EXPECT_FLOAT_EQ(v.carSide2[3], 2.89f);
    }
}
