// The game in its window with the HV hovercraft on Isl6-Flooded, driven by the keys:
// put on the open sea and left alone it floats level and keeps its heading, the up key
// drives it straight ahead, the right key turns it right.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace
{
struct Sample
{
    double roll = 0, yawRate = 0, heading = 0, speed = 0; // degrees, rad/s, degrees, m/s
};
Sample Read(const CARDYNAMICS& d)
{
    const Quat& q = d.GetOrientation();
    const Vec3 left = RotateVector(q, Vec3(0, 1, 0)), fwd = RotateVector(q, Vec3(1, 0, 0));
    const Vec3 v = d.GetLinearVelocity();
    Sample s;
    s.roll = std::asin(std::clamp(left.z, -1.0, 1.0)) * 180.0 / M_PI;
    s.yawRate = d.GetAngVelocity().z;
    s.heading = std::atan2(fwd.y, fwd.x) * 180.0 / M_PI;
    s.speed = std::hypot(v.x, v.y);
    return s;
}

// What some frames of the running game did to the craft.
struct Played
{
    double worstRoll = 0, fastestYaw = 0, fastest = 0, turned = 0;
};
} // namespace

TEST_F(InProcessRace, TheHovercraftFloatsLevelOnTheSeaAndTheKeysDriveAndTurnIt)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_hover_sea.cfg", Looks::Low));
    App& a = app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    CAR& car = *a.gameSim->cars.front();
    ASSERT_EQ(car.dynamics.vehicleType, VT_Hovercraft);

    // Open sea: the floor well below the water's top (render y 0).
    float sx = 0, sz = 0;
    bool found = false;
    for (float r = 300.f; r < 1150.f && !found; r += 50.f)
        for (float t = 0.f; t < 6.28f && !found; t += 0.3f)
        {
            sx = r * std::cos(t), sz = r * std::sin(t);
            found = a.sc->TerrainHeight(sx, sz) < -12.f && a.sc->TerrainHeight(sx + 60.f, sz) < -12.f;
        }
    ASSERT_TRUE(found) << "no deep water on Isl6-Flooded";
    {
        std::lock_guard<std::mutex> lock(a.physicsMutex);
        const float pos[3] = {sx, -sz, 0.6f}, rot[4] = {0, 0, 0, 1}, vel[3] = {}, spin[3] = {};
        car.SetPoseAndVelocity(pos, rot, vel, spin); // level, at ride height, heading +x
    }
    auto play = [&](int frames)
    {
        Played r;
        double heading = 0;
        for (int f = 0; f < frames; ++f)
        {
            game.Frame(dt);
            std::lock_guard<std::mutex> lock(a.physicsMutex);
            const Sample s = Read(car.dynamics);
            if (f > 0) r.turned += std::remainder(s.heading - heading, 360.0);
            heading = s.heading;
            r.worstRoll = std::max(r.worstRoll, std::abs(s.roll));
            r.fastestYaw = std::max(r.fastestYaw, std::abs(s.yawRate));
            r.fastest = std::max(r.fastest, s.speed);
        }
        return r;
    };

    const Played alone = play(90); // three seconds, nothing pressed
    EXPECT_LT(alone.worstRoll, 3.0) << "leans on one side's cushions, degrees";
    EXPECT_LT(alone.fastestYaw, 0.05) << "turns by itself, rad/s";
    EXPECT_LT(std::abs(alone.turned), 2.0) << "degrees";

    e2e::InjectKey(input, SDLK_UP, SDL_SCANCODE_UP, true);
    const Played ahead = play(90);
    EXPECT_GT(ahead.fastest, 5.0) << "the thrust does not drive it, m/s";
    EXPECT_LT(ahead.fastestYaw, 0.05) << "does not run straight, rad/s";
    EXPECT_LT(ahead.worstRoll, 3.0);

    e2e::InjectKey(input, SDLK_RIGHT, SDL_SCANCODE_RIGHT, true);
    const Played right = play(60);
    e2e::InjectKey(input, SDLK_RIGHT, SDL_SCANCODE_RIGHT, false);
    e2e::InjectKey(input, SDLK_UP, SDL_SCANCODE_UP, false);
    EXPECT_LT(right.turned, -45.0) << "two seconds of the right key: degrees";
    EXPECT_LT(right.worstRoll, 10.0) << "capsizes in the turn";
    std::lock_guard<std::mutex> lock(a.physicsMutex);
    EXPECT_GT(car.dynamics.GetPosition().z, 0.2) << "went under";
}
