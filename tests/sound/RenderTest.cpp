/*
 * Judges the sound system by the samples it renders: level, silence, reverb tail, volume and
 * pause. Most tests make an instance from a small script, set its place and gain, render some time
 * and compare the RMS level. The rest check the choice of reverb presets and that the whole
 * interface can still be called when no device opens.
 */
#include "Loopback.h"
#include "sound/ReverbPresets.h"
#include "sound/Sound.h"
#include "sound/SoundInst.h"
#include <memory>

using namespace vl;
using namespace vltest;
using InstPtr = std::unique_ptr<SoundInst>;

namespace
{
struct Stage : Loopback
{
    explicit Stage(bool reverb = true) : Loopback(reverb)
    {
        if (!base) return;
        data.write("tone.wav", wavBytes({}, sine(441, 1.f, 0.3f)));
        // A burst of 0.05 s used as a start sound, so it plays once and what follows it can be
        // measured.
        data.write("burst.wav", wavBytes({}, click(0.05f)));
        script("tone\n{\nsound 1 tone.wav\n}\nburst\n{\nstart burst.wav\n}\n");
        base->createHwSources();
        // The listener sits at the origin and looks along -z, so the sounds placed at negative z
        // are straight ahead.
        base->setListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 0});
    }
    InstPtr make(const char* name) { return InstPtr(mgr.createInstance(name)); }
};
} // namespace

TEST(SoundRender, TemplatePlaysAndProducesSamples)
{
    Stage s;
    VL_NEED_LOOPBACK(s);
    EXPECT_LT(rms(s.render(0.1f)), 1.0); // nothing before a gain
    InstPtr tone = s.make("tone");
    tone->setPosition({0, 0, -2}, {0, 0, 0});
    tone->setGain(1.f);
    EXPECT_GT(rms(s.render(0.2f)), 1000.0);
    // Destroying the instance is what stops its sound.
    tone.reset();
    s.render(0.05f); // let the stop settle
    EXPECT_LT(rms(s.render(0.1f)), 1.0);
}

TEST(SoundRender, ReverbAddsATail)
{
    auto tail = [](bool reverb)
    {
        // GTEST_SKIP can't be used in a lambda that returns a value, so -1 reports a missing
        // device and the test skips outside.
        Stage s(reverb);
        if (!s.base) return -1.0;
        s.base->setReverb("CAVE");
        InstPtr b = s.make("burst");
        b->setPosition({0, 0, -3}, {0, 0, 0});
        b->setGain(1.f);
        b->start();
        const auto pcm = s.render(0.8f);
        // The bounds are indices into interleaved stereo, hence the factor 2: 0.25 s is index
        // 22050 and 0.8 s is 70560.
        return rms(pcm, size_t(0.25 * RATE) * 2, size_t(0.8 * RATE) * 2); // well after the burst
    };
    const double dry = tail(false), wet = tail(true);
    if (dry < 0) GTEST_SKIP() << "no loopback device";
    EXPECT_LT(dry, 2.0);
    EXPECT_GT(wet, 50.0);
}

TEST(SoundRender, MasterVolumeIsHeardOnce)
{
    auto level = [](float master)
    {
        Stage s;
        if (!s.base) return -1.0;
        s.mgr.setMasterVolume(master);
        InstPtr t = s.make("tone");
        t->set2D(true);
        t->setGain(1.f);
        return rms(s.render(0.3f));
    };
    const double full = level(1.f), half = level(0.5f);
    if (full < 0) GTEST_SKIP() << "no loopback device";
    // Half the master volume must halve the level. Applied to both the listener and the sound, it
    // would give 0.25.
    EXPECT_NEAR(half / full, 0.5, 0.03);
}

