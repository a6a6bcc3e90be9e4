// The car tab's rows, order and stats texts, as the list and the stats panel show them.
#include "game/gui/GuiCarList.h"
#include "common/gui/ColourScales.h"
#include "common/gui/TextFormat.h"
#include "game/hud/HudColours.h"
#include <gtest/gtest.h>

namespace
{
CarInfo Car(const std::string& id, float s, int r, int d, int w, int o)
{
    CarInfo c;
    c.id = id, c.s = s, c.r = r, c.d = d, c.w = w, c.o = o;
    return c;
}

std::string Order(const std::list<CarListItem>& src, int column, bool up, const std::vector<std::string>& names)
{
    std::string out;
    for (const CarListItem* it : SortedCars(src, column, up, names)) out += (out.empty() ? "" : " ") + it->name;
    return out;
}

const std::string Fixtures = std::string(VL_TEST_DIR) + "/fixtures/carstats/";
} // namespace

TEST(CarList, SortColumnAndFlagGiveTheShownOrder)
{
    // source in folder order; AX and CZ tie on s, BB and CZ on r, AX and BB on o
    const CarInfo cars[] = {Car("AX", 6.f, 5, 2, 3, 4), Car("BB", 4.5f, 7, 5, 2, 4), Car("CZ", 6.f, 7, 1, 4, 2)};
    std::list<CarListItem> src;
    for (const CarInfo& c : cars) src.push_back({c.id, &c});
    // translated names: byte order, so the accented one (0xC3...) comes after "Z"
    const std::vector<std::string> names = {"Zeta", "\xC3\x89lan", "Alpha"};
    struct Case
    {
        int column;
        bool up;
        const char* order;
    } cases[] = {
        {0, true, "AX BB CZ"},  {0, false, "CZ BB AX"},  // id
        {1, true, "CZ AX BB"},  {1, false, "BB AX CZ"},  // translated name, byte-wise
        {2, true, "BB CZ AX"},  {2, false, "AX CZ BB"},  // speed: equal keys keep source order, then reversed
        {3, true, "AX CZ BB"},  {3, false, "BB CZ AX"},  // rating
        {4, true, "CZ AX BB"},  {5, false, "CZ AX BB"},  // difficulty, width
        {6, true, "CZ BB AX"},  {7, true, "CZ BB AX"},   // "%" and the empty column sort by o
        {8, false, "AX BB CZ"}, {-3, true, "AX BB CZ"},  // a bad stored column still sorts by one of the seven
    };
    for (const Case& c : cases)
        EXPECT_EQ(Order(src, c.column, c.up, names), c.order) << "column " << c.column << (c.up ? " up" : " down");
}

TEST(CarList, RowCellsColourEachValue)
{
    const CarInfo c = Car("HI", 20.f, 6, 3, 4, 5);
    const auto cells = CarRowCells("#A0FFA0", "HI", "Hillrunner", c, 0.25f);
    EXPECT_EQ(cells[0], "#A0FFA0HI");
    EXPECT_EQ(cells[1], "#A0FFA0Hillrunner");
    EXPECT_EQ(cells[2], vl::ColorSpectrum(30) + "20.0"); // index beyond the table: its last colour
    EXPECT_EQ(cells[3], vl::ColorGrayScale(6) + " 6");
    EXPECT_EQ(cells[4], vl::ColorDiff(3) + " 3");
    EXPECT_EQ(cells[5], vl::ColorRedScale(8) + " 4");
    EXPECT_EQ(cells[6], vl::ColorVioletScale(10) + " 5");
    EXPECT_EQ(cells[7], vl::ColorDiff(2) + "  75");
    // no estimate (car or track unknown): shown as fully drivable
    EXPECT_EQ(CarRowCells("#C0D0E0", "HI", "x", c, -1.f)[7], vl::ColorDiff(1) + " 100");
    EXPECT_EQ(CarRowCells("#C0D0E0", "HI", "x", Car("S", 4.5f, 1, 1, 1, 1), 0.f)[2],
              vl::ColorSpectrum(6) + "4.5");
}

TEST(CarList, TypeColourFallsBackWithoutASevenCharacterCode)
{
    vl::CarsXml cars;
    cars.typeColours = {{"Car", "#FFA040"}, {"Short", "#FFF"}};
    EXPECT_EQ(CarTypeColour(cars, "Car"), "#FFA040");
    EXPECT_EQ(CarTypeColour(cars, "Short"), "#C0D0E0");
    EXPECT_EQ(CarTypeColour(cars, "Unknown"), "#C0D0E0");
}

TEST(CarList, SelectedRowScrollsIntoView)
{
    EXPECT_EQ(FirstShownCarRow(3), 0);
    EXPECT_EQ(FirstShownCarRow(10), 5);
}

TEST(CarDetails, YearGradeAndDrivabilityTexts)
{
    for (auto [year, grade] : {std::pair{1979, 0}, {1985, 1}, {1990, 1}, {2005, 2}, {2030, 4}})
        EXPECT_EQ(CarYearGrade(year), grade) << year;
    EXPECT_EQ(DrivabilityText(-1.f), "");
    EXPECT_EQ(DrivabilityText(0.85f), vl::ColorDiff(6) + " 15%   #{Diff6}");
    EXPECT_EQ(DrivabilityText(0.86f), vl::ColorDiff(7) + " 14%   #{Undrivable}");
    EXPECT_EQ(DrivabilityText(1.f), vl::ColorDiff(7) + "  0%   #{Undrivable}");
    EXPECT_EQ(DrivabilityText(0.f), vl::ColorDiff(1) + "100%   #{Diff1}");
}

