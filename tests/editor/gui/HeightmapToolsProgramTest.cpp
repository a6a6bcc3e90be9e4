// The terrain tab's whole-heightmap tools and its generator in the running editor, on a
// user track whose heights differ in every sample: what the saved track holds after
// each button, and that a heightmap which cannot be written changes nothing.
#include "EditorPress.h"
#include "Pictures.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr int Side = 257;

class HeightmapToolsProgramTest : public EditorPressTest
{
protected:
    // The user copy, its heights replaced by base + a value of its own for every sample.
    void OpenBumped(const std::string& name, float base = 0.f)
    {
        ASSERT_NO_FATAL_FAILURE(OpenCopy(name));
        own.resize(size_t(Side) * Side);
        for (int r = 0; r < Side; ++r)
            for (int c = 0; c < Side; ++c)
                own[size_t(r) * Side + size_t(c)] = base + float(r) * 0.05f + float(c) * 0.001f;
        std::ofstream(trk / "heightmap.f32", std::ios::binary)
            .write(reinterpret_cast<const char*>(own.data()), std::streamsize(own.size() * 4));
    }
    std::vector<float> Saved(int& side) const
    {
        const std::string bytes = gamerun::ReadText(trk / "heightmap.f32");
        side = int(std::lround(std::sqrt(double(bytes.size() / 4))));
        std::vector<float> h(bytes.size() / 4);
        std::memcpy(h.data(), bytes.data(), h.size() * 4);
        return h;
    }
    vl::Scene Scene() const
    {
        vl::Scene s;
        EXPECT_TRUE(s.LoadXml((trk / "scene.xml").string()));
        return s;
    }
    // The part of the last screenshot the generator's preview covers, from its logged rectangle.
    std::vector<Ogre::ColourValue> Preview(const fs::path& shot) const
    {
        std::vector<Ogre::ColourValue> px;
        const auto rects = Lines("GUI press: rect TerGenPrv ");
        EXPECT_FALSE(rects.empty()) << Tail();
        if (rects.empty() || rects.back().size() < 4) return px;
        const auto& r = rects.back();
        e2e::PngReader png;
        const e2e::Picture p = png.Load(shot);
        for (int y = int(r[1]) + 2; y < int(r[1] + r[3]) - 2; y += 4)
            for (int x = int(r[0]) + 2; x < int(r[0] + r[2]) - 2; x += 4)
                px.push_back(p.img.getColourAt(uint32_t(x), uint32_t(y), 0));
        return px;
    }
    std::vector<float> own;
};
} // namespace

// The tab at 512: a flat heightmap of 512 x 512 samples, the triangle size kept.
TEST_F(HeightmapToolsProgramTest, NewMakesAFlatHeightmapOfTheTabsSize)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(OpenBumped("EdHmapNew", 5.f));
    Press("heightmap_new.press");
    EXPECT_NE(log.find("TER+ New Hmap  1048576  " + (trk / "heightmap-new.f32").string()), std::string::npos)
        << Tail();
    int side = 0;
    const std::vector<float> h = Saved(side);
    ASSERT_EQ(side, 512);
    EXPECT_TRUE(std::all_of(h.begin(), h.end(), [](float v) { return v == 0.f; })) << "all flat at 0";
    const vl::Scene scene = Scene();
    ASSERT_EQ(scene.tds.size(), 1u);
    EXPECT_FLOAT_EQ(scene.tds[0].fTriangleSize, 4.f);
}

// 3 rows and 2 columns: every sample comes from 3 x 257 + 2 places before it on the flat
// index (the first ones repeat sample 0), and the road moves 2 x 4 along x, 3 x 4 back in z.
TEST_F(HeightmapToolsProgramTest, MoveShiftsTheHeightsAndTheRoadWithThem)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(OpenBumped("EdHmapMove"));
    SplineRoad was;
    ASSERT_TRUE(was.LoadFile((trk / "road.xml").string(), false));
    Press("heightmap_move.press");
    EXPECT_NE(log.find("TER+ Moved heightmap by 3 2"), std::string::npos) << Tail();
    int side = 0;
    const std::vector<float> h = Saved(side);
    ASSERT_EQ(side, Side);
    for (int r = 0; r < Side; ++r)
        for (int c = 0; c < Side; ++c)
        {
            const long long from = std::max(0LL, (long long)(r - 3) * Side + (c - 2));
            ASSERT_EQ(h[size_t(r) * Side + size_t(c)], own[size_t(from)]) << r << " " << c;
        }
    SplineRoad road;
    ASSERT_TRUE(road.LoadFile((trk / "road.xml").string(), false));
    ASSERT_EQ(road.getNumPoints(), was.getNumPoints());
    for (int i = 0; i < road.getNumPoints(); ++i)
    {
        EXPECT_NEAR(road.mP[size_t(i)].pos.x, was.mP[size_t(i)].pos.x + 8.f, 0.01f) << i;
        EXPECT_NEAR(road.mP[size_t(i)].pos.z, was.mP[size_t(i)].pos.z - 12.f, 0.01f) << i;
    }
}

