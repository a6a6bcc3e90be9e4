// The first car's debug-graph samples, pushed through a fake graph feed.
#include "common/GraphFeed.h"
#include "vehicle/Car.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{
struct FakeFeed : GraphFeed
{
    // The number of graphs the feed claims to have, which decides whether UpdateGraphValues adds
    // samples.
    int n = 0;
    std::map<int, std::vector<float>> vals;
    std::map<int, int> updates;
    std::map<int, std::string> titles;
    int Count() const override { return n; }
    void AddVal(int g, float v) override { vals[g].push_back(v); }
    void SetUpdate(int g) override { ++updates[g]; }
    void SetTitle(int g, const std::string& t) override { titles[g] = t; }
};
} // namespace

TEST(CarGraphValues, ClutchRpmAndGear)
{
    CAR car;
    // The engine takes rad/s: 3750 rpm * pi / 30 is about 392.7.
    car.dynamics.engine.SetAngularVelocity(3750.0 * M_PI / 30.0);
    car.dynamics.transmission.gear = 3;
    car.dynamics.clutch.position = 1.0;
    car.dynamics.clutch.locked = true;
    FakeFeed f;
    f.n = 4;
    car.UpdateGraphValues(f, 13);
    EXPECT_NEAR(f.vals[0].at(0), 0.5f, 1e-4);
    EXPECT_NEAR(f.vals[1].at(0), 0.45f, 1e-6);
    EXPECT_FLOAT_EQ(f.vals[2].at(0), 0.15f);
    EXPECT_FLOAT_EQ(f.vals[3].at(0), 0.5f);

    FakeFeed few;
    few.n = 3; // a set of another type: no samples
    car.UpdateGraphValues(few, 13);
    EXPECT_TRUE(few.vals.empty());
}

TEST(CarGraphValues, EngineCurvesOnEveryTenthCall)
{
    CAR car;
    FakeFeed f;
    f.n = 2;
    int drawn = 0;
    for (int call = 1; call <= 30; ++call)
    {
        car.UpdateGraphValues(f, 12);
        // The update count rises when the curves are drawn, so this catches each drawing and
        // checks that its call number is a multiple of 10.
        if (f.updates[0] > drawn)
        {
            drawn = f.updates[0];
            EXPECT_EQ(call % 10, 0) << call;
        }
    }
    // Calls 10, 20 and 30 draw, and each adds 512 points, 1536 in all.
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(f.vals[0].size(), 3u * 512);
}

TEST(CarGraphValues, TorqueCurvesListOnlyTheCarsGears)
{
    CAR car;
    CARDYNAMICS& d = car.dynamics;
    d.transmission.forwardGears = 4;
    // Gears 1 to 4 get the ratios 4, 2, 1.33 and 1.
    for (int g = 1; g <= 4; ++g) d.transmission.SetGearRatio(g, 4.0 / g);
    FakeFeed f;
    f.n = 12;
    car.UpdateGraphValues(f, 11);
    EXPECT_EQ(f.vals[0].size(), 512u);
    for (float v : f.vals[5]) EXPECT_EQ(v, 0.f); // gear 6 does not exist: ratio 0.01 keeps every rpm below the start
    const std::string& ratios = f.titles[0];
    // rfind with position 0 looks at the start alone, so the title must begin with this heading.
    EXPECT_EQ(ratios.rfind("  ratio\n", 0), 0u);
    EXPECT_NE(ratios.find("4: "), std::string::npos);
    EXPECT_EQ(ratios.find("5: "), std::string::npos);
    EXPECT_NE(ratios.find("  final\n"), std::string::npos);
}
