// The reference pace of a track from its track ghost, and the cars' time factors.
#include "game/hud/HudRefTimes.h"
#include "common/data/CarsXml.h"
#include "common/ghost/TrackGhost.h"
#include "common/road/CheckSphere.h"
#include <gtest/gtest.h>

namespace
{
CheckSphere Chk(float x, float z, float r)
{
    CheckSphere c;
    c.pos = Ogre::Vector3(x, 0, z);
    c.r = r, c.r2 = r * r;
    return c;
}
// A ghost driving along the render x axis at 10 m/s, frames every 0.5 s.
vl::TrackGhost Ghost(float seconds)
{
    vl::TrackGhost g;
    for (float t = 0.f; t <= seconds + 1e-4f; t += 0.5f)
    {
        vl::TrackGhostFrame f;
        f.time = t;
        f.pos[0] = 10.f * t; // simulation (x, y, z) is render (x, z, -y)
        f.pos[1] = -0.5f;    // render z 0.5
        g.AddFrame(f);
    }
    return g;
}
} // namespace

TEST(TrackGhostChkTimes, FirstEntryOfEachCheckpoint)
{
    const std::vector<CheckSphere> chks{Chk(50, 0, 6), Chk(100, 0, 6), Chk(500, 0, 6), Chk(20, 0, 3)};
    const RefTimes r = TrackGhostChkTimes(Ghost(20.f), chks);
    ASSERT_EQ(r.chk.size(), 4u);
    EXPECT_FLOAT_EQ(r.chk[0], 4.5f); // enters at 45 m, not later at the centre
    EXPECT_FLOAT_EQ(r.chk[1], 9.5f);
    EXPECT_FLOAT_EQ(r.chk[2], 0.f); // never reached
    EXPECT_FLOAT_EQ(r.chk[3], 2.f);
    EXPECT_FLOAT_EQ(r.total, 20.f);
}

TEST(TrackGhostChkTimes, NoTimesWithoutASecondOfGhostOrWithoutCheckpoints)
{
    const std::vector<CheckSphere> chks{Chk(0, 0, 6)};
    const RefTimes shortGhost = TrackGhostChkTimes(Ghost(0.5f), chks);
    EXPECT_TRUE(shortGhost.chk.empty());
    EXPECT_FLOAT_EQ(shortGhost.total, 1.f);
    EXPECT_TRUE(TrackGhostChkTimes(Ghost(20.f), {}).chk.empty());
    EXPECT_TRUE(TrackGhostChkTimes(vl::TrackGhost(), chks).chk.empty());
}

TEST(CarTimeFactor, ByTheSimulationModeOneForUnknownCars)
{
    vl::CarsXml cars;
    vl::CarInfo hi;
    hi.id = "HI", hi.e = 0.9f, hi.n = 1.05f;
    cars.cars.push_back(hi);
    cars.carmap["HI"] = 1;
    EXPECT_FLOAT_EQ(CarTimeFactor(&cars, "HI", "easy"), 0.9f);
    EXPECT_FLOAT_EQ(CarTimeFactor(&cars, "HI", "normal"), 1.05f);
    EXPECT_FLOAT_EQ(CarTimeFactor(&cars, "XX", "easy"), 1.f);
    EXPECT_FLOAT_EQ(CarTimeFactor(nullptr, "HI", "normal"), 1.f);
}