// The working copy cannot be made: the status names it, and the terrain keeps its
// heights and sizes; the save writes them as they were.
TEST_F(HeightmapToolsProgramTest, NewThatCannotBeWrittenChangesNothingAndSaysSo)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(OpenBumped("EdHmapFull", 5.f));
    fs::create_directories(trk / "heightmap-new.f32.tmp"); // the writer's temporary file can't be made
    Press("heightmap_new.press");
    const size_t failed = log.find("TER! Can't write hmap file: " + (trk / "heightmap-new.f32").string());
    ASSERT_NE(failed, std::string::npos) << Tail();
    const size_t status = log.find("Status: ", failed);
    ASSERT_NE(status, std::string::npos) << Tail();
    EXPECT_NE(log.substr(status, log.find('\n', status) - status).find("heightmap-new.f32"), std::string::npos)
        << "the status names the file";
    EXPECT_EQ(log.find("Status: Updat", failed), std::string::npos) << "no update was asked for";
    int side = 0;
    EXPECT_EQ(Saved(side), own) << "the heights as they were";
    EXPECT_EQ(side, Side);
    EXPECT_FLOAT_EQ(Scene().tds[0].fTriangleSize, 4.f);
}

// Add, then Subtract with the same values gives the heights back; Multiply scales each
// height by the noise that Add added (over its scale). The preview follows the x offset.
TEST_F(HeightmapToolsProgramTest, GeneratorSubtractUndoesAddMultiplyScalesByTheSameNoiseAndThePreviewFollows)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(OpenBumped("EdTerGenOps", 30.f)); // inside the band of -300 .. 300
    SetEditorKeys({{"ter_gen.scale", "20"}, {"ter_gen.mul", "1.5"}, {"ter_gen.ofsh", "0"}, {"ter_gen.ofsx", "0"}});
    int side = 0;

    Press("terrain_gen_add.press", {"CI=1"}, true, {"--screenshot=" + (home / "gen_add.png").string()});
    const std::vector<float> added = Saved(side);
    ASSERT_EQ(side, Side);
    const std::vector<Ogre::ColourValue> shown = Preview(home / "gen_add.png");

    Press("terrain_gen_sub.press");
    const std::vector<float> back = Saved(side);
    ASSERT_EQ(side, Side);

    Press("terrain_gen_mul.press", {"CI=1"}, true, {"--screenshot=" + (home / "gen_mul.png").string()});
    const std::vector<float> multiplied = Saved(side);
    ASSERT_EQ(side, Side);
    const std::vector<Ogre::ColourValue> moved = Preview(home / "gen_mul.png");

    float most = 0.f;
    for (size_t i = 0; i < own.size(); ++i)
    {
        const float noise = (added[i] - own[i]) / 20.f;
        most = std::max(most, std::abs(noise));
        ASSERT_NEAR(back[i], own[i], 1e-3f) << i;
        ASSERT_NEAR(multiplied[i], noise * back[i] * 1.5f, 2e-3f) << i;
    }
    EXPECT_GT(most, 0.2f) << "the noise reached the heights";

    // The preview: green where the noise raises, blue where it lowers; another picture
    // once the offset moved.
    ASSERT_EQ(shown.size(), moved.size());
    ASSERT_FALSE(shown.empty());
    int green = 0, blue = 0, differ = 0;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        green += shown[i].g > shown[i].b + 0.1f;
        blue += shown[i].b > shown[i].g + 0.1f;
        differ += std::abs(shown[i].g - moved[i].g) + std::abs(shown[i].b - moved[i].b) > 0.1f;
    }
    EXPECT_GT(green, int(shown.size()) / 20) << "raising noise";
    EXPECT_GT(blue, int(shown.size()) / 20) << "lowering noise";
    EXPECT_GT(differ, int(shown.size()) / 5) << "the moved offset shows";
}
