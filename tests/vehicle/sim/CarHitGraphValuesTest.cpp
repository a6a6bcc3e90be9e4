// The hits debug graphs follow each hit and fall back between hits, instead of
// sticking at the top after the first one.
#include "common/GraphFeed.h"
#include "vehicle/Car.h"
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{
struct Feed : GraphFeed
{
    std::map<int, std::vector<float>> vals;
    int Count() const override { return 6; }
    void AddVal(int g, float v) override { vals[g].push_back(v); }
    void SetUpdate(int) override {}
    void SetTitle(int, const std::string&) override {}
};
} // namespace

TEST(CarHitGraphValues, EachHitGraphIsScaledAndOnlyItsTopLimited)
{
    struct Case
    {
        const char* what;
        float hitSpeed, hitForce, crash, damage;
        float normVel, force, crashLevel, damageFactor;
    };
    const Case cases[] = {
        // the particle speed (3 + 0.4 x speed) stays from the last hit: the normal speed does not
        {"no hit since the last", 3.4f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f},
        {"a brush along the normal at 0.1 m/s", 3.4f, 0.002f, 0.f, 0.f, 0.2f, 0.002f, 0.f, 1.f},
        {"a knock at 0.3 m/s", 5.f, 0.006f, 0.25f, 10.f, 0.6f, 0.006f, 0.25f, 1.f},
        {"a crash at 30 m/s", 15.f, 0.6f, 1.8f, 75.f, 1.f, 0.6f, 1.f, 0.7f},
        {"a wall at 80 m/s", 35.f, 1.6f, 3.f, 100.f, 1.f, 1.f, 1.f, 0.4f},
    };
    for (const Case& c : cases)
    {
        CAR car;
        CARDYNAMICS& d = car.dynamics;
        d.hitSpeed = c.hitSpeed, d.hitForce = c.hitForce, d.crashStrength = c.crash, d.damage = c.damage;
        Feed f;
        car.UpdateGraphValues(f, 3);
        ASSERT_EQ(f.vals.size(), 6u) << c.what;
        EXPECT_NEAR(f.vals[0].at(0), c.normVel, 1e-5f) << c.what << ": norm vel";
        EXPECT_NEAR(f.vals[1].at(0), c.force, 1e-6f) << c.what << ": hit force";
        EXPECT_NEAR(f.vals[2].at(0), c.crashLevel, 1e-6f) << c.what << ": crash sound";
        EXPECT_NEAR(f.vals[5].at(0), c.damageFactor, 1e-5f) << c.what << ": damage factor, not limited";
    }
}
