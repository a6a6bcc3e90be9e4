/*
 * Checks how heightmap files are named, read and repaired, and how TerrainSetup turns them into
 * terrains. The reader takes the side from the file's length and stores the samples in the
 * TerrainData record; the terrain then uses an even grid of them with the rows reversed. Missing
 * files and bad samples must still give a usable terrain, with the trouble written to the log.
 */
#include "LogCapture.h"
#include "TempDir.h"
#include "Terra/HeightmapFile.h"
#include "Terra/Terra.h"
#include "Terra/TerrainSetup.h"
#include "common/scene/TerrainData.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

using vl::TerrainData;

namespace
{
// n x n samples, value = column + 64 * file row (within the reader's height bound); extra bytes appended.
void WriteHmap(const std::string& path, int n, int extraBytes = 0)
{
    // The row factor stays 64 for every n: at 1025 the largest value is 1024 + 64 * 1024 = 66560,
    // below the reader's limit of 100000. A factor of n would pass it and be cut. The values are
    // whole numbers that a float holds exactly, so tests can compare with equality.
    std::vector<float> v(size_t(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) v[size_t(r * n + c)] = float(c + 64 * r);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size() * 4));
    for (int i = 0; i < extraBytes; ++i) f.put('x');
}

// Matches only the beginning of a line, so whatever the log adds after it does not matter.
bool HasLine(const LogCapture& log, const std::string& start)
{
    return std::any_of(log.lines.begin(), log.lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}
}  // namespace

TEST(Heightmap, FileNamesPerTerrain)
{
    // The first terrain has no number and index k is named k + 1. A folder works with or without
    // its final slash.
    EXPECT_EQ(vl::HeightmapFileName("/trk/a", 0, false), "/trk/a/heightmap.f32");
    EXPECT_EQ(vl::HeightmapFileName("/trk/a/", 1, false), "/trk/a/heightmap2.f32");
    EXPECT_EQ(vl::HeightmapFileName("/trk/a", 2, false), "/trk/a/heightmap3.f32");
    EXPECT_EQ(vl::HeightmapFileName("/trk/a", 0, true), "/trk/a/heightmap-new.f32");
}

TEST(Heightmap, SizesFromTheFile)
{
    TempDir dir("terra_hmap");
    // side is what the file holds, used is what the terrain takes. 1025 drops to 1024, and ofsZ
    // makes up for the row left out: one cell, 2 m. Six extra bytes after 64 x 64 samples do not
    // change the side.
    struct Case
    {
        int side, extra, used;
        float ofsZ;
    } cases[] = {{512, 0, 512, 0.f}, {1024, 0, 1024, 0.f}, {1025, 0, 1024, 2.f}, {64, 6, 64, 0.f}};
    for (const Case& c : cases)
    {
        const std::string path = dir.str("h" + std::to_string(c.side) + ".f32");
        WriteHmap(path, c.side, c.extra);
        TerrainData td;
        td.fTriangleSize = 2.f;
        ASSERT_TRUE(vl::ReadHeightmap(path, td));
        EXPECT_EQ(td.iTerSize, c.side);
        EXPECT_EQ(td.iVertsX, c.used);
        EXPECT_EQ(td.ofsZ, c.ofsZ);
        EXPECT_EQ(td.fTerWorldSize, c.used * 2.f);
        ASSERT_EQ(td.hfHeight.size(), size_t(c.side) * c.side) << "exactly side x side samples";
        // For 1025 this is 66560, a sample in the row and column the grid leaves out: the record
        // keeps the whole file.
        EXPECT_EQ(td.hfHeight.back(), float(c.side - 1 + 64 * (c.side - 1)));
    }
}

