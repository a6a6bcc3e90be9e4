// The weather a track's scene file holds acts on the simulated car as the App loads the
// track without a window: Isl6-Flooded's wind pushes a falling car along its heading,
// and a user's track saved with a damaging height fog wears a car in it down.
// A crash is measured by the car's speed before the step that stopped it.
#include "TrackSim.h"
#include "common/scene/Scene.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/TrackEnv.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
class TrackWeatherSim : public TrackSimTest
{
protected:
    TrackWeatherSim() : TrackSimTest("track_weather") {}

    // The car high over the track's start, standing still in the air.
    void HangOverStart(float height)
    {
        const Ogre::Vector3 st = app.scene->startPos[0];
        Place(st.x, st.y, st.z + height, 0.f);
    }
    // The car's horizontal velocity after falling for `seconds`.
    Vec3 DriftWhileFalling(double seconds)
    {
        HangOverStart(60.f);
        for (int i = 0; i < int(seconds / app.gameSim->tickLength); ++i) Tick();
        Vec3 v = Dyn().GetLinearVelocity();
        v.z = 0;
        return v;
    }
};
} // namespace

TEST_F(TrackWeatherSim, Isl6FloodedsWindPushesAFallingCarAlongTheWindsHeading)
{
    ASSERT_NO_FATAL_FAILURE(Race("Isl6-Flooded"));
    const vl::Scene& s = *app.scene;
    ASSERT_GT(s.windAmt, 0.1f) << "the island is windy";
    const double t = 1.0;
    const Vec3 v = DriftWhileFalling(t);
    // The wind accelerates the car by its strength, in gusts of ±30 %.
    const double got = std::hypot(v.x, v.y), want = s.windAmt * t;
    EXPECT_GT(got, want * 0.7) << "no wind, or too little";
    EXPECT_LT(got, want * 1.3);
    // Heading in degrees, counter-clockwise from the simulation's x.
    const double heading = std::atan2(v.y, v.x) * 180.0 / M_PI;
    EXPECT_NEAR(heading, s.windYaw, 3.0) << "the wind blows along the scene's wind heading";
}

TEST_F(TrackWeatherSim, Test1FlatsStillAirLetsACarFallStraight)
{
    ASSERT_NO_FATAL_FAILURE(Race("Test1-Flat"));
    ASSERT_EQ(app.scene->windAmt, 0.f);
    const Vec3 v = DriftWhileFalling(1.0);
    EXPECT_LT(std::hypot(v.x, v.y), 0.01);
}

// A crash is measured by the car's speed before it struck: a car falling on its roof
// onto Test1-Flat's road at 8 m/s hits with that speed, though it stands still after.
TEST_F(TrackWeatherSim, ARoofLandingIsMeasuredByTheSpeedBeforeTheImpact)
{
    ASSERT_NO_FATAL_FAILURE(Race("Test1-Flat"));
    const Ogre::Vector3 st = app.scene->startPos[0];
    const float pos[3] = {st.x, st.y, st.z + 2.f}, roof[4] = {1.f, 0.f, 0.f, 0.f};
    const float down[3] = {0.f, 0.f, -8.f}, still[3] = {0.f, 0.f, 0.f};
    Car().SetPoseAndVelocity(pos, roof, down, still);
    float hitSpeed = 0, hitForce = 0;
    for (int i = 0; i < int(0.5 / app.gameSim->tickLength); ++i)
    {
        Tick();
        hitSpeed = std::max(hitSpeed, Dyn().hitSpeed);
        hitForce = std::max(hitForce, Dyn().hitForce);
    }
    // hit speed = 3 + 0.4 × speed, hit force = 0.02 × speed into the ground
    EXPECT_GT(hitSpeed, 3.f + 0.4f * 7.5f) << "measured after the impact had stopped the car";
    EXPECT_GT(hitForce, 0.02f * 7.5f);
    EXPECT_LT(std::abs(Dyn().GetLinearVelocity().z), 2.0) << "the car came to rest on its roof";
}

// A user's copy of Test1-Flat, written by the scene file's own writer, with a height fog
// high over the start that damages: a car falling through it loses health at the fog's
// rate times its depth in the fog, halved on reduced damage, and none with damage off.
// In the air no crash or scrape adds to it.
namespace
{
struct FogCase
{
    int damageType;
    float share; // of the full rate
};
class HeightFogDamage : public TrackWeatherSim, public ::testing::WithParamInterface<FogCase>
{
protected:
    static constexpr float fogAbove = 40.f, density = 2.f, rate = 3.f;

    // The user's track "FogDmg": Test1-Flat saved again with the damaging fog.
    void SaveFogCopy()
    {
        const fs::path from = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat";
        const fs::path to = user / "tracks" / "FogDmg";
        fs::create_directories(to.parent_path());
        fs::copy(from, to, fs::copy_options::recursive);
        vl::Scene sc;
        ASSERT_TRUE(sc.LoadXml((from / "scene.xml").string()));
        sc.fogHeight = sc.startPos[0].z + fogAbove; // render y: simulation z
        sc.fogHDensity = density;
        sc.fogHDmg = rate;
        ASSERT_TRUE(sc.SaveXml((to / "scene.xml").string()));
    }
};
} // namespace

TEST_P(HeightFogDamage, ACarInTheFogIsDamagedByItsDepth)
{
    const FogCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SaveFogCopy());
    app.pSet->gui.damage_type = c.damageType;
    ASSERT_NO_FATAL_FAILURE(Race("FogDmg", true));
    const TrackEnv& env = app.gameSim->env;
    ASSERT_FLOAT_EQ(env.fogHDmg, rate) << "the loaded track's fog";

    // From 10 m under the fog's top, falling for a second: the depth is summed tick by tick.
    HangOverStart(fogAbove - 10.f);
    const float before = Dyn().damage;
    double depthTime = 0; // depth in the fog's density, times seconds
    for (int i = 0; i < int(1.0 / app.gameSim->tickLength); ++i)
    {
        Tick();
        depthTime += (env.fogHeight - Dyn().refPosition.z) / density * app.gameSim->tickLength;
    }
    const float taken = Dyn().damage - before;
    ASSERT_GT(depthTime, 4.0) << "deep in the fog";
    const double want = rate * depthTime * c.share;
    if (c.share == 0.f)
        EXPECT_EQ(taken, 0.f);
    else
        EXPECT_NEAR(taken, want, want * 0.03);

    // Lifted out of the fog's damaging depth, the car takes none.
    const Ogre::Vector3 st = app.scene->startPos[0];
    Place(st.x, st.y, env.fogHeight + 1.f, 0.f);
    Tick();
    const float atTop = Dyn().damage;
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(Dyn().damage, atTop) << "above the fog";
}

INSTANTIATE_TEST_SUITE_P(DamageTypes, HeightFogDamage,
                         ::testing::Values(FogCase{2, 1.f}, FogCase{1, 0.5f}, FogCase{0, 0.f}),
                         [](const ::testing::TestParamInfo<FogCase>& i)
                         { return "DamageType" + std::to_string(i.param.damageType); });
