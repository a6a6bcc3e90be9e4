/*
 * Checks how a limited pool of MAX_HW_SOURCES hardware sources is shared among more sounds than it
 * can serve. Tests make playing sounds through Pool, change gain, position or listener, and then
 * see which sounds hold a source; getHwSource gives its index, or -1 for none. Audibility, from
 * gain and for 3D sounds also distance, decides who gets one. Sounds are declared after the Pool
 * so that they are destroyed before it, except in the test that reverses this on purpose.
 */
#include "Loopback.h"
#include "sound/Sound.h"
#include <memory>
#include <thread>

using namespace vl;
using namespace vltest;
using SoundPtr = std::unique_ptr<Sound>;

namespace
{
struct Pool : Loopback
{
    Pool()
    {
        // The constructor runs before the test reaches VL_NEED_LOOPBACK, so base may still be null
        // here.
        if (!base) return;
        data.write("tone.wav", wavBytes({}, sine(440, 0.5f)));
        base->createHwSources();
    }
    // a playing looped sound of the given gain, 2D unless placed
    SoundPtr make(float gain, bool twoD = true)
    {
        // The result is used unchecked, so call make only after VL_NEED_LOOPBACK and while a sound
        // slot is free.
        SoundPtr s(base->createSound("tone.wav", "t"));
        s->set2D(twoD);
        // Looping keeps the sound from ending by itself, so a lost source always has another
        // cause.
        s->setLoop(true);
        s->setGain(gain);
        s->play();
        return s;
    }
};
} // namespace

TEST(SoundSources, AudibilityFollowsDistance)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    ASSERT_EQ(p.base->getHwSourceCount(), MAX_HW_SOURCES);
    struct
    {
        float dist, audibility;
    } cases[] = {{0.5f, 1.f}, {21.f, 0.5f}, {500.f, 1.f / 25.95f}, {500.01f, 0.f}};
    // The expected values fit 1 / (1 + 0.05 * (d - 1)) with d at least 1: 21 gives 1 / 2 and 500
    // gives 1 / 25.95. Past 500 the sound is cut to 0 and must hold no source.
    for (auto c : cases)
    {
        SoundPtr s = p.make(1.f, false);
        s->setPosition({c.dist, 0, 0});
        EXPECT_NEAR(s->getAudibility(), c.audibility, 1e-5) << c.dist;
        EXPECT_EQ(s->getHwSource() >= 0, c.audibility > 0) << c.dist;
    }
}

TEST(SoundSources, TwoDSoundIgnoresDistanceAndPlaysAtListener)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    SoundPtr s = p.make(0.7f);
    // Twice the distance at which a 3D sound falls silent, yet the audibility stays the bare gain.
    s->setPosition({1000, 0, 0});
    EXPECT_FLOAT_EQ(s->getAudibility(), 0.7f);
    ASSERT_GE(s->getHwSource(), 0);
    EXPECT_TRUE(s->isPlaying());
}

TEST(SoundSources, SilentOrStoppedSoundHoldsNoSource)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    SoundPtr s = p.make(1.f);
    EXPECT_GE(s->getHwSource(), 0);
    EXPECT_EQ(p.base->getBoundCount(), 1);
    s->stop();
    EXPECT_EQ(s->getHwSource(), -1);
    // Playing again first makes the next -1 the work of the zero gain, not a leftover of stop.
    // Both take effect without an update().
    s->play();
    s->setGain(0.f);
    EXPECT_EQ(s->getHwSource(), -1);
    EXPECT_EQ(p.base->getBoundCount(), 0);
}