TEST(CarStats, PerformanceFileReadsWithDefaults)
{
    CarStats s;
    ASSERT_TRUE(s.Load(Fixtures + "full_stats.xml"));
    EXPECT_FLOAT_EQ(s.mass, 1250.f);
    EXPECT_FLOAT_EQ(s.torqueMul, 1.2f);
    EXPECT_FLOAT_EQ(s.t200, 0.f);
    EXPECT_FLOAT_EQ(s.s100, 3.1f);
    // samples without a time or a speed are skipped
    ASSERT_EQ(s.velGraph.size(), 3u);
    EXPECT_FLOAT_EQ(s.velGraph[2].first, 4.f);
    EXPECT_FLOAT_EQ(s.velGraph[2].second, 90.f);

    CarStats sparse;
    ASSERT_TRUE(sparse.Load(Fixtures + "no_torque_stats.xml"));
    EXPECT_FLOAT_EQ(sparse.torqueMul, 1.f) << "a missing multiplier reads as 1";
    EXPECT_FLOAT_EQ(sparse.mass, 0.f);
    EXPECT_TRUE(sparse.velGraph.empty());

    CarStats bad;
    EXPECT_FALSE(bad.Load(Fixtures + "broken_stats.xml"));
    EXPECT_FALSE(bad.Load(Fixtures + "missing_stats.xml"));
}

TEST(CarStats, RowsShowValuesUnitsAndBars)
{
    CarStats s;
    ASSERT_TRUE(s.Load(Fixtures + "full_stats.xml"));
    const auto r = CarStatRowsOf(s, true, false, false);
    EXPECT_EQ(r[0].title, "#80E080#{Car_Mass}");
    EXPECT_EQ(r[0].value, "#90FF901250 #{UnitKg}");
    EXPECT_EQ(r[1].value, "#C0FFC0 56%");
    EXPECT_EQ(r[4].value, "#F0F0B0228") << "power per tonne times the torque multiplier";
    EXPECT_EQ(r[5].value, ColourToHex(SpeedToColour(200.f)) + "200 #{UnitKmh}");
    EXPECT_EQ(r[6].title, "#8ECEFE#{Car_TimeTo} 100 #{UnitKmh}");
    EXPECT_EQ(r[6].value, "#9EDEFF 6.3 #{UnitS} ");
    EXPECT_EQ(r[9].title, "#70E0E0#{Car_StopTimeFrom} 100 #{UnitKmh}");
    EXPECT_TRUE(r[7].visible);
    EXPECT_FALSE(r[8].visible) << "a car that never reaches 200 hides that row";
    for (int i : {2, 3, 4}) EXPECT_TRUE(r[i].visible);

    const auto m = CarStatRowsOf(s, false, true, true);
    EXPECT_EQ(m[5].value, ColourToHex(SpeedToColour(200.f)) + "124 #{UnitMph}");
    EXPECT_EQ(m[8].title, "#80C0F0#{Car_TimeTo} 124 #{UnitMph}");
    for (int i : {2, 3, 4}) EXPECT_FALSE(m[i].visible) << "no engine rows for row " << i;
    // easy simulation: the time bars are scaled by 0.75
    CarStats eight;
    ASSERT_TRUE(eight.Load(Fixtures + "no_torque_stats.xml"));
    EXPECT_EQ(StatBarLeft(CarStatRowsOf(eight, true, false, true)[6].barValue, 8.f), 32);
    EXPECT_EQ(StatBarLeft(CarStatRowsOf(eight, true, false, false)[6].barValue, 8.f), 0);
    EXPECT_EQ(StatBarLeft(0.f, 8.f), 128);
    EXPECT_EQ(StatBarLeft(20.f, 8.f), 0);
}

TEST(CarStats, SpeedGraphFollowsTheSamplesOnItsGrid)
{
    CarStats s;
    ASSERT_TRUE(s.Load(Fixtures + "full_stats.xml"));
    // the options window at its design size, and at half of it
    for (float scale : {1.f, 0.5f})
    {
        SCOPED_TRACE(scale);
        const GraphLines g = VelGraphLines(s, 1248.f * scale, 935.f * scale);
        const float B = 166.f * scale;
        ASSERT_EQ(g.curve.size(), 4u) << "the base point and the three samples";
        EXPECT_FLOAT_EQ(g.curve[0].first, 0.f);
        EXPECT_FLOAT_EQ(g.curve[0].second, B);
        EXPECT_FLOAT_EQ(g.curve[2].first, 15.f * scale);         // 1.5 s
        EXPECT_FLOAT_EQ(g.curve[2].second, B - 16.f * scale);    // 40 km/h
        // six time strokes up and down, the base line back, four speed lines
        ASSERT_EQ(g.grid.size(), 12u + 2u + 8u);
        const float Y = float(int(B + 10.f));
        EXPECT_EQ(g.grid[0], std::make_pair(0.f, Y));
        EXPECT_EQ(g.grid[1], std::make_pair(0.f, -10.f));
        EXPECT_EQ(g.grid[2], std::make_pair(50.f * scale, -10.f));
        EXPECT_EQ(g.grid[11], std::make_pair(400.f * scale, Y));
        EXPECT_EQ(g.grid[13], std::make_pair(-10.f, Y));
        EXPECT_FLOAT_EQ(g.grid[16].second, B - 40.f * scale); // 100 km/h, drawn back from the right
        EXPECT_FLOAT_EQ(g.grid[16].first, 500.f * scale);
        EXPECT_FLOAT_EQ(g.grid[18].second, B - 80.f * scale); // 200 km/h, from the left
        EXPECT_FLOAT_EQ(g.grid[18].first, -10.f);
    }
}
