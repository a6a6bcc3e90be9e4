// "brushes.ini": reading, writing, clamping, applying a stored brush, and the atlas.
#include "common/config/CfgFile.h"
#include "terrain/BrushSet.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// The process id in the folder name keeps test programs running at the same time out of each
// other's files. Only the folder is made, not the file, which the missing-file test relies on.
fs::path Temp(const std::string& name)
{
    const fs::path d = fs::temp_directory_path() / ("vl_brushes_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d / name;
}
} // namespace

TEST(BrushSet, RoundTripsEveryFieldAndRenumbersGaps)
{
    const fs::path in = Temp("gaps.ini");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(in) << "[all]\nperRow = 9\nimgSize = 60\n"
                      << "[000]\ned = 2\nsize = 33.5\nint = 12.25\npow = 1.5\nfreq = 0.4\noct = 4\nofsX = -3\n"
                      << "ofsY = 2.5\nshape = 3\nfilt = 1.75\nhset = -0.01\nnewline = 1\nname = Hills\nrate = 2\n"
                      << "[001]\ned = 0\n[005]\ned = 3\nsize = 12\n[255]\ned = 1\n";
    BrushSet s;
    ASSERT_TRUE(s.Load(in.string()));
    ASSERT_EQ(s.brushes.size(), 3u); // 255 is past the last index read
    EXPECT_EQ(s.perRow, 9);
    EXPECT_EQ(s.imgSize, 60);
    const TerrainBrush& a = s.brushes[0];
    EXPECT_EQ(a.mode, 2);
    EXPECT_FLOAT_EQ(a.size, 33.5f);
    EXPECT_FLOAT_EQ(a.intensity, 12.25f);
    EXPECT_EQ(a.shape, 3);
    EXPECT_EQ(a.octaves, 4);
    // The -0.01 in the file is the marker for keeping the current height, so it has to pass
    // through loading as it is and not be clamped as a height.
    EXPECT_FLOAT_EQ(a.height, BrushKeepHeight);
    EXPECT_EQ(a.name, "Hills");
    EXPECT_EQ(a.rate, 2);
    EXPECT_FLOAT_EQ(s.brushes[1].size, TerrainBrush().size); // missing keys: new-record defaults
    // Section 005 follows 000 and 001 in the list, because the gap in the numbers leaves no empty
    // records.
    EXPECT_FLOAT_EQ(s.brushes[2].size, 12.f);

    const fs::path out = Temp("out.ini");
    ASSERT_TRUE(s.Save(out.string()));
    // The saved file is read as plain keys here, since loading it as a BrushSet would close gaps
    // again and hide whether Save had renumbered.
    CfgFile cfg;
    ASSERT_TRUE(cfg.Load(out.string()));
    float size = 0;
    EXPECT_TRUE(cfg.Get("002.size", size)); // renumbered 000, 001, 002
    EXPECT_FLOAT_EQ(size, 12.f);
    // Values six decimals would change: each reads back the same float.
    s.brushes[1].frequency = 0.0123456789f, s.brushes[1].power = 3.3333333f, s.brushes[1].offsetY = -1.0e-7f;
    // Six significant digits would turn this into 1000, while the nearest float is about
    // 1000.00012.
    s.brushes[1].size = 1000.0001f;
    ASSERT_TRUE(s.Save(out.string()));
    BrushSet back;
    ASSERT_TRUE(back.Load(out.string()));
    ASSERT_EQ(back.brushes.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const TerrainBrush &x = s.brushes[i], &y = back.brushes[i];
        EXPECT_EQ(x.mode, y.mode);
        // EXPECT_EQ is meant here: EXPECT_FLOAT_EQ accepts values a few float steps apart and
        // would let a lossy text form pass.
        EXPECT_EQ(x.size, y.size);
        EXPECT_EQ(x.intensity, y.intensity);
        EXPECT_EQ(x.power, y.power);
        EXPECT_EQ(x.frequency, y.frequency);
        EXPECT_EQ(x.octaves, y.octaves);
        EXPECT_EQ(x.offsetX, y.offsetX);
        EXPECT_EQ(x.offsetY, y.offsetY);
        EXPECT_EQ(x.shape, y.shape);
        EXPECT_EQ(x.filter, y.filter);
        EXPECT_EQ(x.height, y.height);
        EXPECT_EQ(x.newline, y.newline);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.rate, y.rate);
    }
}

