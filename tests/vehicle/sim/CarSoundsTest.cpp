/*
 * Sets up car sound voices on a recording port, feeds chosen wheel, speed and impact values
 * through the update, and compares the logged gains, pitches and starts with worked numbers. The
 * plain functions for crash index, crash damage and scrape damage, and the crash detector, are
 * checked directly. The last tests drive the same path through a whole simulation: a forced hit on
 * a loaded car has to become an impact, then a sound and damage. Those tests depend on tick order,
 * because an impact is reported only on the tick after the force has stopped rising.
 */
#include "FakeSound.h"
#include "SimFixture.h"
#include "vehicle/CarSounds.h"
#include <gtest/gtest.h>

namespace
{
// Everything UpdateCarSoundSet takes, for four wheels. Create, the detectors and the wheel inputs
// must agree on that count. The default step is one tick of 1/160 s.
struct Set
{
    FakeSoundPort port;
    CarSounds s;
    std::vector<WheelBumpDetector> bumps = std::vector<WheelBumpDetector>(4);
    CarSoundInput in;
    CarSoundParams car;
    CarSoundVolumes vol;
    Set(const std::string& turbo = "turbo", bool twoD = false)
    {
        s.Create(port, "engine", turbo, 4, twoD);
        in.wheels.resize(4);
    }
    void Update(float dt = 1.f / 160) { UpdateCarSoundSet(s, bumps, in, car, vol, dt); }
};
} // namespace

TEST(CarSounds, CreationMakesTheWholeSetAndSplitScreenIsTwoD)
{
    Set a("", true);
    EXPECT_FALSE(a.s.turbo);
    EXPECT_EQ(a.port.Count("turbo"), 0);
    EXPECT_EQ(a.port.Count("asphalt"), 4);
    EXPECT_EQ(a.port.Count("crash/01"), 1);
    EXPECT_EQ(a.port.Count("crash/12"), 1);
    EXPECT_EQ(a.port.Count("bump3"), 1);
    EXPECT_EQ(a.port.Count("water3"), 1);
    for (const auto& v : a.port.made) EXPECT_TRUE(v->twoD) << v->name;
    EXPECT_TRUE(a.port.Find("engine")->keepAll);
    EXPECT_EQ(a.port.Find("engine")->starts, 1);
    EXPECT_EQ(a.port.Find("wind")->starts, 0); // started by the sound system when it has no start sound
    EXPECT_FLOAT_EQ(a.port.Find("gravel")->seekTo, 0.75f);
    // The update has to cope with a voice that was never made.
    a.Update(); // no turbo: skipped

    Set b;
    EXPECT_TRUE(b.s.turbo);
    for (const auto& v : b.port.made) EXPECT_FALSE(v->twoD) << v->name;
}

TEST(CarSounds, UnknownTemplatesAreSkipped)
{
    FakeSoundPort port;
    port.unknown = {"engine", "asphalt", "crash/05"};
    CarSounds s;
    s.Create(port, "engine", "turbo", 4, false);
    EXPECT_FALSE(s.engine);
    // The names count from 01 and the array from 0, so crash/05 sits at index 4.
    EXPECT_FALSE(s.crash[4]);
    std::vector<WheelBumpDetector> bumps(4);
    CarSoundInput in;
    in.wheels.resize(4);
    // Surface type 1 plays the asphalt voice, which this port refused, so the update meets a
    // missing voice on a wheel that needs it. Getting through the call is the check.
    in.wheels[0].surfaceType = 1;
    UpdateCarSoundSet(s, bumps, in, {}, {}, 0.01f);
}

