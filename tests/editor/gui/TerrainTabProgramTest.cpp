// The terrain tab as a track author uses it: its buttons clicked in the running editor
// change the terrain, and the saved track holds the change.
#include "EditorRun.h"
#include "GameRun.h"
#include "GuiLog.h"
#include "Pictures.h"
#include "common/scene/Scene.h"
#include "terrain/TerrainShots.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
class TerrainTabProgramTest : public EditorRunTest
{
protected:
    // A user copy of the small flat track, opened by default at a size where the edit window fits.
    void OpenCopy(const std::string& name, Window window = LayoutWindow)
    {
        const fs::path src = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat";
        trk = User() / "tracks" / name;
        fs::create_directories(trk.parent_path());
        fs::copy(src, trk, fs::copy_options::recursive);
        SetWindow(window);
        WriteEditorKeys({{"game.track", name}, {"game.track_user", "on"}});
    }
    // With a shot name: the window as the script leaves it, saved there.
    void Press(const std::string& script, const std::string& shot = "")
    {
        gamerun::Words args{"--gui-press=" VL_TEST_DIR "/recordings/" + script};
        if (!shot.empty()) args.push_back("--screenshot=" + (home / shot).string());
        ASSERT_EQ(Editor(args), 0)
            << out << Tail();
        EXPECT_EQ(log.find("GUI press: failed"), std::string::npos) << Tail();
        EXPECT_EQ(log.find("GUI widget missing"), std::string::npos) << Tail();
        for (const std::string& line : guilog::ErrorLines(gamerun::ReadText(User() / "MyGUI_ed.log")))
            ADD_FAILURE() << "MyGUI: " << line;
        EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();
        EXPECT_FALSE(fs::exists(trk / "heightmap-new.f32")) << "the save leaves no working copy";
    }
    // A second, horizon terrain in the copy's scene, on a copy of the first one's heights.
    void AddHorizonTerrain()
    {
        std::string xml = gamerun::ReadText(trk / "scene.xml");
        const size_t begin = xml.find("<terrain "), end = xml.find("</terrain>");
        ASSERT_NE(begin, std::string::npos);
        ASSERT_NE(end, std::string::npos);
        // both in the list of terrains
        xml.insert(end + 10, "\n    <terrain triangle=\"8\" horiz=\"1\">\n        <texture on=\"1\" "
                             "file=\"rock_grey.jpg\" fnorm=\"rock_grey_n.jpg\" surf=\"Grass\" scale=\"20\"/>"
                             "\n    </terrain></terrains>");
        xml.insert(begin, "<terrains>");
        std::ofstream(trk / "scene.xml") << xml;
        fs::copy_file(trk / "heightmap.f32", trk / "heightmap2.f32");
        SetEditorKeys({{"graph_detail.horizons", "0"}});
    }
    std::vector<float> Heights(int& side, const char* file = "heightmap.f32") const
    {
        const std::string bytes = gamerun::ReadText(trk / file);
        side = int(std::sqrt(double(bytes.size() / 4)));
        std::vector<float> h(bytes.size() / 4);
        std::memcpy(h.data(), bytes.data(), h.size() * 4);
        return h;
    }
    fs::path trk;
};
} // namespace

// Noise, then half the samples over the same area, then the area doubled around it.
TEST_F(TerrainTabProgramTest, GeneratorHalfAndDoubleButtonsChangeTheSavedTerrain)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerTab");
    Press("terrain_gen_half_double.press", "generated.png");
    EXPECT_NE(log.find(":::* Time Ter Gen: "), std::string::npos) << Tail();
    e2e::PngReader png;
    EXPECT_GT(png.Load(home / "generated.png").Contrast(), 0.1f) << "the generated hills, drawn";
    KeepShot(home / "generated.png", "generated.png");

    int side = 0;
    const std::vector<float> h = Heights(side);
    ASSERT_EQ(side, 256) << "257 halved to 128, doubled to 256";
    ASSERT_EQ(h.size(), 256u * 256u);
    // The noise sits in the middle 128 x 128; the added border is flat at 0.
    float lo = 1e9f, hi = -1e9f;
    for (int r = 64; r < 192; ++r)
        for (int c = 64; c < 192; ++c)
            lo = std::min(lo, h[size_t(r) * 256 + c]), hi = std::max(hi, h[size_t(r) * 256 + c]);
    EXPECT_GT(hi - lo, 2.f) << "the generator's hills";
    for (int i = 0; i < 256; ++i)
    {
        ASSERT_EQ(h[size_t(i)], 0.f) << i;
        ASSERT_EQ(h[size_t(255) * 256 + size_t(i)], 0.f) << i;
    }
    // Half doubled the triangle: the same world area; double kept it.
    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(scene.tds.size(), 1u);
    EXPECT_FLOAT_EQ(scene.tds[0].fTriangleSize, 8.f);
}

