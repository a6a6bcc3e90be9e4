/*
 * Checks how a sound instance turns one pitch and one gain into the pitch, fade and gain of its
 * layers, and when it counts as playing. The fixture writes short sine files, parses a small
 * script naming them and hands out instances of its templates. The tests then set values and read
 * them back from the layers. Rendering is needed only where time has to pass, for a start sound to
 * end.
 */
#include "Loopback.h"
#include "sound/Sound.h"
#include "sound/SoundInst.h"
#include <memory>

using namespace vl;
using namespace vltest;
using InstPtr = std::unique_ptr<SoundInst>;

namespace
{
struct Scripts : Loopback
{
    Scripts()
    {
        // Without a device base is null, and the test's VL_NEED_LOOPBACK skips before anything is
        // made.
        if (!base) return;
        data.write("low.wav", wavBytes({}, sine(110, 0.5f)));
        data.write("high.wav", wavBytes({}, sine(220, 0.5f)));
        // Much shorter than the half-second layers, so that a short render can outlast the start
        // sound.
        data.write("beep.wav", wavBytes({}, sine(880, 0.05f)));
        // "loop" is "two" without its start sound, and the three lap templates differ only in
        // their prefix, so each pair of tests isolates one difference.
        script("two\n{\nstart beep.wav\nsound 1 low.wav\nsound 2 high.wav\n}\n"
               "one\n{\nsound 1 low.wav\n}\n"
               "loop\n{\nsound 1 low.wav\nsound 2 high.wav\n}\n"
               "hud/lap\n{\nstart beep.wav\n}\nHUD/lap\n{\nstart beep.wav\n}\nlap\n{\nstart beep.wav\n}\n"
               "engine\n{\nsound 1000 low.wav\nsound 1500 low.wav\nsound 2250 high.wav\nsound 3375 "
               "high.wav\n}\n");
        base->createHwSources();
    }
    InstPtr make(const char* name) { return InstPtr(mgr.createInstance(name)); }
};

// What a case expects of one layer, before the test clamps it.
struct Layer
{
    float pitch, fade;
};
} // namespace

TEST(SoundInstance, LayersCrossFadeByPitch)
{
    Scripts s;
    VL_NEED_LOOPBACK(s);
    struct Case
    {
        const char* templ;
        bool keepAll;
        float pitch;
        std::vector<Layer> layers;
    } cases[] = {
        {"two", false, 1.25f, {{1.25f, 0.5f}, {0.625f, 0.25f}}},
        {"two", false, 3.f, {{2.f, 0.f}, {1.5f, 0.f}}},
        {"two", true, 3.f, {{2.f, 0.001f}, {1.5f, 0.001f}}},
        {"two", false, 2.f, {{2.f, 0.f}, {1.f, 1.f}}},
        {"two", false, 1.f, {{1.f, 1.f}, {0.5f, 0.f}}},
        {"one", false, 0.3f, {{0.5f, 1.f}}},
        {"one", false, 1.6f, {{1.6f, 1.f}}},
        {"engine",
         false,
         1250.f,
         {{1.25f, 0.5f},
          {1250.f / 1500, 1 - 2 * (1 - 1250.f / 1500)},
          {1250.f / 2250, 2 * (1250.f / 2250) - 1},
          {0.5f, 0.f}}},
        {"engine",
         false,
         3000.f,
         {{2.f, 0.f},
          {2.f, 0.f},
          {3000.f / 2250, 1 - 2 * (3000.f / 2250 - 1)},
          {3000.f / 3375, 1 - 2 * (1 - 3000.f / 3375)}}},
        {"engine", true, 7000.f, {{2.f, 0.001f}, {2.f, 0.001f}, {2.f, 0.001f}, {7000.f / 3375, 0.001f}}},
    };
    for (const auto& c : cases)
    {
        InstPtr inst = s.make(c.templ);
        ASSERT_TRUE(inst);
        inst->setKeepAllLayers(c.keepAll);
        inst->setGain(0.8f);
        inst->setPitch(c.pitch);
        for (size_t i = 0; i < c.layers.size(); ++i)
        {
            const std::string what =
                std::string(c.templ) + " at " + std::to_string(c.pitch) + " layer " + std::to_string(i);
            // The table may hold the raw ratio: 7000 / 3375 is about 2.07, and the layer is
            // expected at 2.
            const float pitch = std::min(c.layers[i].pitch, 2.f);
            EXPECT_NEAR(inst->getLayer(int(i))->getPitch(), pitch, 1e-5) << what;
            EXPECT_NEAR(inst->getFade(int(i)), std::max(c.layers[i].fade, 0.f), 1e-5) << what;
            EXPECT_NEAR(inst->getLayer(int(i))->getGain(), 0.8f * std::max(c.layers[i].fade, 0.f), 1e-5)
                << what;
        }
    }
}