TEST(SoundRender, PauseSilencesWithoutStopping)
{
    Stage s;
    VL_NEED_LOOPBACK(s);
    InstPtr t = s.make("tone");
    t->set2D(true);
    t->setGain(1.f);
    s.mgr.setPaused(true);
    // This render is thrown away, so that the change has taken effect before the level is
    // measured.
    s.render(0.05f);
    EXPECT_LT(rms(s.render(0.1f)), 1.0);
    // A paused sound still counts as playing, so pausing can't be detected through isPlaying.
    EXPECT_TRUE(t->isPlaying());
    s.mgr.setPaused(false);
    s.render(0.05f);
    EXPECT_GT(rms(s.render(0.1f)), 1000.0);
}

TEST(SoundReverb, PresetNamesFromTheAcceptedList)
{
    Stage s;
    VL_NEED_LOOPBACK(s);
    s.base->setReverb("CAVE");
    EXPECT_EQ(s.base->getReverbPreset(), 9);
    EXPECT_FLOAT_EQ(reverbPreset(9).flDecayTime, 2.91f);
    EXPECT_EQ(reverbPreset(9).iDecayHFLimit, 0);
    EXPECT_EQ(s.base->getReverbName(), "CAVE");
    EXPECT_STREQ(reverbPresetName(113), "SMALLWATERROOM");
    // Names are matched with their case. GENERIC is refused too, although an unknown name falls
    // back to preset 1 and is reported under that word.
    for (const char* bad : {"cave", "GENERIC", "ROOM", "ARENA"})
    {
        s.base->setReverb(bad);
        EXPECT_EQ(s.base->getReverbPreset(), 1) << bad;
        EXPECT_EQ(s.base->getReverbName(), "GENERIC, not found") << bad;
        EXPECT_TRUE(s.log.has(std::string("@  Reverb preset not found! ") + bad));
    }
    EXPECT_FALSE(s.log.contains("Failed to set effect slot"));
}

TEST(SoundReverb, OffDoesNothing)
{
    Stage s(false);
    VL_NEED_LOOPBACK(s);
    EXPECT_TRUE(s.log.has("@  Not using reverb."));
    s.base->setReverb("CAVE");
    EXPECT_EQ(s.base->getReverbName(), "");
    // Preset 0 means that none was set, unlike the fallback, which is 1.
    EXPECT_EQ(s.base->getReverbPreset(), 0);
}

// After a failed init the manager still has a base and still parses scripts. Instances are made
// with null layers, and the later calls must run without a device.
TEST(SoundDisabled, NoDeviceRunsSilent)
{
    LogCapture log;
    SoundScriptManager mgr;
    EXPECT_FALSE(mgr.init("no such sound device", true));
    EXPECT_TRUE(mgr.isDisabled());
    EXPECT_TRUE(log.has("@@  ---- Sound devices ----"));
    EXPECT_TRUE(log.has("@@@  Sound Init - Could not open device"));
    // the device's own error, not the context-less answer of alGetError
    EXPECT_TRUE(log.contains("@@@  ALC error "));
    EXPECT_FALSE(log.contains("OpenAL Error"));
    EXPECT_TRUE(log.has("@  SoundScript: Failed to create Sound Manager"));

    std::istringstream in("tone\n{\nsound 1 tone.wav\n}\n");
    mgr.parseScript(in);
    SoundBaseMgr* base = mgr.getBaseMgr();
    base->createHwSources();
    EXPECT_EQ(base->getHwSourceCount(), 0);
    // Creating a sound gives null here, which is why the layer below is null while the instance
    // itself exists.
    EXPECT_EQ(base->createSound("tone.wav", "tone"), nullptr);
    InstPtr inst(mgr.createInstance("tone"));
    ASSERT_TRUE(inst);
    EXPECT_EQ(inst->getLayer(0), nullptr);
    inst->setGain(1.f);
    inst->setPitch(2.f);
    inst->start();
    EXPECT_FALSE(inst->isPlaying());
    mgr.setCamera({1, 2, 3}, {0, 0, -1}, {0, 1, 0}, {0, 0, 0});
    mgr.setMasterVolume(0.5f);
    base->setReverb("CAVE");
    base->destroyHwSources();
}