// The same noise, then aligned to the road: the heights under the road change, the
// far corners keep the noise.
TEST_F(TerrainTabProgramTest, AlignButtonShapesTheTerrainUnderTheRoadOnly)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerAlign");
    Press("terrain_gen_align.press", "aligned.png");
    EXPECT_NE(log.find(":::* Time Ter Align: "), std::string::npos) << Tail();
    {
        e2e::PngReader png;
        EXPECT_GT(png.Load(home / "aligned.png").Contrast(), 0.1f) << "the aligned terrain, drawn";
        KeepShot(home / "aligned.png", "aligned.png");
    }
    int side = 0;
    const std::vector<float> aligned = Heights(side);
    ASSERT_EQ(side, 257);

    // The noise alone, from a second copy.
    fs::remove_all(trk);
    OpenCopy("EdTerAlign");
    Press("terrain_gen_half_double.press");
    const std::vector<float> noise = Heights(side);
    ASSERT_EQ(side, 256);
    auto gen = [&](int r, int c)
    { return noise[size_t(r / 2 + 64) * 256 + size_t(c / 2 + 64)]; }; // even r, c

    int changed = 0, far = 0, farSame = 0;
    for (int r = 0; r < 256; r += 2)
        for (int c = 0; c < 256; c += 2)
        {
            const float a = aligned[size_t(r) * 257 + size_t(c)];
            if (std::abs(a - gen(r, c)) > 0.01f) ++changed;
            // The road runs within about 100 of the middle (row, column 128, 4 a sample).
            if (std::abs(r - 128) > 60 || std::abs(c - 128) > 60)
            {
                ++far;
                if (std::abs(a - gen(r, c)) <= 0.01f) ++farSame;
            }
        }
    EXPECT_GT(changed, 20) << "cells under the road took its height";
    EXPECT_EQ(farSame, far) << "away from the road the noise stays";
}

// The road's first two segments selected (from x -90 to 0 along one straight) and U in
// the road mode: only the terrain under them takes the road's height; the rest of the
// road, the other straight and the curves, leaves the noise as it was.
TEST_F(TerrainTabProgramTest, AlignKeyShapesTheTerrainUnderTheSelectedSegmentsOnly)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerAlignPart", SmallWindow);
    Press("terrain_gen_align_part.press");
    EXPECT_NE(log.find(":::* Time Ter Align: "), std::string::npos) << Tail();
    int side = 0;
    const std::vector<float> aligned = Heights(side);
    ASSERT_EQ(side, 257);

    // The noise alone: the same generator on a fresh copy, without the alignment.
    fs::remove_all(trk);
    OpenCopy("EdTerAlignPart", SmallWindow);
    Press("terrain_gen_noise.press");
    const std::vector<float> noise = Heights(side);
    ASSERT_EQ(side, 257);

    // Cell (r, c) stands at x = 4 c - 512 and, one way or the other, z = +-(4 r - 512).
    int onPart[2] = {0, 0}, elsewhere = 0;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
        {
            const size_t i = size_t(r) * size_t(side) + size_t(c);
            if (std::abs(aligned[i] - noise[i]) <= 0.01f) continue;
            const float x = 4.f * float(c) - 512.f, z = 4.f * float(r) - 512.f;
            const bool along = x > -105.f && x < 15.f;
            if (along && std::abs(z - 70.f) < 25.f)
                ++onPart[0];
            else if (along && std::abs(z + 70.f) < 25.f)
                ++onPart[1];
            else
                ++elsewhere;
        }
    EXPECT_GT(std::max(onPart[0], onPart[1]), 20) << "cells under the selected segments took the road's height";
    EXPECT_EQ(std::min(onPart[0], onPart[1]), 0) << "the other straight keeps the noise";
    EXPECT_EQ(elsewhere, 0) << "the unselected segments and the rest of the terrain keep the noise";
}

