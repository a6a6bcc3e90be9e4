/*
 * Checks the rules that turn settings into fonts, graphics values, frame-rate display modes and
 * simulation text. Font specs combine a table row, the window scale, the language and the user's
 * font factors. Presets and the simulation quality write into the Settings object they are given,
 * so several tests reuse one object to show what a later call overwrites and what it leaves.
 */
#include "common/settings/EditorSettings.h"
#include "common/settings/Settings.h"
#include "common/gui/FontTable.h"
#include "common/gui/GraphicsPresets.h"
#include "common/gui/SimInfo.h"
#include <gtest/gtest.h>

using namespace vl;

TEST(FontScale, WindowHeightWithinItsBounds)
{
    // Between the bounds the scale grows by 1/600 per pixel from 930 up: 1080 gives 0.55 + 150/600
    // = 0.8. It stops at 1.2, reached at 1320.
    const std::pair<int, float> rows[] = {{600, 0.55f}, {930, 0.55f}, {1080, 0.8f},
                                          {1200, 1.f},  {1320, 1.2f}, {2160, 1.2f}};
    for (auto [h, s] : rows) EXPECT_FLOAT_EQ(FontScale(h), s) << h;
}

TEST(FontSpec, SizeSourceAndRangesByKindAndLanguage)
{
    Settings set;
    set.font_gui = 1.f;
    // Unequal factors for GUI and HUD make it visible which of the two a font was multiplied by.
    set.font_hud = 2.f;
    const auto& rows = FontRows();
    ASSERT_EQ(rows.size(), 7u);

    FontSpec normal = MakeFontSpec(rows[1], FontScale(600), "en", set);
    EXPECT_EQ(normal.name, "font.normal");
    EXPECT_EQ(normal.source, "DejaVuLGCSans.ttf");
    EXPECT_NEAR(normal.size, 18.42f, 0.005f);
    EXPECT_EQ(normal.ranges.size(), 2u);

    const FontSpec gear = MakeFontSpec(rows[5], 1.f, "en", set);
    EXPECT_EQ(gear.spaceWidth, 42);
    EXPECT_FLOAT_EQ(gear.size, 192.f); // with font.hud
    // logSize leaves font_hud out: 96 here against 96 * 2 = 192 for the size.
    EXPECT_FLOAT_EQ(gear.logSize, 96.f);
    EXPECT_TRUE(gear.antialias);

    const FontSpec ru = MakeFontSpec(rows[0], 1.f, "ru", set);
    ASSERT_EQ(ru.ranges.size(), 6u);
    EXPECT_TRUE(ru.ranges[2].add && ru.ranges[2].first == 1025 && ru.ranges[2].last == 1105);
    // An entry with add false takes codes out again: of 1025 to 1105, the codes 1026 to 1039 are
    // dropped and 1025 stays.
    EXPECT_TRUE(!ru.ranges[4].add && ru.ranges[4].first == 1026 && ru.ranges[4].last == 1039);
    const FontSpec ja = MakeFontSpec(rows[3], 1.f, "ja", set);
    EXPECT_EQ(ja.source, "NotoSansJP.ttf");
    EXPECT_EQ(ja.ranges.size(), 8u);
    EXPECT_EQ(MakeFontSpec(rows[6], 1.f, "ja", set).ranges.size(), 1u); // the frame-rate font stays small
}

TEST(GraphicsPresets, EachLevelWritesItsRow)
{
    Settings set;
    ASSERT_TRUE(ApplyGraphicsPreset(set, 0));
    EXPECT_EQ(set.preset, 0);
    EXPECT_EQ(set.sim_quality, 0);
    EXPECT_EQ(set.anisotropy, 0); // below the slider's minimum, stored as it is
    EXPECT_EQ(set.refl_faces, 0);
    EXPECT_FALSE(set.particles || set.trails || set.rpl_rec || set.rpl_ghost);
    EXPECT_FLOAT_EQ(set.gui.trees, 0.f);

    // Applied over level 0 on the same object, so the switches that were off there must be turned
    // on by this row.
    ASSERT_TRUE(ApplyGraphicsPreset(set, 3));
    EXPECT_FLOAT_EQ(set.bushes_dist, 1.0f);
    EXPECT_FLOAT_EQ(set.gui.bushes, 1.0f);
    EXPECT_FALSE(set.li_underglow);
    EXPECT_TRUE(set.li_boost);
    EXPECT_TRUE(set.particles && set.rpl_ghost);

    // Values set by hand before the call show which fields lie outside the preset tables.
    set.li_collect_random = true;
    set.fps_bar = 3;
    ASSERT_TRUE(ApplyGraphicsPreset(set, 7));
    EXPECT_FLOAT_EQ(set.water_dist, 60000.f);
    EXPECT_EQ(set.sim_quality, 3);
    EXPECT_EQ(set.veg_limit, 40000);
    EXPECT_TRUE(set.li_collect_random); // never touched
    EXPECT_EQ(set.fps_bar, 3);
}

