// The editor's options window with the graphics and start-up options the game has,
// bound by the common GUI: a preset sets the shared values and the editor's own refresh
// skips, and what the page changed is in the saved settings.
#include "EditorPress.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class GraphicsOptionsProgramTest : public EditorPressTest
{
};

template <class T> T Key(const CfgFile& cfg, const std::string& key)
{
    T v{};
    EXPECT_TRUE(cfg.Get(key, v)) << key;
    return v;
}
} // namespace

TEST_F(GraphicsOptionsProgramTest, LowestPresetSetsTheSharedAndTheEditorsValuesAndTheyAreSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdGraphics", SmallWindow);
    LookAtTheSky();
    // Values a user set by hand before: the preset puts its own back.
    SetEditorKeys({{"set.road_skip", "5"}, {"set.ter_skip", "3"}, {"hud_show.trackmap", "on"},
                   {"graph_detail.ter_lod", "4"}, {"set.trees", "off"}});
    Press("graphics_options.press", {"CI=1"}, false);

    // The road refresh slider shows the preset's 12, a hand-set 30, and 12 again.
    const std::vector<std::string> road = Texts("RoadUpdVal", true);
    ASSERT_EQ(road.size(), 3u) << Tail();
    EXPECT_EQ(road[0], "12");
    EXPECT_EQ(road[1], "30");
    EXPECT_EQ(road[2], "12");
    // The common sliders show the preset's values too.
    const std::vector<std::string> terLod = Texts("TerLodVal", true);
    ASSERT_EQ(terLod.size(), 1u) << Tail();
    EXPECT_EQ(terLod[0], "0");

    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    EXPECT_EQ(Key<int>(cfg, "graph_detail.preset"), 0);
    EXPECT_EQ(Key<int>(cfg, "graph_detail.ter_lod"), 0);
    EXPECT_EQ(Key<int>(cfg, "graph_shadow.type"), 0);
    EXPECT_FLOAT_EQ(Key<float>(cfg, "graph_veget.trees"), 0.f) << "the preset's densities are the editor's";
    EXPECT_FLOAT_EQ(Key<float>(cfg, "graph_veget.bushes"), 0.f);
    EXPECT_FALSE(Key<bool>(cfg, "hud_show.trackmap"));
    EXPECT_FALSE(Key<bool>(cfg, "hud_show.brushpreview"));
    EXPECT_EQ(Key<int>(cfg, "set.ter_skip"), 20);
    EXPECT_EQ(Key<int>(cfg, "set.mini_skip"), 20);
    EXPECT_EQ(Key<int>(cfg, "set.road_skip"), 12);
    EXPECT_NEAR(Key<float>(cfg, "video.bright"), 3.f, 0.01f) << "stored, nothing else";
    // "MatEditor" of the common options opened the materials window.
    EXPECT_EQ(Key<int>(cfg, "game.in_menu"), 4);

    // The materials list colours a name by what it holds: "road" first.
    const std::vector<std::string> rows = Logged(log, "rows TweakMtr");
    ASSERT_EQ(rows.size(), 1u) << Tail();
    EXPECT_NE(rows[0].find("#904000road_asphalt"), std::string::npos) << rows[0];
}

// The widths of the texts of the options window's GUI page, in the order "rects" logged them.
static std::vector<int> TextWidths(const std::string& log)
{
    std::vector<int> widths;
    const std::string tag = "GUI press: rect ";
    for (size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + 1))
    {
        std::istringstream in(log.substr(at + tag.size(), log.find('\n', at) - at - tag.size()));
        std::string name;
        int l, t, w, h, text;
        if (in >> name >> l >> t >> w >> h >> text && text > 0) widths.push_back(text);
    }
    return widths;
}

// The GUI and HUD fonts are made at start for the window's height and the GUI font scale:
// the texts grow with "font.gui"; the digit fonts the editor has no use for exist too.
TEST_F(GraphicsOptionsProgramTest, FontsAreMadeForTheWindowAndTheGuiFontScale)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdFonts");
    LookAtTheSky();
    Press("fonts_page.press", {"CI=1"}, false);
    const std::vector<int> normal = TextWidths(log);
    ASSERT_NE(log.find("C--# Create Fonts ----"), std::string::npos) << Tail();
    // 1280 x 720: the size factor 0.2 is below its least, 0.55.
    const std::pair<const char*, const char*> fonts[] = {
        {"font.small", "16.25"}, {"font.normal", "18.42"}, {"font.big", "21.13"}, {"hud.text", "23.10"},
        {"hud.replay", "17.60"}, {"DigGear", "52.80"},     {"hud.fps", "17.60"}};
    for (const auto& [name, size] : fonts)
        EXPECT_NE(log.find(std::string("C--# Created Font: ") + name + "  size: " + size), std::string::npos) << name;

    SetEditorKeys({{"font.gui", "1.2"}});
    Press("fonts_page.press", {"CI=1"}, false);
    const std::vector<int> larger = TextWidths(log);
    ASSERT_EQ(normal.size(), larger.size()) << Tail();
    ASSERT_GE(normal.size(), 3u) << Tail();
    for (size_t i = 0; i < normal.size(); ++i)
    {
        const float ratio = float(larger[i]) / float(normal[i]);
        EXPECT_GT(ratio, 1.1f) << i;
        EXPECT_LT(ratio, 1.3f) << i;
    }
}