// A terrain added beside the track's own, then the track's own deleted: the saved files
// follow the terrain list, and the one left is the added one under the first number.
TEST_F(TerrainTabProgramTest, AddAndDeleteButtonsRenumberTheSavedHeightmaps)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerList", SmallWindow);
    int side = 0;
    const std::vector<float> own = Heights(side);
    ASSERT_EQ(side, 257);

    Press("terrain_add.press");
    EXPECT_NE(log.find("TER+ Added terrain 2 of 2"), std::string::npos) << Tail();
    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(scene.tds.size(), 2u);
    EXPECT_FLOAT_EQ(scene.tds[1].fTriangleSize, 2.f);
    EXPECT_EQ(Heights(side), own) << "the first terrain keeps its heights";
    const std::vector<float> added = Heights(side, "heightmap2.f32");
    ASSERT_EQ(side, 128) << "the heightmap size the tab shows for the track's own size";
    EXPECT_TRUE(std::all_of(added.begin(), added.end(), [](float h) { return h == 10.f; }))
        << "flat at the Height brush's height";

    Press("terrain_delete_first.press");
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(scene.tds.size(), 1u);
    EXPECT_FLOAT_EQ(scene.tds[0].fTriangleSize, 2.f) << "the added terrain's record";
    EXPECT_EQ(Heights(side), added) << "the added terrain is the first now";
    EXPECT_FALSE(fs::exists(trk / "heightmap2.f32")) << "no file past the terrains";
    EXPECT_FALSE(fs::exists(trk / "heightmap2-new.f32"));
}

// The first of two terrains deleted while the added one's working copy cannot take the
// first number (a folder has it): the status says so, and the save still writes the
// terrain that is left, from the heights in memory, under the first number.
TEST_F(TerrainTabProgramTest, ADeleteThatCannotRenumberTheWorkingCopiesSaysSoAndSavesRight)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerRenum", SmallWindow);
    fs::create_directories(trk / "heightmap-new.f32" / "taken");
    ASSERT_EQ(Editor({"--gui-press=" VL_TEST_DIR "/recordings/terrain_delete_unrenumbered.press"}), 0)
        << out << Tail();
    EXPECT_EQ(log.find("GUI press: failed"), std::string::npos) << Tail();
    EXPECT_NE(log.find("TER+ Added terrain 2 of 2"), std::string::npos) << Tail();
    const size_t failed = log.find("TER! Can't rename hmap file: " + (trk / "heightmap2-new.f32").string());
    ASSERT_NE(failed, std::string::npos) << Tail();
    const size_t deleted = log.find("TER- Deleted terrain 1, 1 left", failed);
    ASSERT_NE(deleted, std::string::npos) << Tail();
    const size_t status = log.find("Status: ", deleted);
    ASSERT_NE(status, std::string::npos) << Tail();
    EXPECT_NE(log.substr(status, log.find('\n', status) - status).find("heightmap-new.f32"), std::string::npos)
        << "the status names the working copy";
    EXPECT_NE(log.find("Status: Saved", failed), std::string::npos) << Tail();

    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(scene.tds.size(), 1u);
    EXPECT_FLOAT_EQ(scene.tds[0].fTriangleSize, 2.f) << "the added terrain's record";
    int side = 0;
    const std::vector<float> left = Heights(side);
    ASSERT_EQ(side, 128) << "the added terrain is the first now";
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float h) { return h == 10.f; }));
    EXPECT_FALSE(fs::exists(trk / "heightmap2.f32")) << "no file past the terrains";
}