TEST(GraphicsPresets, IndexOutsideTheTablesIsIgnored)
{
    Settings set;
    ASSERT_TRUE(ApplyGraphicsPreset(set, 2));
    const Settings before = set;
    // Levels run from 0 to 7, so -1 and 8 are the nearest indices on either side.
    for (int bad : {-1, 8, 100})
    {
        EXPECT_FALSE(ApplyGraphicsPreset(set, bad));
        EXPECT_EQ(set.preset, 2);
        EXPECT_FLOAT_EQ(set.view_distance, before.view_distance);
        EXPECT_EQ(set.shadow_size, before.shadow_size);
    }
}

TEST(FpsModes, ClampedAndCycled)
{
    EXPECT_FALSE(FpsModeOf(0).shown);
    EXPECT_EQ(FpsModeOf(1).width, 76);
    EXPECT_EQ(FpsModeOf(7).height, 78); // shown as mode 4
    EXPECT_EQ(NextFpsMode(4), 0);
    EXPECT_EQ(NextFpsMode(0), 1);
    // An index past the end counts as the last mode, 4, and the step from there wraps to 0.
    EXPECT_EQ(NextFpsMode(7), 0);
}

TEST(SimInfo, QualityWritesTheFrequenciesAndTheText)
{
    Settings set;
    set.sim_quality = 0;
    EXPECT_EQ(UpdateSimInfo(set),
              "Game frequency:    80 Hz\nBullet frequency:    80 Hz\n Bullet iterations:  12\n"
              " Car Dynamics iterations:  30\nCar Dynamics frequency:  2400 Hz\n");
    EXPECT_FLOAT_EQ(set.game_fq, 80.f);
    // Needs the call with quality 0 before it: the 2400 Hz and the 30 iterations checked below are
    // what that call stored in set.
    set.sim_quality = 5; // unknown: the last values stay
    EXPECT_NE(UpdateSimInfo(set).find("2400 Hz"), std::string::npos);
    EXPECT_EQ(set.dyn_iter, 30);
}

// The editor's fonts: no HUD digits (the common values only), "hud.text" scaled like the GUI.
TEST(FontSpec, EditorScalesItsTextsByTheGuiFontAndGivesTheDigitFontsNoSize)
{
    EditorSettings set;
    set.font_gui = 1.2f;
    const auto& rows = FontRows();
    const FontSpec text = MakeFontSpec(rows[3], 1.f, "en", set, nullptr);
    EXPECT_EQ(text.name, "hud.text");
    // The null last argument goes with the editor's settings; the text then follows font_gui: 42 *
    // 1.2 = 50.4.
    EXPECT_FLOAT_EQ(text.size, 42.f * 1.2f);
    // Row 5 is the one that gets size 192 and space width 42 from the game's Settings above. Here
    // both digit rows keep zero sizes and no ranges.
    for (size_t kind : {size_t(4), size_t(5)})
    {
        const FontSpec digits = MakeFontSpec(rows[kind], 1.f, "en", set, nullptr);
        EXPECT_FLOAT_EQ(digits.size, 0.f) << digits.name;
        EXPECT_TRUE(digits.ranges.empty()) << digits.name;
        EXPECT_EQ(digits.offsetHeight, 0) << digits.name;
        EXPECT_EQ(digits.spaceWidth, 0) << digits.name;
        EXPECT_FALSE(digits.antialias) << digits.name;
    }
    const FontSpec fps = MakeFontSpec(rows[6], 1.f, "en", set, nullptr);
    EXPECT_FLOAT_EQ(fps.size, 32.f) << "as the game's";
    EXPECT_EQ(fps.spaceWidth, 14);
}
