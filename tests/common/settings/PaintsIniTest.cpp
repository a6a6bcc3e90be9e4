/*
 * Checks how car paints move between memory and ini text. SerializePaint writes or reads one paint
 * under a key prefix, depending on its first argument, and the type decides which colours and
 * parameters take part. Load and Save handle the whole list, so those tests write small files into
 * a temporary folder and read the result back.
 */
#include "TempDir.h"
#include "common/config/CfgFile.h"
#include "common/settings/PaintsIni.h"
#include <gtest/gtest.h>

TEST(PaintsIni, OneColourPaintStoresOnlyItsColour)
{
    CarPaint p;
    p.clr[0] = {0.1f, 0.2f, 0.3f};
    // This and p1all are set although the default type has no use for them: neither may reach the
    // file, and the reader keeps its defaults.
    p.clr[1] = {0.9f, 0.9f, 0.9f};
    p.p1all = 7.f;
    CfgFile cfg;
    PaintsIni::SerializePaint(true, cfg, "car3.", p);
    std::vector<std::string> keys;
    cfg.ListKeys(keys, "car3");
    EXPECT_EQ(keys, (std::vector<std::string>{"0hue", "0sat", "0val", "clear_coat", "clear_rough", "fresnel",
                                              "gloss", "group", "new_line", "rate", "rough", "type"}));
    CarPaint back;
    PaintsIni::SerializePaint(false, cfg, "car3.", back);
    EXPECT_EQ(back.clr[0], p.clr[0]);
    EXPECT_EQ(back.clr[1], CarPaint().clr[1]);
    EXPECT_EQ(back.p1all, CarPaint().p1all);
}

TEST(PaintsIni, ColourCountFollowsType)
{
    struct Case
    {
        int type;
        bool clr3;
        bool params;
        int light;
    }; // light: 0 clr[0], 1 clr3[1]
    // Types 2 and 7 fill clr3 and p2mul, type 1 fills clr[1]; of these four only type 2 takes
    // clr_light from clr3[1].
    const Case cases[] = {{0, false, false, 0}, {1, false, false, 0}, {2, true, true, 1}, {7, true, true, 0}};
    for (const auto& c : cases)
    {
        CfgFile cfg;
        cfg.Set("p.type", c.type);
        // The hues become 0.5, 0.6 and 0.7, so a colour's first component tells which key it was
        // read from.
        for (int d = 0; d < 3; ++d) cfg.Set("p." + std::to_string(d) + "hue", 0.5f + d * 0.1f);
        cfg.Set("p.p2mul", 9.f);
        CarPaint p;
        PaintsIni::SerializePaint(false, cfg, "p.", p);
        EXPECT_EQ(p.clr3[2][0] == 0.7f, c.clr3) << c.type;
        EXPECT_EQ(p.clr[1][0] == 0.6f, c.type == 1) << c.type;
        EXPECT_EQ(p.p2mul == 9.f, c.params) << c.type;
        EXPECT_EQ(p.clr_light, c.light ? p.clr3[1] : p.clr[0]) << c.type;
    }
}

TEST(PaintsIni, GapsRenumberedAndHighSectionsDropped)
{
    TempDir dir("paints");
    WriteAll(dir.str("paints.ini"), "[000]\n0hue = 0.1\n[002]\n0hue = 0.2\ngroup = @FF0000Reds\n"
                                    "[005]\nrate = 2\n[990]\n0hue = 0.9\n[all]\nimgSize = 24\n");
    PaintsIni ini;
    ini.perRow = 5;
    ini.Load(dir.str("paints.ini"));
    ASSERT_EQ(ini.paints.size(), 2u); // 005 has no 0hue, 990 is past the last index
    // The [all] section gives no value for perRow, so the one set before Load stays.
    EXPECT_EQ(ini.perRow, 5);
    EXPECT_EQ(ini.imgSize, 24);
    EXPECT_EQ(ini.paints[1].group, "@FF0000Reds");

    ini.Save(dir.str("out.ini"));
    PaintsIni back;
    back.Load(dir.str("out.ini"));
    ASSERT_EQ(back.paints.size(), 2u);
    EXPECT_FLOAT_EQ(back.paints[1].clr[0][0], 0.2f);
    const std::string text = ReadAll(dir.str("out.ini"));
    // Section names come from list positions: the paint read from 002 sits at index 1 and is saved
    // as 001.
    EXPECT_NE(text.find("[ 001 ]"), std::string::npos);
    EXPECT_EQ(text.find("[ 002 ]"), std::string::npos);
    EXPECT_LT(text.find("[ 001 ]"), text.find("[ all ]"));

    back.Load(dir.str("missing.ini"));
    // Loading a missing file empties the list instead of leaving the two earlier paints.
    EXPECT_TRUE(back.paints.empty());
}

TEST(PaintsIni, GamePaletteLoads)
{
    PaintsIni ini;
    ini.Load(VL_SOURCE_DIR "/data/config/paints.ini");
    EXPECT_GE(ini.paints.size(), 12u);
    EXPECT_EQ(ini.perRow, 12);
    for (const CarPaint& p : ini.paints)
        for (const auto& c : p.clr)
            for (float v : c) EXPECT_TRUE(v >= 0.f && v <= 1.f);
}