TEST(Heightmap, NonFiniteAndAbsurdSamplesAreBoundedAndLogged)
{
    LogCapture log;
    TempDir dir("terra_nan");
    const std::string path = dir.str("heightmap.f32");
    std::vector<float> v(64 * 64, 5.f);
    // Three kinds of bad sample: the two that are not finite become 0, while the finite but huge
    // one is cut to 100000.
    v[3] = std::numeric_limits<float>::quiet_NaN();
    v[100] = -std::numeric_limits<float>::infinity();
    v[200] = 1e30f;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size() * 4));
    std::vector<TerrainData> tds(1);
    tds[0].fTriangleSize = 1.f;
    vl::TerrainSetup setup(tds, {}, nullptr, nullptr);
    setup.SetTrackDir(dir.str());
    setup.CreateTerrains(true);
    const std::vector<float>& h = tds[0].hfHeight;
    EXPECT_EQ(h[3], 0.f);
    EXPECT_EQ(h[100], 0.f);
    EXPECT_EQ(h[200], 100000.f);
    // The log names the first bad sample with its index, then gives a total, which counts the cut
    // one too.
    EXPECT_TRUE(HasLine(log, "Terrains error! Bad height nan at sample 3 set to 0 in hmap file: " + path));
    EXPECT_TRUE(HasLine(log, "Terrains error! 3 bad heights in hmap file: " + path));
    // Spots on the terrain as well as 40, which is past its 32 m edge; a bad sample must not leak
    // into either answer.
    for (float x : {0.5f, 3.f, 20.f, 40.f})
        EXPECT_TRUE(std::isfinite(setup.TerrainHeight(x, x))) << x;
}

TEST(Heightmap, OddSideTerrainReadsWithTheFileStride)
{
    TempDir dir("terra_odd");
    const std::string path = dir.str("heightmap.f32");
    WriteHmap(path, 1025);
    std::vector<TerrainData> tds(1);
    tds[0].fTriangleSize = 1.f;
    vl::TerrainSetup setup(tds, {}, nullptr, nullptr);
    setup.SetTrackDir(dir.str());
    setup.CreateTerrains(true);
    const Ogre::Terra& t = *setup.MainTerrain();
    EXPECT_EQ(t.getWidth(), 1024u);
    EXPECT_EQ(t.getDepth(), 1024u);
    // grid row 0 is file row 1023 (the 1025th row is left out), column 5
    EXPECT_EQ(t.getHeightData()[5], 5.f + 64.f * 1023.f);
    // Index 1024 starts grid row 1, and grid row j is file row 1023 - j. Stepping through the file
    // by 1024 instead of 1025 would slide each row sideways.
    EXPECT_EQ(t.getHeightData()[1024], 0.f + 64.f * 1022.f) << "stride 1025, rows not shifted";
}

TEST(Heightmap, MissingFileGivesFlatTerrainOfTheRecordSize)
{
    LogCapture log;
    TempDir dir("terra_missing");
    std::vector<TerrainData> tds(1);
    // With no file to measure, the size comes from the record, so both the stored side and the
    // used side are set.
    tds[0].iTerSize = tds[0].iVertsX = 1024;
    vl::TerrainSetup setup(tds, {}, nullptr, nullptr);
    setup.SetTrackDir(dir.str());
    setup.CreateTerrains(true);
    EXPECT_TRUE(HasLine(log, "Terrains error! No hmap file: " + dir.str() + "/heightmap.f32"));
    EXPECT_EQ(tds[0].hfHeight.size(), 1024u * 1024u);
    EXPECT_EQ(setup.MainTerrain()->getWidth(), 1024u);
    EXPECT_EQ(setup.TerrainHeight(1.f, 1.f), 0.f);
    EXPECT_TRUE(HasLine(log, "Terrain Hmap dim 1024 x 1024  1024"));
}

TEST(Heightmap, HorizonAboveTheSettingIsSkippedAndKeepsItsNumber)
{
    TempDir dir("terra_horiz");
    std::vector<TerrainData> tds(2);
    // No files are written here, so both records would give flat terrains of 64 samples a side.
    for (auto& td : tds) td.iTerSize = td.iVertsX = 64;
    tds[1].iHorizon = 2;
    vl::TerrainOptions opt;
    opt.horizons = 1;
    opt.terLod = 2;
    vl::TerrainSetup setup(tds, opt, nullptr, nullptr);
    setup.SetTrackDir(dir.str());
    setup.CreateTerrains(true);
    ASSERT_EQ(setup.Terrains().size(), 2u); // the skipped one leaves its slot, so numbers match the scene's
    EXPECT_NE(setup.Terrains()[0], nullptr);
    EXPECT_EQ(setup.Terrains()[1], nullptr);
    // terLod 2 arrives at the terrain as a highest level of 4, not 2.
    EXPECT_EQ(setup.MainTerrain()->mMaxLodLevel, 4);
}
