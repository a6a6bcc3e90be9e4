// A shipped track loaded by the App without a window, as a race starts: what the
// track holds reaches the simulated car. Water holds it up and slows it, the terrain's
// layers under the wheels drive as their surfaces, the scene's wind, fog and reverb
// reach the dynamics and the sound.
#include "EnvGuard.h"
#include "TrackSim.h"
#include "common/replay/CarPose.h"
#include "common/scene/Scene.h"
#include "game/car/CarModel.h"
#include "sound/SoundBaseMgr.h"
#include "sound/SoundScriptManager.h"
#include "vehicle/BodyTag.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/TrackSurfaceMap.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

TEST_F(TrackSimTest, CarDroppedIntoIsl6FloodedWaterFloatsSlowsAndSplashes)
{
    ASSERT_NO_FATAL_FAILURE(Race("Isl6-Flooded"));
    const vl::Scene& s = *app.scene;
    ASSERT_EQ(s.fluids.size(), 1u);
    const TrackEnv& env = app.gameSim->env;
    EXPECT_TRUE(env.hasFluids);
    EXPECT_FLOAT_EQ(env.windAmt, s.windAmt);
    EXPECT_FLOAT_EQ(env.windYaw, 40.f);
    EXPECT_FLOAT_EQ(env.fogHeight, -20.f);
    EXPECT_FLOAT_EQ(env.gravity, 9.81f) << "a gravity field lifts";

    float sx = 0, sz = 0;
    ASSERT_TRUE(DeepWater(sx, sz)) << "no deep water on Isl6-Flooded";

    Place(sx, -sz, 1.5f, 15.f); // just above the surface, at 54 km/h
    double fastestSink = 0, deepest = 0;
    bool bodyIn = false, splash = false;
    for (int i = 0; i < 320; ++i) // 2 s
    {
        Tick();
        fastestSink = std::max(fastestSink, -Dyn().GetLinearVelocity().z);
        bodyIn |= !Dyn().inFluids.empty();
        for (float d : Dyn().wheelFluidDepth) deepest = std::max(deepest, double(d));
        vl::CarPose pose;
        if (app.poses.ReadNewest(0, pose)) splash |= pose.whH[0] > 0.1f && pose.whFluidType[0] == 0;
    }
    EXPECT_TRUE(bodyIn) << "the body never sensed the water";
    EXPECT_GT(deepest, 0.5) << "the wheels never went under";
    EXPECT_TRUE(splash) << "the car model gets no water to throw up";
    // Falling freely it would hit the sea floor at 16 m/s; held up, it sinks slowly.
    EXPECT_LT(fastestSink, 7.0);
    const Vec3 p = Dyn().GetPosition();
    EXPECT_GT(p.z - app.sc->TerrainHeight(float(p.x), float(-p.y)), 1.0) << "on the sea floor";
    EXPECT_LT(Speed(), 5.0) << "the water did not slow it";
}

TEST_F(TrackSimTest, TerrainOfTest1FlatDrivesUnlikeItsAsphaltRoad)
{
    ASSERT_NO_FATAL_FAILURE(Race("Test1-Flat"));
    const TrackSurfaceMap& m = *app.surfaceMap;
    ASSERT_GT(m.blendSize, 0) << "the physics got no terrain blend map";
    ASSERT_EQ(m.blend.size(), size_t(m.blendSize) * size_t(m.blendSize));

    // Full braking from 36 km/h, on the road at the start and on a terrain layer beside it.
    auto brake = [&](float x, float y, bool back)
    {
        Place(x, y, 0.6f, 0.f, back);
        for (int i = 0; i < 80; ++i) Tick(); // settle on the wheels
        Place(x, y, float(Dyn().GetPosition().z), 10.f, back);
        const Vec3 from = Dyn().GetPosition();
        for (int i = 0; i < 1600 && Speed() > 0.3; ++i)
        {
            Dyn().SetThrottle(0.f); // the player's inputs are zero: this tick brakes fully
            Dyn().SetBrake(1.f);
            Tick();
        }
        return (Dyn().GetPosition() - from).Length();
    };
    const Ogre::Vector3 start = app.scene->startPos[0];
    Place(start.x, start.y, 0.6f, 0.f);
    Dyn().CastWheelRays();
    ASSERT_EQ(WheelSurfaces(), "Asphalt Asphalt Asphalt Asphalt ");
    EXPECT_EQ(Dyn().wheelTerrainLayer[0], 0);
    const double road = brake(start.x, start.y, false);

    // A terrain cell away from the road: every wheel on one of the terrain's own surfaces.
    float gx = 0, gy = 0;
    std::string ter;
    for (float d = 40.f; d < 200.f && ter.empty(); d += 20.f)
    {
        gx = start.x - d, gy = start.y - d;
        Place(gx, gy, 0.6f, 0.f);
        Dyn().CastWheelRays();
        const std::string s = WheelSurfaces();
        for (const char* name : {"Grass", "Sand"})
            if (s == std::string(name) + " " + name + " " + name + " " + name + " ") ter = name;
    }
    ASSERT_FALSE(ter.empty()) << "no terrain layer found beside the road";
    EXPECT_GT(Dyn().wheelTerrainLayer[0], 0) << "a terrain layer, counted from 1";
    const double off = brake(gx, gy, true); // away from the loop
    EXPECT_GT(std::abs(off - road), 0.1 * road) << "road " << road << " m, " << ter << " " << off << " m";
}

