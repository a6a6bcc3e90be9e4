// The pick window's row cells from preset records.
#include "common/gui/ColourScales.h"
#include "gui/PickRows.h"
#include <gtest/gtest.h>

using Cells = std::vector<std::string>;

TEST(PickRows, SkyShowsNameWithoutFolderAndPitchUnlessASeparator)
{
    vl::PSky s;
    s.mtr = "sky/dusk", s.clr = "#102030", s.ldPitch = 7.f, s.rate = 3;
    // Every cell starts with a colour code, and the name and pitch cells use the sky's own colour.
    EXPECT_EQ(pickrows::Sky(s), (Cells{vl::ColorGrayScale(3) + "3", "#102030dusk", "#102030 7"}));
    // A separator loses its first four characters just as "sky/" does, which leaves six dashes;
    // with rate 0 the first cell is a bare colour.
    s.mtr = "-sep------", s.rate = 0;
    EXPECT_EQ(pickrows::Sky(s), (Cells{"#102030", "#102030------", "#102030"}));
    s.mtr = "sky"; // shorter than its folder: no name, no stop
    EXPECT_EQ(pickrows::Sky(s).at(1), "#102030");
}

TEST(PickRows, RatedPresetsShowTheirValuesUnratedOnlyTheirName)
{
    vl::PTer t;
    // The rate is left at its default here, which must count as unrated for the two-cell row
    // below.
    t.texFile = "rock_d.jpg", t.tiling = 20.f, t.triplanar = true;
    EXPECT_EQ(pickrows::Ter(t, "#000000"), (Cells{"#000000", "#000000rock"}));
    t.rate = 2;
    // The last cell is a colour followed by the triplanar flag: "#E0E0E0" and 1 when on, "#656565"
    // and 0 when off.
    EXPECT_EQ(pickrows::Ter(t, "#A0A0A0"),
              (Cells{vl::ColorGrayScale(2) + "2", "#A0A0A0rock", vl::ColorRedScale(3) + "20", "#E0E0E01"}));
    t.triplanar = false;
    EXPECT_EQ(pickrows::Ter(t, "#A0A0A0").at(3), "#6565650");

    vl::PGrass g;
    g.mtr = "grassDry", g.maxSx = 1.f, g.maxSy = 0.9f;
    EXPECT_EQ(pickrows::Grass(g, "#111111"), (Cells{"#111111", "#111111grassDry"}));
    g.rate = 1;
    EXPECT_EQ(pickrows::Grass(g, "#111111"), (Cells{vl::ColorGrayScale(1) + "1", "#111111grassDry", "#1111111.0",
                                                     "#1111110.9"}));
    vl::PVeget v;
    v.name = "palm", v.maxScale = 1.25f, v.rate = 4;
    // 1.25 is exact in binary, so one decimal is a tie, expected to go to the even digit: 1.2, not
    // 1.3.
    EXPECT_EQ(pickrows::Veget(v, "#222222").at(2), "#2222221.2");
    vl::PRoad r;
    r.mtr = "road_dirt";
    EXPECT_EQ(pickrows::Road(r, "#333333"), (Cells{"#333333", "#333333road_dirt"}));
}

TEST(PickRows, TextureNamesLoseTheirEndingAndDiffuseMark)
{
    // "_d" goes with or without an ending, while other underscores stay; an empty name stays
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"grass_green.jpg", "grass_green"}, {"rock_d.jpg", "rock"}, {"sand_d", "sand"}, {"plain", "plain"}, {"", ""}};
    for (const auto& [file, name] : cases) EXPECT_EQ(pickrows::TexName(file), name) << file;
}