TEST(CarSounds, TirePitchAndGainBySurfaceAndWheelSpeed)
{
    // The gains are given before the tires volume. For type 1 the pitch is 0.8 up to 5 m/s and 0.6
    // x 0.8 from 15 m/s; 10 m/s is halfway, so half the drop applies: 0.8 x 0.8 = 0.64. The grass
    // rows keep their full pitch even at 15 and 30 m/s.
    struct Case
    {
        int type;
        float speed, gain, pitch;
        const char* sound;
    } cases[] = {
        {1, 5.f, 0.4f, 0.8f, "asphalt"},         // full pitch at 5 m/s or less
        {1, 15.f, 0.4f, 0.6f * 0.8f, "asphalt"}, // (1 - b) p at 15 m/s or more
        {1, 10.f, 0.4f, 0.8f * 0.8f, "asphalt"}, {2, 30.f, 0.7f, 0.75f, "grass"},
        {3, 0.f, 0.7f, 1.f, "gravel"},           {4, 15.f, 0.5f, 0.75f * 0.7f, "asphalt"},
        {5, 15.f, 0.5f, 0.75f, "grass"},         {6, 5.f, 0.f, 1.f, "asphalt"}, // cobbles: silent
        {0, 5.f, 0.f, 1.f, "asphalt"},
    };
    for (const auto& c : cases)
    {
        Set t;
        t.vol.tires = 0.5f;
        for (auto& w : t.in.wheels) w.surfaceType = c.type, w.speed = c.speed, w.squeal = 1.f;
        t.Update();
        const VoiceLog* v = t.port.Find(c.sound);
        EXPECT_NEAR(v->gain, c.gain * 0.5f, 1e-6) << c.type << " " << c.speed;
        EXPECT_NEAR(v->pitch, c.pitch, 1e-6) << c.type << " " << c.speed;
        // A fresh log holds a gain of -1, so a 0 here proves that the update wrote silence to the
        // other surfaces.
        for (const char* other : {"asphalt", "grass", "gravel"})
            if (std::string(other) != c.sound) EXPECT_EQ(t.port.Find(other)->gain, 0.f) << other;
    }
}

TEST(CarSounds, EnteringWaterPicksTheSplashBySpeed)
{
    struct Case
    {
        float vel;
        const char* splash;
    } cases[] = {{10.f, "water1"}, {20.f, "water2"}, {40.f, "water3"}, {100.f, "water3"}};
    for (const auto& c : cases)
    {
        Set t;
        t.vol.flSplash = 0.5f;
        t.in.vel = c.vel;
        for (auto& w : t.in.wheels) w.fluidKind = 0, w.fluidDepth = 0.5f;
        t.Update();
        const VoiceLog* v = t.port.Find(c.splash);
        EXPECT_EQ(v->starts, 1) << c.vel;
        // A speed of 10 gives (0.333 + 0.3) x 0.5, about 0.317. At 100 the sum is 3.63, so the cap
        // of 3 applies and the gain is 1.5.
        EXPECT_NEAR(v->gain, std::min(c.vel / 30.f + 0.3f, 3.f) * 0.5f, 1e-6) << c.vel;
        t.Update(); // still in the water: no new splash
        EXPECT_EQ(v->starts, 1);
        EXPECT_TRUE(t.s.inFluid);
    }
}

TEST(CarSounds, KnockAfterASuspensionHit)
{
    Set t;
    t.vol.susp = 1.f;
    t.in.speed = 20.f;
    auto& w = t.in.wheels[0];
    w.suspVel = 2.f; // compressing fast for a few ticks
    w.suspDisp = 0.1f;
    for (int i = 0; i < 4; ++i) t.Update(0.005f);
    // The compression turns round here: the velocity changes sign while the displacement goes from
    // 0.1 to 0.6.
    w.suspVel = -1.f;
    w.suspDisp = 0.6f;
    for (int i = 0; i < 3; ++i) t.Update(0.005f);
    // The travel of 0.5 at speed 20 gives 0.5 x 20 x 0.2 = 2, so the expected volume is the cap of
    // 1.2.
    EXPECT_NEAR(t.s.bumpVol[0], std::min((0.6f - 0.1f) * 20.f * 0.2f, 1.2f), 1e-5);
    EXPECT_GT(t.port.Find("bump0")->gain, 0.5f);
    EXPECT_EQ(t.s.bumpVol[1], 0.f);
}