TEST_F(TrackSimTest, TrackReverbReachesTheSoundSystem)
{
    EnvGuard driver("ALSOFT_DRIVERS", "null"); // OpenAL Soft's device that renders nothing
    app.pSet->snd_reverb = true;
    if (!app.gameSim->InitSound()) GTEST_SKIP() << "no OpenAL device";
    vl::SoundBaseMgr* base = app.gameSim->sound->getBaseMgr();
    ASSERT_TRUE(base);
    if (!base->isReverbOn()) GTEST_SKIP() << "OpenAL without effects";
    ASSERT_NO_FATAL_FAILURE(Race("Isl6-Flooded"));
    EXPECT_EQ(app.scene->revSet.name, "Island");
    EXPECT_EQ(base->getReverbName(), "OUTDOORS_CREEK") << "the set's preset in the open";
    EXPECT_GT(base->getReverbPreset(), 1);
}

// The track's reverb heard: the race's sound rendered through OpenAL's loopback device.
// The game's pause silences the car at once; what still rings after it is the reverb's
// tail, and with the reverb off there is none.
namespace
{
struct ReverbCase
{
    const char* track;
    bool reverb;
};
class TrackReverbTail : public TrackSimTest, public ::testing::WithParamInterface<ReverbCase>
{
};
// Root mean square of interleaved stereo samples from `from` to `to` seconds.
double Rms(const std::vector<short>& s, int rate, double from, double to)
{
    const size_t a = size_t(from * rate) * 2, b = std::min(s.size(), size_t(to * rate) * 2);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}
} // namespace