// The layers tab and the surfaces page act on the current terrain's first layer, and
// the saved scene holds what was clicked.
TEST_F(TerrainTabProgramTest, LayerAndSurfaceWidgetsChangeTheSavedScene)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerLayers", SmallWindow);
    vl::Scene before;
    ASSERT_TRUE(before.LoadXml((trk / "scene.xml").string()));
    Press("terrain_layers_surface.press");
    EXPECT_NE(log.find("SURF cmb  = Gravel"), std::string::npos) << Tail();

    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    ASSERT_EQ(scene.tds.size(), 1u);
    const vl::TerrainLayer& l = scene.tds[0].layersAll[0];
    const vl::TerrainLayer& was = before.tds[0].layersAll[0];
    EXPECT_FLOAT_EQ(l.nFreq[1], 31.3f) << "preset 6 into the second set";
    EXPECT_EQ(l.nOct[1], 5);
    EXPECT_FLOAT_EQ(l.nPers[1], 0.7f);
    EXPECT_FLOAT_EQ(l.nPow[1], 2.f);
    EXPECT_FLOAT_EQ(l.nFreq[0], was.nFreq[0]) << "the first set stays";
    EXPECT_EQ(l.nOct[0], was.nOct[0]);
    EXPECT_GT(l.angMax, 35.f) << "the slider's middle";
    EXPECT_LT(l.angMax, 55.f);
    EXPECT_EQ(l.surfName, "Gravel");
    EXPECT_EQ(was.surfName, "Sand");
    EXPECT_EQ(scene.sParDust, "Mud");
    EXPECT_EQ(scene.tds[0].layersAll[1].surfName, "Grass") << "only the chosen layer";
}

// A heightmap that cannot be written adds no terrain: the list, the saved scene and
// the folder stay as they were, and the status says which file failed.
TEST_F(TerrainTabProgramTest, AnUnwritableHeightmapAddsNoTerrain)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerFull", SmallWindow);
    fs::create_directories(trk / "heightmap2-new.f32.tmp"); // the writer's temporary file can't be made
    Press("terrain_add.press");
    EXPECT_NE(log.find("TER! Can't write hmap file"), std::string::npos) << Tail();
    const size_t status = log.find("Status: ", log.find("TER! Can't write hmap file"));
    ASSERT_NE(status, std::string::npos) << Tail();
    EXPECT_NE(log.substr(status, log.find('\n', status) - status).find("heightmap2-new.f32"), std::string::npos)
        << "the status names the file";
    EXPECT_EQ(log.find("TER+ Added terrain"), std::string::npos) << Tail();
    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    EXPECT_EQ(scene.tds.size(), 1u);
    EXPECT_FALSE(fs::exists(trk / "heightmap2.f32"));
    int side = 0;
    Heights(side);
    EXPECT_EQ(side, 257) << "the track's own terrain is untouched";
}

// A changed surfaces file in the user's folder is the game's business: the editor shows
// the shipped values, which every player's game reads with the saved track.
TEST_F(TerrainTabProgramTest, TheSurfacesPageShowsTheShippedSurfacesNotTheUsers)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerSurf", SmallWindow);
    fs::create_directories(User() / "data" / "carsim" / "normal");
    std::ofstream(User() / "data" / "carsim" / "normal" / "surfaces.cfg")
        << "[ Gravel ]\nID = 3\nTire = mine\nFrictionTread = 0.123\nBumpWaveLength = 4\nBumpAmplitude = 0\n"
        << "RollingDrag = 1\n";
    ASSERT_EQ(Editor({"--gui-press=" VL_TEST_DIR "/recordings/terrain_surface_shipped.press"}), 0) << out << Tail();
    EXPECT_EQ(log.find("GUI press: failed"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("Using user surfaces"), std::string::npos) << Tail();
    EXPECT_EQ(Logged(log, "text SuFrict"), std::vector<std::string>{"1.00"}) << "the shipped Gravel\n" << Tail();
    EXPECT_EQ(Logged(log, "text SurfTire"), std::vector<std::string>{"gravel"}) << Tail();
}

