/*
 * Checks how the car table is read from XML and how a car filter decides over it. The fixture
 * loads one table before each test; a filter is parsed from a short text and then asked against
 * that table. The expected answers therefore rest on the types, wheel counts and colours in the
 * fixture file.
 */
#include "Fixture.h"
#include "common/data/CarFilter.h"
#include "common/data/CarsXml.h"
#include <gtest/gtest.h>
#include <tinyxml2.h>

using namespace vl;

class CarsXmlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(cx.LoadXml(DataFixture("cars.xml"))); }
    // Each call parses into the same member document, and the filter is returned by value, so one
    // test can build several in a row.
    CarFilter Filter(const char* xml)
    {
        doc.Parse(xml);
        CarFilter f;
        f.LoadXml(doc.RootElement());
        return f;
    }
    CarsXml cx;
    tinyxml2::XMLDocument doc;
};

TEST_F(CarsXmlTest, EntriesFactorsAndColours)
{
    ASSERT_EQ(cx.cars.size(), 5u);
    EXPECT_FLOAT_EQ(cx.magic, 0.02f);
    const CarInfo* hi = cx.Find("HI");
    ASSERT_TRUE(hi);
    EXPECT_EQ(hi->m, "CarHI");
    EXPECT_FLOAT_EQ(hi->e, 0.45f); // given values are scaled
    EXPECT_FLOAT_EQ(hi->n, 2.2f);
    const CarInfo* w5 = cx.Find("W5");
    EXPECT_FLOAT_EQ(w5->e, 0.96f); // absent ones are not
    EXPECT_FLOAT_EQ(w5->n, 1.f);
    EXPECT_EQ(cx.Find("SPH")->y, 0);
    EXPECT_EQ(cx.cars[4].id, "AA");
    EXPECT_EQ(cx.cars[4].y, 2015);
    EXPECT_EQ(cx.typeColours.at("Rally"), "#FF8080");
    EXPECT_EQ(cx.typeColours.count("Sphere"), 0u);
    EXPECT_EQ(cx.carmap.at("HI"), 1);
    EXPECT_EQ(cx.Find("XX"), nullptr);
}

// The rows pin the order: listed cars first, then denied ones, then types with the wheel range. HI
// passes when both listed and denied, but fails when it is denied and only its type matches.
TEST_F(CarsXmlTest, FilterDecidesInItsOrder)
{
    struct Case
    {
        const char* xml;
        const char* car;
        bool allowed;
    } cases[] = {
        {"<e/>", "HI", true}, // no filter: every car
        {"<e/>", "Unknown", true},
        {"<e><car names=\"HI\" deny=\"HI\"/></e>", "HI", true}, // listed beats denied
        {"<e><car deny=\"W5\"/></e>", "HI", false},             // deny only: not all
        {"<e><cartype names=\"Rally\"/></e>", "HI", true},
        {"<e><cartype names=\"Rally\"/></e>", "BIG", false}, // 12 wheels above 10
        {"<e><cartype names=\"Rally\" whMax=\"12\"/></e>", "BIG", true},
        {"<e><cartype names=\"Rally\"/></e>", "W5", false},
        {"<e><cartype names=\"Rally\"/><car deny=\"HI\"/></e>", "HI", false},
        {"<e><cartype names=\"Rally||Truck\"/></e>", "W5", true},
        {"<e><cartype names=\"Rally\"/></e>", "Unknown", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filter(c.xml).IsAllowed(cx, c.car), c.allowed) << c.xml << " " << c.car;
}

TEST_F(CarsXmlTest, FilterListsDropEmptyNames)
{
    // Cutting "A||B|" at the bars leaves two empty pieces, which are dropped. The absent whMax
    // stays at 10.
    CarFilter f = Filter("<e><cartype names=\"A||B|\" whMin=\"2\"/><car names=\"|X\"/></e>");
    EXPECT_EQ(f.types, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(f.cars, (std::vector<std::string>{"X"}));
    EXPECT_EQ(f.whMin, 2);
    EXPECT_EQ(f.whMax, 10);
    EXPECT_FALSE(f.all);
}

TEST_F(CarsXmlTest, TypesTextColoursTypesAndCars)
{
    CarFilter f = Filter("<e><cartype names=\"Rally|Truck\"/><car names=\"HI|ZZ\"/></e>");
    // Types come first, joined by commas, then a space and the cars. HI takes the colour of its
    // type Rally.
    EXPECT_EQ(f.GetTypesText(cx), "#FF8080Rally,#80FF80Truck #FF8080HI,ZZ");
    EXPECT_EQ(Filter("<e><car names=\"W5\"/></e>").GetTypesText(cx), "#80FF80W5");
}