TEST(SoundSources, FullPoolStealsFromTheLeastAudible)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    std::vector<SoundPtr> bound;
    // These are 2D sounds, so audibility equals gain and number 7 is the single least audible.
    for (int i = 0; i < MAX_HW_SOURCES; ++i) bound.push_back(p.make(i == 7 ? 0.2f : 0.9f));
    ASSERT_EQ(p.base->getBoundCount(), MAX_HW_SOURCES);
    const int victimSource = bound[7]->getHwSource();

    SoundPtr equal = p.make(0.2f);
    EXPECT_EQ(equal->getHwSource(), -1); // not strictly louder

    SoundPtr louder = p.make(0.3f);
    // The newcomer takes over the very source of the weakest sound, so the bound count stays at
    // the maximum.
    EXPECT_EQ(louder->getHwSource(), victimSource);
    EXPECT_EQ(bound[7]->getHwSource(), -1);
    EXPECT_TRUE(bound[7]->getPlaying()); // still meant to play, waits for a source
    EXPECT_EQ(p.base->getBoundCount(), MAX_HW_SOURCES);
}

TEST(SoundSources, LoudPoolNeedsMoreThanOne)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    std::vector<SoundPtr> bound;
    // Gains rise from 1.0 in steps of 0.001, so sound 0 is the weakest. A newcomer at 1.0 merely
    // equals it and gets nothing; one at 1.5 takes its source.
    for (int i = 0; i < MAX_HW_SOURCES; ++i) bound.push_back(p.make(1.f + i * 0.001f));
    SoundPtr one = p.make(1.f);
    EXPECT_EQ(one->getHwSource(), -1);
    SoundPtr loud = p.make(1.5f);
    EXPECT_EQ(loud->getHwSource(), 0);
    EXPECT_EQ(bound[0]->getHwSource(), -1);
}

TEST(SoundSources, UpdateGivesSourcesToTheMostAudible)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    std::vector<SoundPtr> all;
    for (int i = 0; i < MAX_HW_SOURCES + 40; ++i)
    {
        all.push_back(p.make(1.f, false));
        all.back()->setPosition({float(i), 0, 0}); // farther the later
    }
    // listener at the far end: now the last ones are the loudest
    p.base->setListener({float(MAX_HW_SOURCES + 40), 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 0});
    // No update() comes between, so setListener itself must hand the sources out again. Sounds
    // left without one are still ranked.
    EXPECT_EQ(p.base->getRankedCount(), MAX_HW_SOURCES + 40);
    EXPECT_EQ(p.base->getBoundCount(), MAX_HW_SOURCES);
    // Sound i is now MAX_HW_SOURCES + 40 - i away, so the 40 lowest numbers are the farthest and
    // go without.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(all[i]->getHwSource(), -1) << i;
    for (int i = 40; i < MAX_HW_SOURCES + 40; ++i) EXPECT_GE(all[i]->getHwSource(), 0) << i;
}

TEST(SoundSources, FinishedOneShotGivesBackItsSourceUnless2D)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    p.data.write("blip.wav", wavBytes({}, sine(440, 0.01f)));
    SoundPtr s3(p.base->createSound("blip.wav", "b")), s2(p.base->createSound("blip.wav", "b"));
    s2->set2D(true);
    for (Sound* s : {s3.get(), s2.get()}) s->setGain(1.f), s->play();
    // Five times the length of the blip, so both sounds have run out when update() looks at them.
    p.render(0.05f);
    p.base->update();
    EXPECT_EQ(s3->getHwSource(), -1);
    EXPECT_FALSE(s3->getPlaying());
    EXPECT_GE(s2->getHwSource(), 0);
}

TEST(SoundSources, RestartNeverHandsOutALiveSlot)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    SoundPtr a = p.make(1.f), b = p.make(1.f), c = p.make(1.f);
    a.reset();
    p.base->destroyHwSources();
    p.base->createHwSources(); // a track start restarts the registry
    // The slots of a, b and c were 0, 1 and 2. After the restart b and c still hold theirs, so new
    // sounds may use only the freed 0 and then 3 onwards.
    EXPECT_EQ(p.base->getPrevSlotCount(), 3);
    SoundPtr d = p.make(1.f), e = p.make(1.f);
    EXPECT_EQ(d->getIndex(), 0); // the freed one
    EXPECT_EQ(e->getIndex(), 3);
    EXPECT_NE(e->getIndex(), b->getIndex());
    EXPECT_NE(e->getIndex(), c->getIndex());
    b->setGain(0.5f); // still reaches its own slot
    EXPECT_FLOAT_EQ(b->getAudibility(), 0.5f);
    // The four are b, c, d and e.
    EXPECT_EQ(p.base->getLiveSounds(), 4);
}

