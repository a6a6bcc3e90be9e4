// The material editor window, the language combo, the track filter window and the
// vegetation update buttons as a track author uses them in the running editor.
#include "EditorPress.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using MaterialsLanguageFilterProgramTest = EditorPressTest;

std::string ReadFile(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The rows of every "GUI press: rows LIST" line, in order.
std::vector<std::vector<std::string>> Rows(const std::string& log, const std::string& list)
{
    std::vector<std::vector<std::string>> all;
    const std::string key = "GUI press: rows " + list + " ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
    {
        const size_t from = at + key.size();
        std::stringstream line(log.substr(from, log.find('\n', from) - from));
        std::vector<std::string> rows;
        for (std::string r; std::getline(line, r, '|');) rows.push_back(r.size() > 7 && r[0] == '#' ? r.substr(7) : r);
        all.push_back(rows);
    }
    return all;
}

bool Has(const std::vector<std::string>& rows, const std::string& row)
{
    for (const std::string& r : rows)
        if (r == row) return true;
    return false;
}
} // namespace

// The options page's button opens the materials window with the data's lit materials;
// typing filters them; the picked road material takes the red slider in the running
// renderer (its description says so) and is saved as a file of its name in the cache.
// The surfaces page's trail colour opens the colour window, the road page's sliders and
// edits change the road; the saved track keeps both.
TEST_F(MaterialsLanguageFilterProgramTest, MaterialWindowTrailColourAndRoadPage)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdMtr", SmallWindow);
    LookAtTheSky();
    Press("materials_window.press");

    const auto lists = Rows(log, "TweakMtr");
    ASSERT_EQ(lists.size(), 1u) << Tail();
    EXPECT_TRUE(Has(lists[0], "road_asphalt")) << Tail();
    for (size_t i = 1; i < lists[0].size(); ++i)
        EXPECT_NE(lists[0][i].find("asphalt"), std::string::npos) << lists[0][i];

    const size_t info = log.find("GUI press: text MtrInfo ");
    ASSERT_NE(info, std::string::npos) << Tail();
    const std::string infoLine = log.substr(info, log.find('\n', info) - info);
    EXPECT_NE(infoLine.find("road_asphalt"), std::string::npos) << infoLine;

    const fs::path saved = User() / "cache" / "materials" / "road_asphalt.json";
    ASSERT_TRUE(fs::exists(saved)) << Tail();
    const std::string json = ReadFile(saved);
    EXPECT_NE(json.find("road_asphalt"), std::string::npos) << json;
    EXPECT_NE(json.find("1.5"), std::string::npos) << "the red at the slider's end: " << json;
    EXPECT_NE(log.find("Material saved: "), std::string::npos) << Tail();

    // The trail colour of the surfaces page's first surface, the first terrain's first layer.
    vl::Scene s;
    ASSERT_TRUE(s.LoadXml((trk / "scene.xml").string()));
    ASSERT_FALSE(s.tds.empty() || s.tds[0].layers.empty());
    const vl::TerrainLayer& l = s.tds[0].layersAll[size_t(s.tds[0].layers[0])];
    EXPECT_NEAR(l.tclr.h, 1.f, 0.01f) << "the hue slider at its end";

    // The road page's values on the track's road, rebuilt and saved with it.
    EXPECT_NE(log.find("GUI press: text RoadsCur 1 / 1"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Road RdSkirtH: 0.5"), std::string::npos) << Tail();
    SplineRoad road;
    ASSERT_TRUE(road.LoadFile((trk / "road.xml").string(), true));
    EXPECT_NEAR(road.tcMul, 0.3f, 0.003f);
    EXPECT_EQ(road.colN, 3);
    EXPECT_FLOAT_EQ(road.skirtH, 0.5f);
}

// The numbers of the "UserValue 1:" line of each description the script read, in order.
std::vector<std::vector<float>> UserValue1(const std::string& log)
{
    std::vector<std::vector<float>> all;
    const std::string key = "UserValue 1:    Vector4(";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
    {
        std::string nums = log.substr(at + key.size(), log.find(')', at) - at - key.size());
        std::replace(nums.begin(), nums.end(), ',', ' ');
        std::istringstream in(nums);
        std::vector<float> v;
        for (float f; in >> f;) v.push_back(f);
        all.push_back(v);
    }
    return all;
}

// The user sliders of the car paint are its look's colours: moved, the paint in the running
// renderer holds them, as its description read back after picking it again shows.
TEST_F(MaterialsLanguageFilterProgramTest, PaintsUserSlidersChangeTheRunningPaint)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPaint");
    LookAtTheSky();
    Press("materials_paint_user.press", {"CI=1"}, false);
    const auto rows = UserValue1(log);
    ASSERT_EQ(rows.size(), 2u) << Tail();
    ASSERT_EQ(rows[0].size(), 4u) << Tail();
    ASSERT_EQ(rows[1].size(), 4u) << Tail();
    EXPECT_NEAR(rows[0][3], 0.5f, 1e-4f) << "the paint's own second mix value";
    EXPECT_NEAR(rows[1][0], 2.f, 0.01f) << "the red at the slider's end";
    EXPECT_NEAR(rows[1][3], -1.f, 0.01f) << "the mix at the slider's start";
    EXPECT_FLOAT_EQ(rows[1][1], rows[0][1]) << "the green stays";
}

