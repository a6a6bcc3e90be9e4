// The per-frame application: ghost show and hide delay, scene work taken once.
#include "game/car/CarModel.h"
#include "game/car/CarPoseApply.h"
#include "common/settings/Settings.h"
#include "common/replay/PoseRing.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

TEST(CarPoseApply, GhostWishMustLastTwoTenthsOfASecond)
{
    Settings set;
    CarModelHost host;
    host.settings = &set;
    CarModel car(0, 0, CMT_Local, "HI", nullptr, &host), ghost(1, 6, CMT_Ghost, "HI", nullptr, &host);
    std::vector<CarModel*> cars{&car, &ghost};
    auto ring = std::make_unique<vl::PoseRing>();
    CarSceneWork work;
    GhostWish g;
    g.ghostOn = g.ghostHasFrames = true;
    g.ghostLength = 60;

    UpdatePoses(*ring, cars, work, g, 0.1f);
    EXPECT_TRUE(ghost.visible);
    EXPECT_EQ(ghost.hideTimer, 0.f);

    g.ghostOn = false; // a short change shows nothing
    UpdatePoses(*ring, cars, work, g, 0.15f);
    g.ghostOn = true;
    UpdatePoses(*ring, cars, work, g, 0.15f);
    EXPECT_TRUE(ghost.visible);

    g.lapClock = 61; // past the ghost's end
    UpdatePoses(*ring, cars, work, g, 0.15f);
    EXPECT_TRUE(ghost.visible);
    UpdatePoses(*ring, cars, work, g, 0.1f);
    EXPECT_FALSE(ghost.visible);
    EXPECT_EQ(ghost.hideTimer, 0.f);
    EXPECT_TRUE(car.visible); // players are never hidden
}

TEST(CarPoseApply, PosesAreAppliedOnceAndWorkTakenOnce)
{
    Settings set;
    CarModelHost host;
    host.settings = &set;
    CarModel car(0, 0, CMT_Local, "HI", nullptr, &host);
    std::vector<CarModel*> cars{&car};
    auto ring = std::make_unique<vl::PoseRing>();
    CarSceneWork work;
    vl::CarPose p;
    p.pos.x = 5.f;
    ring->Publish(0, p);
    work.Add(0, CarSceneWork::PlaceBeam | CarSceneWork::ClearTrails);
    UpdatePoses(*ring, cars, work, GhostWish{}, 0.016f);
    vl::CarPose out;
    EXPECT_FALSE(ring->ReadNew(0, out)); // applied
    ASSERT_TRUE(ring->ReadNewest(0, out));
    EXPECT_TRUE(out.isNew); // the published slot itself is never written by the main thread
    uint8_t left[16];
    work.Take(left);
    EXPECT_EQ(left[0], 0);
}

// Captions written on one thread and taken on another arrive whole: each taken text is
// one that was written, the newest waits, and none is taken twice.
TEST(HandOverText, TakenWholeAcrossThreads)
{
    HandOverText h;
    std::string out;
    EXPECT_FALSE(h.Take(out));
    const auto text = [](int n) { return "#{RplRecTime}: " + std::string(size_t(n % 97), char('a' + n % 26)) + std::to_string(n); };
    const int count = 20000;
    std::thread writer([&] { for (int n = 0; n < count; ++n) h.Set(text(n)); });
    int taken = 0, last = -1;
    bool whole = true, ordered = true;
    while (last < count - 1)
    {
        if (!h.Take(out)) continue;
        const size_t digits = out.find_last_not_of("0123456789") + 1;
        const int n = std::stoi(out.substr(digits));
        whole &= out == text(n);
        ordered &= n > last;
        last = n;
        ++taken;
    }
    writer.join();
    EXPECT_TRUE(whole);
    EXPECT_TRUE(ordered) << "a text is taken once, newer ones later";
    EXPECT_GT(taken, 0);
    EXPECT_FALSE(h.Take(out)) << "nothing new after the last";
    h.Set("x");
    h.Clear();
    EXPECT_FALSE(h.Take(out));
}