TEST(SoundSources, DeletedSoundStopsAndFreesItsSource)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    SoundPtr a = p.make(1.f);
    // Kept in a variable because the sound can no longer be asked once it is deleted.
    const int hw = a->getHwSource();
    ASSERT_GE(hw, 0);
    a.reset();
    EXPECT_EQ(p.base->getBoundCount(), 0);
    EXPECT_FALSE(p.base->isSourcePlaying(hw));
    p.base->update(); // no deleted sound is reached
    EXPECT_EQ(p.base->getRankedCount(), 0);
}

TEST(SoundSources, SoundOutlivingTheManagerIsHarmless)
{
    // Declared outside the block so that it survives the Pool; the calls after the block then run
    // without a manager behind them.
    SoundPtr s;
    {
        Pool p;
        VL_NEED_LOOPBACK(p);
        s = p.make(1.f);
    }
    if (!s) return;
    s->setGain(0.3f);
    EXPECT_FALSE(s->isPlaying());
}

TEST(SoundSources, TwoThreadsKeepTheTablesConsistent)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    std::vector<SoundPtr> a, b;
    // 600 sounds in two sets. Each thread touches only its own set, so what they share is the
    // manager's tables.
    for (int i = 0; i < 300; ++i) a.push_back(p.make(0.5f, false)), b.push_back(p.make(0.5f, false));
    auto drive = [&](std::vector<SoundPtr>& set, float seed)
    {
        for (int round = 0; round < 200; ++round)
            for (size_t i = 0; i < set.size(); ++i)
            {
                // Distances reach 599 for a and about 539 for b, on both sides of the 500 cut-off,
                // and every fifth gain is 0. Sounds therefore keep gaining and losing sources
                // while the other thread does the same.
                set[i]->setPosition({float((i * 7 + round) % 600) * seed, 0, 0});
                set[i]->setGain(float((i + round) % 5) * 0.25f);
            }
    };
    // std::ref is needed because std::thread copies its arguments, and a vector of unique_ptr
    // cannot be copied.
    std::thread t1(drive, std::ref(a), 1.f);
    std::thread t2(
        [&]
        {
            drive(b, 0.9f);
            for (int i = 0; i < 100; ++i) p.base->update();
        });
    t1.join();
    t2.join();
    int bound = 0;
    for (auto* set : {&a, &b})
        for (auto& s : *set) bound += s->getHwSource() >= 0;
    // Counted after both joins, when nothing changes any more: the sounds' own view must agree
    // with the manager's.
    EXPECT_EQ(bound, p.base->getBoundCount());
    EXPECT_LE(bound, MAX_HW_SOURCES);
}

TEST(SoundSources, SecondPoolWithoutRemovalRebindsCleanly)
{
    Pool p;
    VL_NEED_LOOPBACK(p);
    SoundPtr a = p.make(1.f);
    ASSERT_GE(a->getHwSource(), 0);
    // Called without destroyHwSources: the old binding is dropped and the pool keeps its size
    // instead of growing. The sound is still meant to play, so the next update() binds it again.
    p.base->createHwSources(); // a track start after a race without cars
    EXPECT_EQ(a->getHwSource(), -1);
    EXPECT_EQ(p.base->getBoundCount(), 0);
    EXPECT_EQ(p.base->getHwSourceCount(), MAX_HW_SOURCES);
    p.base->update();
    EXPECT_GE(a->getHwSource(), 0);
    EXPECT_TRUE(a->isPlaying());
}