// With the vegetation hidden the update buttons say how to show it and build nothing;
// the filter window, opened from the tracks page, narrows the list to the easiest data
// tracks (the user's track stays) and gives all back when unchecked; the language combo
// offers the languages the data translates, the one in use chosen; picking it again keeps
// the GUI as built and the language saved.
TEST_F(MaterialsLanguageFilterProgramTest, VegetButtonsTrackFilterAndLanguage)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdFilter", SmallWindow);
    LookAtTheSky();
    SetEditorKeys({{"misc.language", "xx"}, {"set.trees", "off"}}); // no such data: English
    Press("language_filter_veget.press", {"CI=1"}, false);

    EXPECT_NE(log.find("Status: Vegetation is hidden: V shows it"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Not rebuilt, the vegetation is hidden: the grass"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Not rebuilt, the vegetation is hidden: the vegetation"), std::string::npos) << Tail();

    std::vector<std::vector<std::string>> lists;
    for (const TrackRows& r : TrackLists(log)) lists.push_back(r.names);
    ASSERT_EQ(lists.size(), 4u) << Tail();
    struct Case
    {
        const char* what;
        size_t list;
        const char* track;
        bool listed;
    };
    const Case cases[] = {
        {"all, before", 0, "Isl6-Flooded", true},  {"all, before", 0, "*EdFilter*", true},
        {"filtered", 1, "Isl6-Flooded", false},    {"filtered", 1, "Test1-Flat", true},
        {"filtered", 1, "*EdFilter*", true},       {"unchecked", 2, "Isl6-Flooded", true},
        {"at the end", 3, "Isl6-Flooded", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Has(lists[c.list], c.track), c.listed) << c.what << ": " << c.track;
    EXPECT_LT(lists[1].size(), lists[0].size());
    EXPECT_EQ(lists[2].size(), lists[0].size());
    EXPECT_EQ(lists[3].size(), lists[0].size());

    EXPECT_NE(log.find("GUI press: text LanguageCombo English\n"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("Language: "), std::string::npos) << "the language in use: no change";
    size_t builds = 0;
    for (size_t at = log.find(":::# Init Gui ----"); at != std::string::npos; at = log.find(":::# Init Gui ----", at + 1))
        ++builds;
    EXPECT_EQ(builds, 1u) << "built once, at start";
    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    std::string lang;
    EXPECT_TRUE(cfg.Get("misc.language", lang));
    EXPECT_EQ(lang, "en");
}