// With graph_detail.horizons 0 the game leaves a horizon terrain out; the editor still
// builds it, and the second terrain chosen on the tab is the one the generator changes
// and the save writes.
TEST_F(TerrainTabProgramTest, TheChosenHorizonTerrainIsTheOneEditedAndSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerHoriz", SmallWindow);
    ASSERT_NO_FATAL_FAILURE(AddHorizonTerrain());
    int side = 0;
    const std::vector<float> own = Heights(side);

    Press("terrain_horizon_gen.press");
    EXPECT_NE(log.find(":::* Time Ter Gen: "), std::string::npos) << Tail();
    EXPECT_EQ(Heights(side), own) << "the first terrain keeps its heights";
    const std::vector<float> horizon = Heights(side, "heightmap2.f32");
    ASSERT_EQ(side, 257);
    const auto [lo, hi] = std::minmax_element(horizon.begin(), horizon.end());
    EXPECT_GT(*hi - *lo, 2.f) << "the generator's hills on the horizon terrain";
}

// The horizon terrain, lying where the first one does, is lowered 10 below it there and
// kept elsewhere; asked of the first terrain itself, the tool refuses and changes nothing.
TEST_F(TerrainTabProgramTest, AlignHorizonLowersTheHorizonBelowTheFirstTerrainOnly)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerAlignHoriz", SmallWindow);
    ASSERT_NO_FATAL_FAILURE(AddHorizonTerrain());
    int side = 0;
    const std::vector<float> own = Heights(side);
    ASSERT_EQ(side, 257);

    Press("terrain_align_horizon.press");
    EXPECT_NE(log.find("Align Horiz: base ter == current, or out of range"), std::string::npos) << Tail();
    EXPECT_EQ(Heights(side), own) << "the first terrain keeps its heights";
    const std::vector<float> horizon = Heights(side, "heightmap2.f32");
    ASSERT_EQ(horizon.size(), own.size());
    size_t lowered = 0, kept = 0;
    for (size_t i = 0; i < own.size(); ++i)
    {
        if (horizon[i] == own[i])
            ++kept;
        else
        {
            ++lowered;
            EXPECT_NEAR(horizon[i], own[i] - 10.f, 0.01f) << i;
        }
    }
    EXPECT_GT(lowered, own.size() / 100) << "cells under the first terrain";
    EXPECT_GT(kept, 0u) << "the horizon reaches beyond the first terrain";
}

// The layers tab on the second layer: the automatic normal map picked from the diffuse
// name, the diffuse texture shown, and the blend map view drawing the terrain in its
// layers' weights.
TEST_F(TerrainTabProgramTest, LayerTabShowsTheLayerAndTheBlendMapView)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerView");
    Press("terrain_layer_view.press", "blend.png");
    const size_t other = log.find("GUI press: text TexNormal sand_beach_n.jpg");
    EXPECT_NE(other, std::string::npos) << Tail();
    EXPECT_NE(log.find("GUI press: text TexNormal grass_green_n.jpg", other), std::string::npos)
        << "Auto took the diffuse texture's own normal map" << Tail();
    EXPECT_NE(log.find("GUI press: image TerImgDiff grass_green.jpg shown"), std::string::npos) << Tail();
    EXPECT_NE(log.find("C--T Terrain 1 blend map test on"), std::string::npos) << Tail();
    EXPECT_NE(log.find("GUI press: image dbgTerLclr vl_colour_white shown"), std::string::npos) << Tail();

    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    EXPECT_EQ(scene.tds[0].layersAll[1].texNorm, "grass_green_n.jpg");
    EXPECT_EQ(scene.tds[0].layersAll[0].texNorm, "sand_beach_n.jpg") << "only the chosen layer";

    // The weights as flat colours (the second layer's green, the first's red in its patches):
    // one channel full, the other two empty, as no lit texture is.
    e2e::PngReader png;
    const e2e::Picture p = png.Load(home / "blend.png");
    int weights = 0, n = 0;
    for (uint32_t y = p.img.getHeight() * 3 / 5; y < p.img.getHeight(); y += 3)
        for (uint32_t x = 0; x < p.img.getWidth(); x += 3, ++n)
        {
            const Ogre::ColourValue c = p.img.getColourAt(x, y, 0);
            const float hi = std::max({c.r, c.g, c.b});
            weights += hi > 0.6f && c.r + c.g + c.b - hi < 0.1f;
        }
    EXPECT_GT(weights, n / 2) << "the ground in the blend weights' colours";
}