TEST(BrushSet, DamagedValuesAreBroughtIntoTheirRanges)
{
    const fs::path in = Temp("bad.ini");
    std::ofstream(in) << "[000]\ned = 9\noct = 0\nshape = 12\nsize = -5\npow = nan\nfilt = 40\nrate = 99\n"
                      << "[001]\ned = -4\nshape = -1\noct = -3\n";
    BrushSet s;
    ASSERT_TRUE(s.Load(in.string()));
    ASSERT_EQ(s.brushes.size(), 2u);
    const TerrainBrush& a = s.brushes[0];
    // A number past either end goes to the nearest valid one: modes run from 0 to 3 and shapes
    // from 0 to 4, so 9 gives 3 and 12 gives 4.
    EXPECT_EQ(a.mode, 3);
    EXPECT_EQ(a.octaves, 1);
    EXPECT_EQ(a.shape, 4);
    EXPECT_FLOAT_EQ(a.size, 2.f);
    // NaN has no nearest bound and compares false with everything, so a plain clamp could let it
    // through; the default power takes its place.
    EXPECT_FLOAT_EQ(a.power, TerrainBrush().power);
    EXPECT_FLOAT_EQ(a.filter, 8.f);
    EXPECT_EQ(a.rate, 4);
    EXPECT_EQ(s.brushes[1].mode, 0);
    EXPECT_EQ(s.brushes[1].shape, 0);
    EXPECT_EQ(s.brushes[1].octaves, 1);
}

TEST(BrushSet, AMissingFileGivesNoBrushes)
{
    BrushSet s;
    // The set starts with three brushes to show that a failed Load empties it and does not leave
    // the old ones behind.
    s.brushes.resize(3);
    EXPECT_FALSE(s.Load(Temp("none.ini").string()));
    EXPECT_TRUE(s.brushes.empty());
}

TEST(BrushSet, ApplyingKeepsHeightAndFilterWhenTheStoredBrushSaysSo)
{
    TerrainBrush cur = TerrainBrush::ModeDefault(), s;
    cur.height = 42.f, cur.filter = 3.f, cur.mode = 0, cur.name = "mine";
    // Two fields carry a marker for keeping the current value: BrushKeepHeight in height and 0 in
    // filter. Mode and name differ on purpose, as the current brush must keep its own in either
    // case.
    s.size = 77.f, s.height = BrushKeepHeight, s.filter = 0.f, s.mode = 2, s.name = "stored", s.shape = 4;
    ApplyStoredBrush(s, cur);
    EXPECT_FLOAT_EQ(cur.size, 77.f);
    EXPECT_EQ(cur.shape, 4);
    EXPECT_FLOAT_EQ(cur.height, 42.f);
    EXPECT_FLOAT_EQ(cur.filter, 3.f);
    EXPECT_EQ(cur.mode, 0);
    EXPECT_EQ(cur.name, "mine");
    // With real values in both fields the same call now overwrites the 42 and the 3.
    s.height = 5.f, s.filter = 1.5f;
    ApplyStoredBrush(s, cur);
    EXPECT_FLOAT_EQ(cur.height, 5.f);
    EXPECT_FLOAT_EQ(cur.filter, 1.5f);
}

TEST(BrushSet, AtlasPlacesTilesSixteenARowAndStopsAt256)
{
    BrushSet s;
    TerrainBrush b;
    b.shape = 0, b.power = 1.f;
    s.brushes.assign(17, b);
    int drawn = 0;
    std::vector<uint32_t> img = s.Atlas(&drawn);
    // A side of 2048 holds 16 tiles of 128 pixels, so 16 x 16 = 256 tiles fill the picture.
    ASSERT_EQ(img.size(), 2048u * 2048u);
    EXPECT_EQ(drawn, 17);
    auto px = [&](int x, int y) { return img[size_t(y) * 2048 + size_t(x)]; };
    EXPECT_NE(px(64, 128 + 64), 0u); // the 17th tile at (0, 128)
    // This is the middle of the 18th place, which stays blank with 17 brushes.
    EXPECT_EQ(px(128 + 64, 128 + 64), 0u);
    s.brushes.assign(300, b);
    img = s.Atlas(&drawn);
    EXPECT_EQ(drawn, 256);
    // The last tile, index 255, is in column 15 of row 15, and 15 x 128 = 1920.
    EXPECT_NE(px(1920 + 64, 1920 + 64), 0u);
}

TEST(BrushSet, TheShippedSetLoadsWithTwentyToFortyBrushes)
{
    BrushSet s;
    ASSERT_TRUE(s.Load(VL_SOURCE_DIR "/data/config/brushes.ini"));
    // The bounds leave room to add or drop some brushes without changing the test, while a set
    // that reads as empty fails.
    EXPECT_GE(s.brushes.size(), 20u);
    EXPECT_LE(s.brushes.size(), 40u);
    EXPECT_TRUE(fs::exists(VL_SOURCE_DIR "/data/config/brushes.png")) << "made by the build from the set";
}
