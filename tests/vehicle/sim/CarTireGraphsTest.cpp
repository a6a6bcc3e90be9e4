// The tire-edit debug graphs: curves of the car's and the reference tire, the
// live curves of each wheel and the coefficient panels, through a fake feed.
#include "common/GraphFeed.h"
#include "common/settings/Settings.h"
#include "vehicle/Car.h"
#include "vehicle/CarTireGraphs.h"
#include "vehicle/TireEditState.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <vector>

namespace
{
struct FakeFeed : GraphFeed
{
    int n = 0;
    std::map<int, std::vector<float>> vals;
    std::map<int, int> updates;
    std::map<int, std::string> titles;
    int Count() const override { return n; }
    void AddVal(int g, float v) override { vals[g].push_back(v); }
    void SetUpdate(int g) override { ++updates[g]; }
    void SetTitle(int g, const std::string& t) override { titles[g] = t; }
};

struct TireCar
{
    Settings set;
    TireEditState edit;
    CAR car;
    TireCar()
    {
        car.pSet = &set;
        car.SetWheelCount(4);
    }
    // Type 8 until its curves are drawn; the number of calls that took.
    int CallsUntilDrawn(FakeFeed& f)
    {
        for (int call = 1; call <= 20; ++call)
        {
            TireEditGraphs(car, f, 8, &edit);
            if (f.updates[0] > 0) return call;
        }
        return -1;
    }
};
} // namespace

TEST(TireEditGraphs, CurvesEveryEighthCallOrSecondAfterAnEdit)
{
    TireCar t;
    FakeFeed f;
    f.n = 18;
    const int first = t.CallsUntilDrawn(f); // the counter is process-wide: at most 8 calls
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 8);
    f = FakeFeed();
    f.n = 18;
    EXPECT_EQ(t.CallsUntilDrawn(f), 8);
    t.edit.tireGraphsDirty = 1;
    f = FakeFeed();
    f.n = 18;
    EXPECT_EQ(t.CallsUntilDrawn(f), 2);
    EXPECT_EQ(t.edit.tireGraphsDirty.load(), 0);

    // Without the reference tire only the car's eight curves, 256 samples each; on the common
    // scale the heavier loads reach higher.
    for (int g = 0; g < 8; ++g) ASSERT_EQ(f.vals[g].size(), 256u) << g;
    auto top = [&](int g) { return *std::max_element(f.vals[g].begin(), f.vals[g].end()); };
    for (int g : {0, 1, 2, 4, 5, 6}) EXPECT_GT(top(g), top(g + 1)) << g;
    EXPECT_GT(top(3), 0.f);
    for (int g = 8; g < 16; ++g) EXPECT_TRUE(f.vals[g].empty()) << g;
    // One common scale: its top is "graphs.te_yf".
    EXPECT_EQ(f.titles[0].rfind("Fy Lateral--\nmax y 8000  x 160\n", 0), 0u) << f.titles[0];
    EXPECT_EQ(f.titles[4].rfind("Fx Longit |\nmax y 8000  x 12.0\n", 0), 0u) << f.titles[4];
}

TEST(TireEditGraphs, OwnScalesSpanTheGraph)
{
    TireCar t;
    t.set.te_common = false;
    t.set.te_xfy = 80.f;
    FakeFeed f;
    f.n = 18;
    t.edit.tireGraphsDirty = 1;
    for (int i = 0; i < 10 && f.updates[0] == 0; ++i) TireEditGraphs(t.car, f, 8, &t.edit);
    ASSERT_EQ(f.vals[0].size(), 256u);
    // A curve on its own scale spans the whole graph.
    EXPECT_FLOAT_EQ(*std::min_element(f.vals[0].begin(), f.vals[0].end()), 0.f);
    EXPECT_FLOAT_EQ(*std::max_element(f.vals[0].begin(), f.vals[0].end()), 1.f);
    EXPECT_NE(f.titles[0].find("  x 80\n"), std::string::npos) << f.titles[0];
}

