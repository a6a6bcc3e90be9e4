// The game's own sounds.cfg and the generated sound files.
#include "Loopback.h"
#include "sound/Sound.h"
#include "sound/SoundInst.h"
#include "sound/SoundScript.h"
#include "sounds/WavWriter.h"
#include <fstream>
#include <memory>

using namespace vl;
using namespace vltest;
using InstPtr = std::unique_ptr<SoundInst>;

namespace
{
const std::string DATA = VL_SOURCE_DIR "/data";

// Swaps the base's scratch folder for the game's own data. ok stays false without a device,
// without the script or without the generated sounds, and a test must check it after
// VL_NEED_LOOPBACK.
struct GameSounds : Loopback
{
    GameSounds()
    {
        if (!base) return;
        base->setDataDir(DATA);
        std::ifstream in(DATA + "/sounds/sounds.cfg");
        // One engine file stands for the whole generated set. If others are missing while this one
        // exists, the tests fail instead of skipping.
        ok = bool(in) && std::filesystem::exists(DATA + "/sounds/engine/1000.wav");
        if (ok) mgr.parseScript(in);
        base->createHwSources();
    }
    bool ok = false;
};

// Gives 41 names: the 25 listed, bump0 to bump3, and crash/01 to crash/12. A sound added to the
// script is not covered until its name is added here.
std::vector<std::string> namesTheGameAsksFor()
{
    std::vector<std::string> n = {
        "hud/chk",     "hud/chkwrong",  "hud/lap",    "hud/lapbest",   "hud/stage", "hud/fail", "hud/win0",
        "hud/win1",    "hud/win2",      "engine",     "turbo",         "asphalt",   "grass",    "gravel",
        "crash/scrap", "crash/screech", "wind",       "boost",         "water1",    "water2",   "water3",
        "mud1",        "mud_cont",      "water_cont", "ambient/forest"};
    for (int i = 0; i < 4; ++i) n.push_back("bump" + std::to_string(i));
    // Numbers below 10 get a leading zero, so 9 gives crash/09 and 10 gives crash/10.
    for (int i = 1; i <= 12; ++i) n.push_back((i < 10 ? "crash/0" : "crash/") + std::to_string(i));
    return n;
}
} // namespace

TEST(GameSounds, EveryTemplateParsesAndLoads)
{
    GameSounds g;
    VL_NEED_LOOPBACK(g);
    if (!g.ok) GTEST_SKIP() << "sound files not generated";
    EXPECT_FALSE(g.log.contains("Bad SoundScript attribute line"));
    for (const auto& name : namesTheGameAsksFor())
    {
        InstPtr inst(g.mgr.createInstance(name));
        ASSERT_TRUE(inst) << name;
        const SoundScript* t = g.mgr.getTemplate(name);
        if (t->hasStart) EXPECT_TRUE(inst->getStart()) << name;
        for (int i = 0; i < t->layerCount; ++i) EXPECT_TRUE(inst->getLayer(i)) << name << " layer " << i;
        // A template with a start sound is measured by that sound, because it may have no layer 0
        // to ask.
        EXPECT_GT(inst->getStart() ? inst->getStart()->getSamples() : inst->getLayer(0)->getSamples(), 0)
            << name;
    }
    // Looked up after the loop, so that the log also covers whatever creating the instances loads.
    EXPECT_FALSE(g.log.contains("Could not read file"));
    EXPECT_FALSE(g.log.contains("Can't open OGG"));
    EXPECT_FALSE(g.log.contains("Invalid WAV"));
    // the car's continuous sounds loop on their own; one-shots wait for a start
    for (const char* looped : {"asphalt", "wind", "mud_cont", "crash/scrap", "bump2"})
        EXPECT_FALSE(g.mgr.getTemplate(looped)->hasStart) << looped;
    for (const char* once : {"crash/05", "water3", "mud1", "hud/lap"})
        EXPECT_TRUE(g.mgr.getTemplate(once)->hasStart) << once;
}

// Renders the engine from idle to the limiter as a player hears it behind the car.
TEST(GameSounds, EngineRevsUpAudiblyWithoutClipping)
{
    GameSounds g;
    VL_NEED_LOOPBACK(g);
    if (!g.ok) GTEST_SKIP() << "sound files not generated";
    InstPtr engine(g.mgr.createInstance("engine"));
    ASSERT_TRUE(engine);
    // Layers that are faded out keep a tiny fade of 0.001 instead of 0 while the pitch sweeps
    // across them.
    engine->setKeepAllLayers(true);
    engine->setPosition({0, 0, -3}, {0, 0, 0});
    engine->start();

    const float seconds = 4.f, tick = 0.01f;
    std::vector<int16_t> all;
    std::vector<double> levels;
    for (float t = 0; t < seconds; t += tick)
    {
        // Rises in a straight line from 800 towards 7000, so at t = 2 it is 3900. The engine's
        // layers are placed on the same scale, and setPitch takes the value as it is.
        const float rpm = 800.f + (7000.f - 800.f) * t / seconds;
        engine->setPitch(rpm);
        engine->setGain(0.5f * (t / seconds) + 0.5f);
        const auto chunk = g.render(tick);
        all.insert(all.end(), chunk.begin(), chunk.end());
        levels.push_back(rms(chunk));
    }
    vlgen::writeWav(VL_BIN_DIR "/../tests/engine_rev.wav", all, 2, RATE);

    size_t clipped = 0;
    for (int16_t v : all) clipped += v >= 32767 || v <= -32767;
    // Four seconds of stereo are about 352,800 values, so roughly 350 of them may touch the
    // limits.
    EXPECT_LT(clipped, all.size() / 1000);
    // The first ten chunks, 0.1 s, are left out so that the onset of the sound is not judged as a
    // gap.
    for (size_t i = 10; i < levels.size(); ++i) // never a silent gap while the layers hand over
        EXPECT_GT(levels[i], 300.0) << "at " << i * tick << " s";
    EXPECT_GT(rms(all), 1500.0);
}
