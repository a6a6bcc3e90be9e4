#include "common/gui/MaterialNames.h"
#include <gtest/gtest.h>

using namespace vl;

namespace
{
const std::string Dir = std::string(VL_TEST_DIR) + "/gui/fixtures/materials/";
}

TEST(MaterialNames, JsonKeysTwoLevelsInFromTheSectionOn)
{
    struct Case
    {
        const char* file;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // tab-indented: the sampler before the block is not a material, a key after it is taken too
        {"tabs.material.json", {"Road1", "road", "LateKey"}},
        // blank-indented, and a texture named pbs_... turns the section on at its own line
        {"blanks.material.json", {"RoadWrap", "road_asphalt", "MyRoad1"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> out{"----  " + std::string(c.file)};
        ASSERT_TRUE(ReadJsonMaterialNames(Dir + c.file, "pbs", out)) << c.file;
        std::vector<std::string> want{"----  " + std::string(c.file)};
        want.insert(want.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(out, want) << c.file;
    }
    std::vector<std::string> none;
    EXPECT_FALSE(ReadJsonMaterialNames(Dir + "missing.material.json", "pbs", none));
    EXPECT_TRUE(none.empty());
}

TEST(MaterialNames, ScriptNamesAreTheSecondWordOfKeywordLines)
{
    std::vector<std::string> out;
    ASSERT_TRUE(ReadScriptMaterialNames(Dir + "script.material", "hlms", out));
    EXPECT_EQ(out, (std::vector<std::string>{"Road1", "Water"})); // "hlms" alone and comments give nothing
    EXPECT_FALSE(ReadScriptMaterialNames(Dir + "missing.material", "hlms", out));
}

TEST(MaterialNames, ListEntriesColoursAndSelection)
{
    for (const char* hidden : {"road", "road_terrain", "column", "pipe_base", "pipe_glass"})
        EXPECT_TRUE(HiddenMaterialName(hidden)) << hidden;
    for (const char* shown : {"Road", "road1", "----  road.material.json", ""})
        EXPECT_FALSE(HiddenMaterialName(shown)) << shown;

    const std::vector<std::pair<std::string, std::string>> colours{{"water", "#80C0FF"}, {"", "#FFFFFF"}};
    EXPECT_EQ(MaterialNameColour("lake_water", colours), "#80C0FF");
    EXPECT_EQ(MaterialNameColour("rock", colours), "#FFFFFF"); // an empty fragment is in every name
    EXPECT_EQ(MaterialNameColour("rock", {}), "#A0C0E0");

    EXPECT_EQ(MaterialOfEntry("#A0C0E0Road1"), "Road1");
    EXPECT_EQ(MaterialOfEntry(""), "");
    EXPECT_EQ(MaterialOfEntry("plain"), "plain");

    const std::vector<std::string> entries{"", "#A0C0E0----  a.material.json", "#A0C0E0myroad1", "#A0C0E0Road1"};
    EXPECT_EQ(MaterialEntryFor(entries, "road1"), 2); // the first from the top that ends with it
    EXPECT_EQ(MaterialEntryFor(entries, "ROAD1"), 2);
    EXPECT_EQ(MaterialEntryFor(entries, ""), -1);
    EXPECT_EQ(MaterialEntryFor(entries, "grass"), -1);
}