TEST_P(TrackReverbTail, ThePausedRaceRingsOnlyWithTheTracksReverb)
{
    const ReverbCase c = GetParam();
    constexpr int rate = 44100;
    app.pSet->snd_reverb = c.reverb;
    if (!app.gameSim->InitSound(rate)) GTEST_SKIP() << "no OpenAL loopback device";
    vl::SoundBaseMgr* base = app.gameSim->sound->getBaseMgr();
    ASSERT_TRUE(base);
    if (c.reverb && !base->isReverbOn()) GTEST_SKIP() << "OpenAL without effects";
    ASSERT_NO_FATAL_FAILURE(Race(c.track));
    EXPECT_EQ(base->isReverbOn(), c.reverb);

    // Two seconds of the race, each tick's share of sound rendered after it.
    const int perTick = int(std::lround(app.gameSim->tickLength * rate));
    std::vector<short> race;
    for (int i = 0; i < int(2.0 / app.gameSim->tickLength); ++i)
    {
        Tick();
        const size_t at = race.size();
        race.resize(at + size_t(perTick) * 2);
        base->renderSamples(race.data() + at, perTick);
    }
    const double heard = Rms(race, rate, 1.5, 2.0);
    EXPECT_GT(heard, 30.0) << "the car is heard";

    app.gameSim->paused = true;
    Tick();
    std::vector<short> after(size_t(rate) * 2);
    base->renderSamples(after.data(), rate);
    const double tail = Rms(after, rate, 0.1, 0.4); // past the gain's fade
    if (c.reverb)
        EXPECT_GT(tail, heard * 0.005) << "the reverb rings on; heard " << heard; // a dry tail: 0.0002 of it
    else
        EXPECT_LT(tail, 1.0) << "dry: silence; heard " << heard;
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackReverbTail,
                         ::testing::Values(ReverbCase{"Isl6-Flooded", true}, ReverbCase{"Isl6-Flooded", false},
                                           ReverbCase{"Test1-Flat", true}),
                         [](const ::testing::TestParamInfo<ReverbCase>& i)
                         {
                             std::string n = std::string(i.param.track) + (i.param.reverb ? "_Reverb" : "_Dry");
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

// The HV hovercraft rides the open sea on its four cushions, whose rays stand on the
// water's top; the water is too thin to float it by its box alone. Nothing pressed, it
// coasts level and on its heading (the sea's wind only drifts it); on full throttle it
// drives away straight; steered right it turns right. It never goes under.
namespace
{
// Roll (left side up positive) and heading of the craft, in degrees.
double RollDeg(const Quat& q)
{
    return std::asin(std::clamp(RotateVector(q, Vec3(0, 1, 0)).z, -1.0, 1.0)) * 180.0 / M_PI;
}
double HeadingDeg(const Quat& q)
{
    const Vec3 f = RotateVector(q, Vec3(1, 0, 0));
    return std::atan2(f.y, f.x) * 180.0 / M_PI;
}
} // namespace

TEST_F(TrackSimTest, HovercraftRidesIsl6FloodedSeaCoastingAndUnderThrottle)
{
    app.pSet->gui.car[0] = "HV";
    ASSERT_NO_FATAL_FAILURE(Race("Isl6-Flooded"));
    ASSERT_EQ(Dyn().vehicleType, VT_Hovercraft);
    float sx = 0, sz = 0;
    ASSERT_TRUE(DeepWater(sx, sz)) << "no deep water on Isl6-Flooded";

    Place(sx, -sz, 0.6f, 8.f); // at ride height over the sea (its top at z 0)
    double low = 1e9, high = -1e9, fastestSink = 0, coastEnd = 0, fastest = 0;
    double worstRoll = 0, fastestYaw = 0, straight = 0, heading = 0, turned = 0;
    const int ticks = int(3.0 / app.gameSim->tickLength);
    for (int i = 0; i < 3 * ticks; ++i)
    {
        const bool throttle = i >= ticks, steer = i >= 2 * ticks;
        Dyn().SetThrottle(throttle ? 1.f : 0.f);
        if (steer) Dyn().SetSteering(1.0, app.gameSim->GetSteerSimRange()); // full right
        Tick();
        const double z = Dyn().GetPosition().z;
        low = std::min(low, z), high = std::max(high, z);
        fastestSink = std::max(fastestSink, -Dyn().GetLinearVelocity().z);
        worstRoll = std::max(worstRoll, std::abs(RollDeg(Dyn().GetOrientation())));
        const double now = HeadingDeg(Dyn().GetOrientation());
        if (steer) turned += std::remainder(now - heading, 360.0);
        heading = now;
        if (steer) continue;
        fastestYaw = std::max(fastestYaw, std::abs(Dyn().GetAngVelocity().z));
        straight = now;
        if (throttle)
            fastest = std::max(fastest, Speed());
        else
            coastEnd = Speed();
        int onWater = 0;
        std::string at; // where the cushions' rays stop
        for (const CollisionContact& c : Dyn().wheelContacts)
        {
            const BodyTag* t = c.object ? TagOf(c.object) : nullptr;
            onWater += t && t->kind == BodyTag::Fluid && std::abs(c.position[2]) < 0.05f;
            at += std::to_string(c.position[2]) + " ";
        }
        ASSERT_GE(onWater, 2) << "cushions off the water after " << i << " ticks, at z " << at;
    }
    EXPECT_GT(low, 0.2) << "sank towards the water";
    EXPECT_LT(high, 1.5) << "jumped off the water";
    EXPECT_LT(fastestSink, 1.0);
    EXPECT_GT(fastest, coastEnd + 2.0) << "the thrust does not drive it over the water";
    EXPECT_LT(worstRoll, 3.0) << "leans on one side's cushions";
    EXPECT_LT(fastestYaw, 0.05) << "turns by itself, rad/s";
    EXPECT_LT(std::abs(straight), 2.0) << "heading after 6 s unsteered, degrees";
    EXPECT_LT(turned, -90.0) << "3 s steered right: turned by " << turned << " degrees";
}