TEST(CarSounds, CrashIndexFromImpact)
{
    // The index counts from 0 over twelve sounds. Weak impacts end at 1 and strong ones at 11, the
    // last sound.
    struct Case
    {
        float impact;
        int index;
    } cases[] = {{30.f, 11}, {2.f, 1}, {0.5f, 1}, {15.f, 6}, {300.f, 11}};
    for (const auto& c : cases) EXPECT_EQ(CrashSoundIndex(c.impact), c.index) << c.impact;
}

TEST(CarSounds, CrashDamageRules)
{
    EXPECT_EQ(CrashDamage(20.f, 0, 1.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(CrashDamage(20.f, 1, 2.f, 0.5f), 10.f);
    EXPECT_FLOAT_EQ(CrashDamage(60.f, 2, 1.f, 1.f), 90.f); // (min(2, 1))^1.4 x 60 x 1.5
    // 15 is half of 30, so the factor is 0.5^1.4, about 0.379, and the damage about 8.5. At 60 the
    // ratio of 2 is held at 1, which leaves 60 x 1.5.
    EXPECT_FLOAT_EQ(CrashDamage(15.f, 2, 1.f, 1.f), std::pow(0.5f, 1.4f) * 15.f * 1.5f);
    EXPECT_EQ(ScrapeDamage(1.f, 0, 1.f, 1.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(ScrapeDamage(0.5f, 1, 1.f, 1.f, 0.1f), 0.05f);
    // The same scrape costs 11.5 times as much with damage type 2 as with type 1: 0.575 against
    // 0.05.
    EXPECT_FLOAT_EQ(ScrapeDamage(0.5f, 2, 1.f, 1.f, 0.1f), 0.575f);
}

TEST(CrashDetector, ImpactIsReportedWhenTheRateStopsRising)
{
    // The rate is the fall since the previous sample divided by dt, so going from 0 to -0.5 in
    // 0.01 s is 50. The peak is held back until a lower rate arrives.
    CrashDetector d;
    d.threshold = 1.f;
    const float dt = 0.01f;
    d.Update(0.f, dt);
    d.Update(-0.5f, dt); // rate 50: starts
    EXPECT_EQ(d.impact, 0.f);
    d.Update(-1.5f, dt); // 100: higher peak
    EXPECT_EQ(d.impact, 0.f);
    d.Update(-1.6f, dt); // 10: ends
    EXPECT_FLOAT_EQ(d.impact, 100.f);
    // The impact lasts for one update only; the next one clears it.
    d.Update(-1.6f, dt);
    EXPECT_EQ(d.impact, 0.f);
}

namespace
{
// A car on the plane whose hit force the test drives.
struct CrashCar : SimFixture
{
    FakeSoundPort port;
    CAR* car = nullptr;
    explicit CrashCar(int damageType)
    {
        set.game.damage_type = damageType;
        sim->ApplySettings();
        // The port is handed over before the car loads, because the tests look up that car's
        // voices in it.
        sim->UseSoundPort(&port);
        car = LoadCar();
        sim->StartTrack(0.f, "", 1.f);
        Run(1.0); // settle, and crash sounds need 0.4 s since the start
    }
    // Two ticks at one force: the first sees the change and the second sees it hold, which ends an
    // impact. The force is written again so that the second tick starts from the same value
    // whatever the first did to it.
    void Hit(float force)
    {
        car->dynamics.hitSum = 1.f;
        car->dynamics.hitForce = force;
        sim->Tick(0.0);
        car->dynamics.hitForce = force;
        sim->Tick(0.0);
    }
};
} // namespace

TEST(CarCrash, ACrashPlaysItsSoundAndAddsDamage)
{
    CrashCar c(2);
    ASSERT_TRUE(c.car);
    c.car->dynamics.damage = 0;
    c.car->dynamics.hitForce = 0.f; // the settling may leave a little hit and scrape
    c.car->dynamics.hitMaxA = 0.f;
    // This tick at zero force sets the detector's last sample, so the next rise is the full 0.15.
    c.sim->Tick(0.0);
    // the force rises by 0.15 in one tick (rate 24, sound 10 of 12), then holds: the impact ends
    for (int i = 0; i < 2; ++i)
    {
        c.car->dynamics.hitSum = 1.f;
        c.car->dynamics.hitForce = 0.15f;
        c.sim->Tick(0.0);
    }
    // The rise of 0.15 over 1/160 s is a rate of 24, which gives index 9 and so the name crash/10.
    const VoiceLog* v = c.port.Find("crash/10");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->starts, 1);
    EXPECT_NEAR(v->gain, c.set.vol_car_crash * 0.9f, 1e-6);
    // 24 is 0.8 of 30, so the damage is 0.8^1.4 x 24 x 1.5, about 26.3.
    EXPECT_NEAR(c.car->dynamics.damage, CrashDamage(24.f, 2, 1.f, 1.f), 0.1f);

    // the same sound again within 0.4 s: neither sound nor damage
    const float d = c.car->dynamics.damage;
    // The force has to fall first, or there would be no new rise. The three ticks take about 0.02
    // s, well inside the 0.4 s.
    c.car->dynamics.hitForce = 0.f;
    c.sim->Tick(0.0);
    c.car->dynamics.hitForce = 0.15f;
    c.sim->Tick(0.0);
    c.sim->Tick(0.0);
    EXPECT_EQ(v->starts, 1);
    EXPECT_EQ(c.car->dynamics.damage, d);
}

TEST(CarCrash, NoDamageWithDamageOffAndNeverAboveAHundred)
{
    CrashCar off(0);
    off.car->dynamics.hitMaxA = 1.f;
    for (int i = 0; i < 5; ++i) off.Hit(float(i % 2));
    EXPECT_EQ(off.car->dynamics.damage, 0.f);

    CrashCar full(2);
    full.car->dynamics.damage = 99.f;
    // A rise of 3 in one tick is a rate of 480, worth 720 damage by the type 2 rule, so starting
    // from 99 the limit of 100 is certain to matter.
    for (int i = 0; i < 40; ++i) full.Hit(i % 2 ? 3.f : 0.f);
    EXPECT_LE(full.car->dynamics.damage, 100.f);
    EXPECT_GT(full.car->dynamics.damage, 99.f);
}

TEST(CarCrash, ReplayPlaybackAddsNoDamage)
{
    CrashCar c(2);
    ReplaySoundFrame f;
    f.damage = 12.f;
    f.hasHit = true;
    f.hasScrap = true;
    f.scrap = 1.f;
    // The host keeps a pointer to the frame, so each change to f in the loop is seen by the next
    // tick.
    c.host.replay = &f;
    for (int i = 0; i < 10; ++i)
    {
        f.hitForce = i % 2 ? 3.f : 0.f;
        c.sim->Tick(0.0);
    }
    // Damage is taken from the frame. The alternating force would add to it in a live run with
    // damage type 2.
    EXPECT_EQ(c.car->dynamics.damage, 12.f);
    EXPECT_NEAR(c.port.Find("crash/scrap")->gain, c.set.vol_car_scrap, 1e-6);
}

TEST(CarCrash, DisabledSoundChangesNoSoundButDamageApplies)
{
    CrashCar c(2);
    // Disabled only after loading, so the engine voice exists and already has a gain to compare
    // with.
    c.port.disabled = true;
    const VoiceLog* engine = c.port.Find("engine");
    const float g = engine->gain;
    c.car->dynamics.damage = 0;
    for (int i = 0; i < 6; ++i) c.Hit(i % 2 ? 2.f : 0.f);
    EXPECT_EQ(engine->gain, g);
    EXPECT_GT(c.car->dynamics.damage, 0.f);
}
