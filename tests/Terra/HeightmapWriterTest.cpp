// Writing heightmaps, making new ones from old ones, renumbering after a delete, and
// the edited terrain's dirty rectangle.
#include "Terra/HeightmapFile.h"
#include "Terra/HeightmapWriter.h"
#include "Terra/TerraMaps.h"
#include "TerraFixture.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace fs = std::filesystem;

namespace
{
// The process id keeps parallel test runs apart, and the folder is emptied first so leftovers from
// an earlier run cannot satisfy a check.
fs::path Dir(const std::string& name)
{
    const fs::path d = fs::temp_directory_path() / ("vl_hmapw_" + std::to_string(::getpid())) / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// A file that cannot be opened reads as an empty string, so comparing it with expected text fails
// instead of throwing.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Heightmap files 0 to 2 of a folder, saved ones and working copies 1 and 2, each holding its name.
std::string RenumberFolder(const std::string& name)
{
    const std::string dir = Dir(name).string() + "/";
    auto put = [&](int i, bool edited, const std::string& text) {
        std::ofstream(vl::HeightmapFileName(dir, i, edited), std::ios::binary) << text;
    };
    // The text in each file names where it began, so after renumbering its contents show which
    // file moved. Terrain 0 has no working copy.
    put(0, false, "t0"), put(1, false, "t1"), put(2, false, "t2"), put(1, true, "t1new"), put(2, true, "t2new");
    return dir;
}

// Each sample holds its own index, so a value read back tells exactly where it came from: in an 8
// wide map, 16 is row 2, column 0.
std::vector<float> Ramp(int s)
{
    std::vector<float> h(size_t(s) * s);
    std::iota(h.begin(), h.end(), 0.f);
    return h;
}
} // namespace

TEST(HeightmapWriter, WritesTheBytesAndAFailedWriteChangesNothing)
{
    const fs::path d = Dir("write");
    const std::vector<float> h = Ramp(4);
    const std::string file = (d / "heightmap-new.f32").string();
    ASSERT_TRUE(vl::WriteHeightmapFile(file, h.data(), h.size() * 4));
    EXPECT_EQ(Read(file), std::string(reinterpret_cast<const char*>(h.data()), h.size() * 4));

    // a folder that cannot take the file: false, and the old file stays
    const std::string blocked = (d / "missing" / "heightmap.f32").string();
    EXPECT_FALSE(vl::WriteHeightmapFile(blocked, h.data(), h.size() * 4));
    // A folder stands where the file should go. The write must fail and leave the folder in place,
    // not remove it to make room.
    fs::create_directories(d / "taken.f32");
    EXPECT_FALSE(vl::WriteHeightmapFile((d / "taken.f32").string(), h.data(), 4)) << "a folder is no file to replace";
    EXPECT_TRUE(fs::is_directory(d / "taken.f32"));
    // 4 x 4 floats of 4 bytes: the file written first is still whole after the two failures.
    EXPECT_EQ(Read(file).size(), 64u);
}

TEST(HeightmapWriter, HalfDoubleAndMoveMakeTheirNewMaps)
{
    const int s = 8;
    const std::vector<float> H = Ramp(s);
    auto at = [&](const std::vector<float>& m, int n, int r, int c) { return m[size_t(r) * n + size_t(c)]; };

    // Halving picks every second sample without averaging: (0, 1) takes column 2 and (1, 0) takes
    // row 2. Averaging the first block 0, 1, 8, 9 would give 4.5 instead of 0.
    const std::vector<float> half = vl::HeightmapHalf(H, s);
    ASSERT_EQ(half.size(), 16u);
    EXPECT_EQ(at(half, 4, 0, 0), at(H, s, 0, 0));
    EXPECT_EQ(at(half, 4, 0, 1), at(H, s, 0, 2));
    EXPECT_EQ(at(half, 4, 1, 0), at(H, s, 2, 0));

    // Doubling adds room and does not resample. The old 8 x 8 map sits in the middle of 16 x 16,
    // moved by (16 - 8) / 2 = 4, so its corners land on 4 and 11 and the new rim is 0.
    const std::vector<float> dbl = vl::HeightmapDouble(H, s);
    ASSERT_EQ(dbl.size(), 256u);
    EXPECT_EQ(at(dbl, 16, 4, 4), at(H, s, 0, 0));
    EXPECT_EQ(at(dbl, 16, 11, 11), at(H, s, 7, 7));
    EXPECT_EQ(at(dbl, 16, 3, 3), 0.f);
    EXPECT_EQ(at(dbl, 16, 12, 4), 0.f);

    // A move shifts the samples as one long run. One row down is 8 places, so sample i takes i -
    // 8, and places before the start repeat sample 0.
    const std::vector<float> down = vl::HeightmapMove(H, s, 1, 0);
    for (int c = 0; c < s; ++c) EXPECT_EQ(at(down, s, 1, c), at(H, s, 0, c));
    for (int c = 0; c < s; ++c) EXPECT_EQ(at(down, s, 0, c), at(H, s, 0, 0)) << "before the start: the first sample";
    // One column right is a shift of 1, so rows run into each other: (1, 0) takes 7, the last
    // sample of row 0. Only the very first place has nothing before it.
    const std::vector<float> right = vl::HeightmapMove(H, s, 0, 1);
    for (int r = 1; r < s; ++r) EXPECT_EQ(at(right, s, r, 0), at(H, s, r - 1, s - 1));
    EXPECT_EQ(at(right, s, 0, 0), at(H, s, 0, 0));
}

TEST(HeightmapWriter, DeletingATerrainRenumbersTheFilesAfterIt)
{
    const std::string dir = RenumberFolder("renumber");
    // Numbers count from 0 and 3 is the count before the delete. t1 is dropped, then t2 takes its
    // name, for the saved file and the working copy alike.
    ASSERT_TRUE(vl::RenumberHeightmapsAfterDelete(dir, 1, 3));
    EXPECT_EQ(Read(vl::HeightmapFileName(dir, 0, false)), "t0");
    EXPECT_EQ(Read(vl::HeightmapFileName(dir, 1, false)), "t2") << "terrain 2 is now terrain 1";
    EXPECT_EQ(Read(vl::HeightmapFileName(dir, 1, true)), "t2new");
    // The last number must be free afterwards, or a terrain added later could pick up the old
    // heights.
    EXPECT_FALSE(fs::exists(vl::HeightmapFileName(dir, 2, false)));
    EXPECT_FALSE(fs::exists(vl::HeightmapFileName(dir, 2, true)));
}

// The editor renumbers its working copies at once and leaves the saved files to the
// save, so a track that is not saved again still opens as it was saved.
TEST(HeightmapWriter, DeletingATerrainCanRenumberTheWorkingCopiesOnly)
{
    const std::string dir = RenumberFolder("renumber_work");
    // The false leaves the saved files out, so only the copy t2new moves.
    ASSERT_TRUE(vl::RenumberHeightmapsAfterDelete(dir, 1, 3, false));
    EXPECT_EQ(Read(vl::HeightmapFileName(dir, 1, true)), "t2new");
    EXPECT_FALSE(fs::exists(vl::HeightmapFileName(dir, 2, true)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Read(vl::HeightmapFileName(dir, i, false)), "t" + std::to_string(i)) << "saved files stay";
}

// The rectangle update gives what a full rebuild of the maps gives.
TEST(TerraEdit, DirtyRectangleMatchesAWholeRebuild)
{
    const uint32_t n = 64;
    auto t = MakeTerra(n, [](uint32_t x, uint32_t z) { return float(x % 7) * 0.5f + float(z) * 0.1f; });
    // Raises 15 x 10 samples in place. The update that follows takes the same rectangle, with ends
    // one past the last raised sample, and refreshes what is derived from the heights.
    std::vector<float>& h = t->editHeights();
    for (uint32_t z = 20; z < 30; ++z)
        for (uint32_t x = 10; x < 25; ++x) h[size_t(z) * n + x] += 40.f;
    t->updateHeightRect(10, 20, 25, 30);
    const std::vector<int8_t> layers = t->getBlendLayers();
    // Works the layers out from nothing on the same edited heights, so a rectangle too small to
    // cover everything the slopes affect would differ here.
    const std::vector<int8_t> whole =
        Ogre::DominantLayers(Ogre::MakeBlendMap(*t, Ogre::MakeBlendParams(*t, nullptr)));
    EXPECT_EQ(layers, whole);
    // The middle of the cell between samples 15 and 16 across and 25 and 26 along, all four
    // raised. The ground there was about 3.3, so the query should give about 43.3.
    Ogre::Vector3 p(t->getTerrainOrigin().x + 15.5f * t->getXZSpacing().x, 0.f,
                    t->getTerrainOrigin().z + 25.5f * t->getXZSpacing().y);
    ASSERT_TRUE(t->sampleHeight(p));
    EXPECT_GT(p.y, 40.f) << "queries see the edit";
    EXPECT_GE(t->getBoundingBox().getMaximum().y, 40.f) << "the bounds grow with it";

    std::vector<float> file;
    t->getHeights(file, n);
    // Grid row 25 goes to file row 64 - 1 - 25 = 38, while the column stays 15.
    EXPECT_EQ(file[size_t(n - 1 - 25) * n + 15], h[size_t(25) * n + 15]) << "file rows run the other way";
}