TEST(SoundInstance, GainSpreadsOverLayersAndStart)
{
    Scripts s;
    VL_NEED_LOOPBACK(s);
    InstPtr inst = s.make("two");
    inst->setPitch(1.25f);
    inst->setGain(0.8f);
    // The gain of 0.8 is multiplied by each layer's fade, 0.5 and 0.25 at this pitch. The start
    // sound has no fade and takes the full 0.8.
    EXPECT_FLOAT_EQ(inst->getLayer(0)->getGain(), 0.4f);
    EXPECT_FLOAT_EQ(inst->getLayer(1)->getGain(), 0.2f);
    EXPECT_FLOAT_EQ(inst->getStart()->getGain(), 0.8f);
    EXPECT_FLOAT_EQ(inst->getStart()->getPitch(), 1.f); // the start sound keeps its pitch
}

TEST(SoundInstance, NewInstanceIsSilent)
{
    Scripts s;
    VL_NEED_LOOPBACK(s);
    InstPtr inst = s.make("two");
    // The fades are already worked out on creation, and it is the gain of 0 alone that silences
    // the layers.
    EXPECT_FLOAT_EQ(inst->getGain(), 0.f);
    EXPECT_FLOAT_EQ(inst->getFade(0), 1.f); // fades of pitch 1 are kept
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(inst->getLayer(i)->getGain(), 0.f);
    EXPECT_FALSE(inst->getLayer(0)->getPlaying()); // with a start sound nothing runs yet
    EXPECT_FALSE(inst->isPlaying());
}

// The prefix is matched with its case, and the instance passes the 2D setting on to its start
// sound.
TEST(SoundInstance, HudPrefixMakes2D)
{
    Scripts s;
    VL_NEED_LOOPBACK(s);
    EXPECT_TRUE(s.make("hud/lap")->is2D());
    EXPECT_TRUE(s.make("hud/lap")->getStart()->is2D());
    EXPECT_FALSE(s.make("HUD/lap")->is2D());
    EXPECT_FALSE(s.make("lap")->is2D());
}

// Playing and holding a hardware source are separate states: a looping layer counts as playing
// from creation, even while it is silent and has no source.
TEST(SoundInstance, WithoutStartSoundItRunsAtOnce)
{
    Scripts s;
    VL_NEED_LOOPBACK(s);
    InstPtr inst = s.make("loop");
    EXPECT_TRUE(inst->getLayer(0)->getPlaying());
    EXPECT_TRUE(inst->getLayer(0)->getLoop());
    EXPECT_EQ(inst->getLayer(0)->getHwSource(), -1); // silent: no source yet
    inst->setGain(1.f);
    EXPECT_TRUE(inst->isPlaying());
}

TEST(SoundInstance, EndedStartSoundMeansNotPlaying)
{
    Scripts s;
    VL_NEED_LOOPBACK(s);
    InstPtr inst = s.make("two");
    inst->set2D(true);
    inst->setGain(1.f);
    inst->start();
    EXPECT_TRUE(inst->isPlaying());
    s.render(0.1f); // the 50 ms beep ends, the layers loop on
    // With a start sound the instance answers for that sound alone, so a false here does not mean
    // that the layers have stopped.
    EXPECT_FALSE(inst->isPlaying());
    EXPECT_TRUE(inst->getLayer(0)->isPlaying());
}

TEST(SoundInstance, LiveCountFollowsInstances)
{
    Scripts s;
    VL_NEED_LOOPBACK(s);
    // The count is shared by all instances, so the test compares against its value at the start.
    const int before = SoundInst::liveCount();
    {
        InstPtr a = s.make("one"), b = s.make("two");
        EXPECT_EQ(SoundInst::liveCount(), before + 2);
        // "one" holds a single layer, "two" a start sound and two layers.
        EXPECT_EQ(s.base->getLiveSounds(), 1 + 3);
    }
    EXPECT_EQ(SoundInst::liveCount(), before);
    EXPECT_EQ(s.base->getLiveSounds(), 0);
}

// A file that can't be loaded leaves a null in its slot and the later layers keep their index, so
// callers must check getLayer for null.
TEST(SoundInstance, MissingFileLeavesAGap)
{
    Scripts s;
    VL_NEED_LOOPBACK(s);
    s.script("gap\n{\nsound 1 nofile.wav\nsound 2 high.wav\n}\n");
    InstPtr inst = s.make("gap");
    EXPECT_EQ(inst->getLayer(0), nullptr);
    ASSERT_TRUE(inst->getLayer(1));
    inst->setGain(1.f);
    inst->setPitch(2.f);
    // Pitch 2 is this layer's own, so its fade is 1 and the whole gain arrives.
    EXPECT_FLOAT_EQ(inst->getLayer(1)->getGain(), 1.f);
    EXPECT_TRUE(inst->isPlaying()); // asks the first layer that exists
}
