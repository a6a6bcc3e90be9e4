// The editor's options window with the graphics and start-up options the game has,
// bound by the common GUI: a preset sets the shared values and the editor's own refresh
// skips, and what the page changed is in the saved settings.
#include "EditorPress.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>
#include <string>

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
    OpenCopy("EdGraphics");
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
