/*
 * Checks which text the common settings become in a CfgFile and what reading that text changes.
 * SerializeCom works in both directions, true for writing and false for reading, so a round trip
 * needs one CfgFile and two objects. The last tests cover helpers for texture sizes and for
 * escaping free text.
 */
#include "common/config/CfgFile.h"
#include "common/config/CfgParam.h"
#include "common/settings/SettingsCom.h"
#include <gtest/gtest.h>

TEST(SettingsCom, WritesTrackListRowsAsNumbers)
{
    SettingsCom s;
    CfgFile cfg;
    s.SerializeCom(true, cfg);
    std::string t;
    ASSERT_TRUE(cfg.Get("gui_tracks.columns0", t));
    EXPECT_EQ(t, "0 0 1 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0");
    ASSERT_TRUE(cfg.Get("gui_tracks.filters1", t));
    EXPECT_EQ(t, "32 7 6 4 4 5 5 4 6 4 5 5 35 35 6 1");
    ASSERT_TRUE(cfg.Get("video_eff.ssao", t));
    EXPECT_EQ(t, "off");
}

TEST(SettingsCom, ReadingChangesOnlyKeysPresent)
{
    SettingsCom s;
    s.tracks_view = 3;
    CfgFile cfg;
    cfg.Set("misc.escquit", false);
    // 2 reads as true and -1 as false; columns from the fifth on keep the defaults of row 1.
    cfg.Set("gui_tracks.columns1", std::string("1 2 0 -1")); // short row: rest kept
    s.SerializeCom(false, cfg);
    const SettingsCom d;
    EXPECT_FALSE(s.escquit);
    EXPECT_EQ(s.tracks_view, 3);
    EXPECT_EQ(s.col_fil, d.col_fil);
    EXPECT_EQ(s.col_vis[0], d.col_vis[0]);
    EXPECT_TRUE(s.col_vis[1][0]);
    EXPECT_TRUE(s.col_vis[1][1]);
    EXPECT_FALSE(s.col_vis[1][3]);
    EXPECT_TRUE(s.col_vis[1][20]); // default of row 1
}

TEST(SettingsCom, RoundTripThroughOneFile)
{
    SettingsCom a;
    a.language = "de";
    a.view_distance = 1234.5f;
    a.col_fil[0][3] = -7;
    a.col_vis[2][0] = false;
    a.tweak_find = "#FF0000 50% red";
    CfgFile cfg;
    a.SerializeCom(true, cfg);
    SettingsCom b;
    b.SerializeCom(false, cfg);
    EXPECT_EQ(b.language, "de");
    EXPECT_FLOAT_EQ(b.view_distance, 1234.5f);
    EXPECT_EQ(b.col_fil, a.col_fil);
    EXPECT_EQ(b.col_vis, a.col_vis);
    EXPECT_EQ(b.tweak_find, a.tweak_find);
}

TEST(SettingsCom, TexSizeClamped)
{
    // The index is held to 0..5 and each step doubles 256: 3 gives 256 * 8 = 2048, and 9 counts as
    // 5.
    const std::pair<int, int> cases[] = {{-3, 256}, {0, 256}, {3, 2048}, {5, 8192}, {9, 8192}};
    for (auto [index, size] : cases) EXPECT_EQ(SettingsCom::GetTexSize(index), size) << index;
}

TEST(CfgParam, FreeTextEscapes)
{
    // '%' is escaped as well as '#', otherwise a typed %23 would come back as '#'.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"}, {"#1 Racer", "%231 Racer"}, {"100%", "100%25"}, {"%23", "%2523"}, {"", ""}};
    for (auto [text, stored] : cases)
    {
        EXPECT_EQ(EscapeCfgText(text), stored);
        EXPECT_EQ(UnescapeCfgText(stored), text);
    }
    EXPECT_EQ(UnescapeCfgText("50% off"), "50% off"); // older files keep a lone '%'
}
