/*
 * Checks the ring through which one thread publishes car poses and another reads them: default
 * contents, the newest slot, delivery of a pose once, and reads that do not mix two poses. The
 * threaded test stamps a whole pose with one number, publishes from a second thread and has the
 * main thread look for fields that disagree.
 */
#include "common/replay/CarPose.h"
#include "common/replay/PoseRing.h"
#include "common/replay/Replay2.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace vl;

namespace
{
// Every field that can tear carries the same stamp.
CarPose Stamped(float k)
{
    CarPose p;
    p.pos = Ogre::Vector3(k, k, k);
    for (int w = 0; w < CarPose::MaxWheels; ++w)
    {
        p.whPos[w] = Ogre::Vector3(k, k, k);
        p.whVel[w] = p.whSpin[w] = k;
    }
    p.speed = p.hitSpeed = k;
    return p;
}

bool Whole(const CarPose& p)
{
    const float k = p.pos.x;
    // Stamped leaves camPos alone; the callback given to Publish writes it in the slot. Comparing
    // it shows that the callback's change arrives together with the rest of the pose.
    bool ok = p.pos.y == k && p.pos.z == k && p.speed == k && p.hitSpeed == k && p.camPos.x == k;
    for (int w = 0; w < CarPose::MaxWheels; ++w)
        ok = ok && p.whPos[w].x == k && p.whPos[w].z == k && p.whVel[w] == k && p.whSpin[w] == k;
    return ok;
}
} // namespace

TEST(PoseRing, DefaultsAndPublishing)
{
    auto ring = std::make_unique<PoseRing>();
    CarPose out;
    EXPECT_FALSE(ring->ReadNew(3, out)); // nothing published yet
    // Unlike ReadNew, this succeeds before the first Publish and yields the default pose.
    ASSERT_TRUE(ring->ReadNewest(3, out));
    EXPECT_EQ(out.pos, Ogre::Vector3(0, -200, 0));
    EXPECT_EQ(out.carY, Ogre::Vector3::NEGATIVE_UNIT_Y);
    EXPECT_EQ(out.whPos[7], Ogre::Vector3::ZERO);
    EXPECT_EQ(out.hitNormal, Ogre::Vector3::UNIT_Y);
    EXPECT_FALSE(out.isNew);

    for (int k = 1; k <= 10; ++k)
        ring->Publish(15, Stamped(k), [k](CarPose& slot) { slot.camPos.x = static_cast<float>(k); });
    // Starting from slot 0, ten publishes end at slot 10 modulo Slots. The reader then gets pose
    // 10 directly and skips 1 to 9.
    EXPECT_EQ(ring->Newest(15), 10 % PoseRing::Slots);
    ASSERT_TRUE(ring->ReadNew(15, out));
    EXPECT_EQ(out.pos.x, 10.f);
    EXPECT_EQ(out.camPos.x, 10.f);
    EXPECT_TRUE(out.isNew);
    EXPECT_FALSE(ring->ReadNew(15, out)); // applied once
    EXPECT_EQ(ring->Newest(0), 0);        // other cars untouched

    ring->Reset();
    EXPECT_EQ(ring->Newest(15), 0);
    EXPECT_FALSE(ring->ReadNew(15, out));
}

TEST(PoseRing, NoTornPoseUnderTwoThreads)
{
    auto ring = std::make_unique<PoseRing>();
    std::atomic<bool> stop{false};
    std::thread sim(
        [&]
        {
            // Relaxed order is enough here: the flag guards no data, and join synchronises the end
            // of the thread.
            for (int k = 1; !stop.load(std::memory_order_relaxed); ++k)
                for (int c = 0; c < 2; ++c)
                    ring->Publish(c, Stamped(static_cast<float>(k)),
                                  [k](CarPose& s) { s.camPos.x = static_cast<float>(k); });
        });
    long reads = 0, torn = 0;
    float last[2] = {0.f, 0.f};
    bool backwards = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    // Runs for 700 ms and on until 2000 poses are read, so a slow machine still gives the checks
    // enough to judge.
    while (std::chrono::steady_clock::now() < end || reads < 2000)
        for (int c = 0; c < 2; ++c)
        {
            CarPose p;
            if (!ring->ReadNew(c, p)) continue;
            ++reads;
            torn += !Whole(p);
            // Stamps rise with each publish, so a smaller one than before would mean an older slot
            // was handed out.
            backwards = backwards || p.pos.x < last[c];
            last[c] = p.pos.x;
        }
    stop = true;
    sim.join();
    EXPECT_GT(reads, 1000);
    EXPECT_EQ(torn, 0);
    EXPECT_FALSE(backwards);
}

// The limits are taken by reference (std::min, addresses): each needs a definition,
// or an unoptimised build does not link.
TEST(PoseLimits, UsableByReference)
{
    const int* wheels[] = {&vl::CarPose::MaxWheels, &vl::Replay2::MaxWheels, &vl::Replay2::MaxPlayers};
    EXPECT_EQ(*wheels[0], 8);
    EXPECT_EQ(std::min(12, vl::CarPose::MaxWheels), *wheels[1]);
    EXPECT_EQ(std::min(20, vl::Replay2::MaxPlayers), *wheels[2]);
}