TEST(TireEditGraphs, WheelCurvesNotchWhereTheTireWorks)
{
    TireCar t;
    t.set.te_xfy = 16.f, t.set.te_xfx = 16.f;
    for (int w = 0; w < 4; ++w)
    {
        TireState& s = t.car.dynamics.wheels[size_t(w)].tireState;
        s.load = 3.0, s.friction = 1.0;
        s.slipAngle = 4.0, s.slip = -8.0; // either sign: the curves are magnitudes
    }
    FakeFeed f;
    f.n = 2 * 4 + 2;
    t.edit.tireGraphsDirty = 1;
    TireEditGraphs(t.car, f, 9, &t.edit);
    EXPECT_EQ(t.edit.tireGraphsDirty.load(), 0);
    for (int g = 0; g < 8; ++g)
    {
        ASSERT_EQ(f.vals[g].size(), 256u) << g;
        // the sample at the working slip is 0 between non-zero neighbours
        const size_t at = g < 4 ? 64 : 128; // 4 of 16 degrees, 8 of 16 percent
        EXPECT_EQ(f.vals[g][at], 0.f) << g;
        EXPECT_GT(f.vals[g][at - 1], 0.f) << g;
        EXPECT_GT(f.vals[g][at + 1], 0.f) << g;
    }
    EXPECT_EQ(f.titles[0], "Fy Lateral --   ");
    EXPECT_EQ(f.titles[4], "Fx Longit |   ");
    EXPECT_EQ(f.titles[8].rfind("#A0F0FF--Lateral--\n", 0), 0u);

    FakeFeed small;
    small.n = 8; // no room for the panels: a set of another type
    TireEditGraphs(t.car, small, 9, &t.edit);
    EXPECT_TRUE(small.vals.empty());
}

TEST(TireEditPanels, SelectedCoefficientIsMarkedAndDescribed)
{
    CarTire tire;
    tire.a = {1.5, 120, 1100, 1000, 9, 0, 0.5, 0.001, 0, 0, 0, 0, 0, 0, 0};
    tire.b = {1.6, -60, 1600, 23, 300, 0, 0, 0, -10, 0, 0};
    tire.peakSlipAngle = {5, 6, 7, 8, 9};
    tire.peakSlipRatio = {10, 11};

    const TireCoeffPanels lat = TireEditPanels(tire, 0, 3, 0);
    EXPECT_EQ(lat.values.rfind("#A0F0FF--Lateral--\n#E0FFFF  a0  1.50\n#E0FFFF  a1   120\n", 0), 0u) << lat.values;
    EXPECT_NE(lat.values.find("#A0EEFF  a3  1000  <\n"), std::string::npos); // the selected one
    EXPECT_NE(lat.values.find("#E0FFFF  a4  9.00\n"), std::string::npos);
    EXPECT_NE(lat.values.find("#E0FFFF  a7 0.001\n"), std::string::npos);
    EXPECT_NE(lat.values.find("#E0FFFF a13 0.000\n"), std::string::npos);
    EXPECT_NE(lat.values.find("\n#C0F0F0alpha hat\n  5.000\n  7.000\n  9.000\n"), std::string::npos) << lat.values;
    EXPECT_EQ(lat.descriptions.rfind("#C8C8F0Pacejka's Magic Formula coeffs\n#F0FFFFShape factor\n", 0), 0u);

    // As many longitudinal lines as the tire holds (11 of the 13 described).
    const TireCoeffPanels lon = TireEditPanels(tire, 1, 3, 10);
    EXPECT_EQ(lon.values.rfind("#FFFF70| Longit |\n#FFFFD0  b0  1.60\n#FFFFD0  b1 -60.000\n", 0), 0u) << lon.values;
    EXPECT_NE(lon.values.find("#FFE090 b10 0.000  <\n"), std::string::npos);
    EXPECT_EQ(lon.values.find(" b11"), std::string::npos);
    EXPECT_NE(lon.values.find("\n#F0F0C0sigma hat\n  10.000\n  10.000\n  11.000\n"), std::string::npos) << lon.values;

    const TireCoeffPanels aligning = TireEditPanels(tire, 2, 0, 0);
    EXPECT_TRUE(aligning.values.empty());
    EXPECT_TRUE(aligning.descriptions.empty());
}
