// The editor's map views as a track author meets them: the minimap, the preview
// camera mode, the object preview, and the maps saved with the track, which the
// game then reads.
#include "EditorPress.h"
#include "Pictures.h"
#include "RaceHome.h"
#include "app/MinimapLayout.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// The first terrain's world size, from the saved scene.
float WorldSize(const fs::path& trk)
{
    vl::Scene s;
    return s.LoadXml((trk / "scene.xml").string()) && !s.tds.empty() ? s.tds[0].fTerWorldSize : 0.f;
}

e2e::Picture LoadImage(const fs::path& path, const char* type)
{
    Ogre::DataStreamPtr s(new Ogre::FileStreamDataStream(new std::ifstream(path, std::ios::binary)));
    e2e::Picture p;
    p.img.load(s, type);
    return p;
}

Ogre::ColourValue At(const e2e::Picture& p, const minimap::ImagePos& i)
{
    const uint32_t n = uint32_t(p.img.getWidth());
    return p.img.getColourAt(std::min(uint32_t(i.u * float(n)), n - 1), std::min(uint32_t(i.v * float(n)), n - 1), 0);
}

// The view's square (minimap size 0.5) shows a picture, not one flat colour.
// Calls f with the luminance of every third pixel inside the view's square (minimap size 0.5).
template <class F> void ForViewPixels(const e2e::Picture& p, int view, F f)
{
    const float w = float(p.img.getWidth()), h = float(p.img.getHeight());
    // The square in window pixels (NDC x from left to 1, y from -1 to top).
    const minimap::Quad q = minimap::ViewQuad(view, 0.5f, w / h);
    const auto px = [&](float ndc) { return uint32_t((ndc + 1.f) * 0.5f * (w - 1.f)); };
    const auto py = [&](float ndc) { return uint32_t((1.f - ndc) * 0.5f * (h - 1.f)); };
    const uint32_t x0 = px(q.left) + 4, x1 = px(1.f) - 4, y0 = py(q.top) + 4, y1 = py(-1.f) - 4;
    for (uint32_t y = y0; y < y1; y += 3)
        for (uint32_t x = x0; x < x1; x += 3) f(p.Lum(x, y));
}

// The view's square shows a picture, not one flat colour.
void ExpectViewDrawn(const e2e::Picture& p, int view, const fs::path& shot)
{
    float lo = 1.f, hi = 0.f;
    ForViewPixels(p, view, [&](float l) { lo = std::min(lo, l), hi = std::max(hi, l); });
    EXPECT_GT(hi - lo, 0.1f) << "the view's square shows a picture: " << shot;
}

// The share of black pixels in the view's square.
float BlackShare(const e2e::Picture& p, int view)
{
    int black = 0, all = 0;
    ForViewPixels(p, view, [&](float l) { black += l < 0.03f, ++all; });
    return all ? float(black) / float(all) : 1.f;
}
} // namespace

class MapViewsProgramTest : public EditorPressTest
{
};

TEST_F(MapViewsProgramTest, SavedMapsShowTheRoadWhereItIsAndTheGameReadsThem)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdMaps");
    // What the copy shipped with goes: whatever is there after the save, the editor wrote.
    for (const char* f : {"objects/roadDensity.png", "preview/road.png", "preview/terrain.jpg"}) fs::remove(trk / f);
    Press("save_maps.press");
    for (const char* f : {"objects/roadDensity.png", "preview/road.png", "preview/terrain.jpg"})
        EXPECT_NE(log.find("RTT saved: " + (trk / f).string()), std::string::npos) << f << Tail();

    e2e::PngReader codecs; // the image codecs for the reads below
    const e2e::Picture dens = LoadImage(trk / "objects/roadDensity.png", "png");
    const e2e::Picture road = LoadImage(trk / "preview/road.png", "png");
    const e2e::Picture ter = LoadImage(trk / "preview/terrain.jpg", "jpg");
    for (const e2e::Picture* p : {&dens, &road, &ter})
    {
        EXPECT_EQ(p->img.getWidth(), 1024u);
        EXPECT_EQ(p->img.getHeight(), 1024u);
    }
    EXPECT_FALSE(Ogre::PixelUtil::hasAlpha(ter.img.getFormat())) << "a JPEG holds no alpha";
    EXPECT_TRUE(Ogre::PixelUtil::hasAlpha(road.img.getFormat())) << "the HUD lays the road over the terrain by alpha";

    // On every road point: dark in the density map (the vegetation keeps off red
    // below 0.75), opaque in the road preview.
    SplineRoad r;
    ASSERT_TRUE(r.LoadFile((trk / "road.xml").string(), true)); // the points, no meshes without a scene
    const float W = WorldSize(trk);
    ASSERT_GT(W, 0.f);
    ASSERT_GT(r.getNumPoints(), 3);
    for (int i = 0; i < r.getNumPoints(); ++i)
    {
        const Ogre::Vector3 p = r.mP[size_t(i)].pos;
        EXPECT_LT(At(dens, minimap::WorldToImage(0, p.x, p.z, W)).r, 0.75f) << "density on point " << i;
        EXPECT_GT(At(road, minimap::WorldToImage(1, p.x, p.z, W)).a, 0.5f) << "road preview on point " << i;
    }
    // Away from the road: no road in either, and the ground is drawn, not left blank.
    int denseRoad = 0, previewRoad = 0, samples = 0;
    for (uint32_t y = 0; y < 1024; y += 8)
        for (uint32_t x = 0; x < 1024; x += 8, ++samples)
        {
            denseRoad += dens.img.getColourAt(x, y, 0).r < 0.75f;
            previewRoad += road.img.getColourAt(x, y, 0).a > 0.5f;
        }
    EXPECT_GT(denseRoad, 0);
    EXPECT_LT(denseRoad, samples / 4) << "the road is a band, not the whole map";
    EXPECT_NEAR(float(previewRoad), float(denseRoad), 0.5f * float(denseRoad)) << "both maps show the same road";
    EXPECT_GT(ter.Contrast(), 0.05f) << "the terrain preview shows the ground";

    // The game races the track: its vegetation reads the new density map and the
    // HUD's minimap the two pictures.
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_maps_track.cfg"));
    std::string game;
    ASSERT_EQ(gamerun::RunProgram("vellora3", home, {"--frames=40"}, game, {"CI=1"}, VL_BIN_DIR, Seconds), 0) << game;
    const std::string glog = gamerun::ReadText(User() / "Ogre.log");
    const std::string tail = glog.substr(glog.size() > 3000 ? glog.size() - 3000 : 0);
    EXPECT_NE(glog.find("Race started: EdMaps"), std::string::npos) << tail;
    EXPECT_NE(glog.find("C--- Hud minimap pictures: " + (trk / "preview").string()), std::string::npos) << tail;
    EXPECT_NE(glog.find("roadDensity: 1024"), std::string::npos) << "the saved map, not the shipped 64 x 64 one\n"
                                                                 << tail;
}

struct ShotCase
{
    const char* name;
    int width, height;
    const char* script;
    int miniNum;
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name << " " << c.width << "x" << c.height; }

class MapViewsShots : public EditorPressTest, public ::testing::WithParamInterface<ShotCase>
{
};

// The minimap in the bottom right corner, the preview camera mode and the object
// view, at two window sizes; the screenshots stay for a look.
TEST_P(MapViewsShots, MinimapAndPreviewModeAreDrawn)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const ShotCase& c = GetParam();
    OpenCopy("EdShots", c.width, c.height);
    SetEditorKeys({{"hud_show.mini_num", std::to_string(c.miniNum)}, {"hud_size.minimap", "0.5"},
                   {"hud_show.trackmap", "on"}});
    const fs::path shots = fs::path(VL_BIN_DIR).parent_path() / "tests" / "editor_map_views";
    fs::create_directories(shots);
    const fs::path shot = shots / (std::string(c.name) + "_" + std::to_string(c.width) + "x" +
                                   std::to_string(c.height) + ".png");
    fs::remove(shot);
    ASSERT_EQ(Editor({"--gui-press=" VL_TEST_DIR "/recordings/" + std::string(c.script),
                     "--screenshot=" + shot.string()}),
              0)
        << out << Tail();
    ASSERT_TRUE(fs::exists(shot)) << Tail();
    e2e::PngReader png;
    const e2e::Picture p = png.Load(shot);
    ASSERT_EQ(p.img.getWidth(), uint32_t(c.width));
    ExpectViewDrawn(p, std::string(c.name) == "preview" ? minimap::View3D : c.miniNum, shot);
    if (c.miniNum == 1 && std::string(c.name) == "minimap")
        EXPECT_LT(BlackShare(p, 1), 0.2f) << "the road preview's transparent ground lets the scene show: " << shot;
    if (std::string(c.name) == "preview")
    {
        // the background covers the window's left part
        EXPECT_LT(p.Contrast(), 2.f);
        const Ogre::ColourValue bg = p.img.getColourAt(uint32_t(c.width / 10), uint32_t(c.height / 2), 0);
        EXPECT_NEAR(bg.g, 0.11f, 0.05f) << "the preview mode's background on the left";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapViewsShots,
                         ::testing::Values(ShotCase{"minimap", 1280, 720, "save_maps.press", 1},
                                           ShotCase{"minimap", 1920, 1080, "save_maps.press", 2},
                                           ShotCase{"preview", 1280, 720, "preview_mode.press", 1},
                                           ShotCase{"preview", 1920, 1080, "preview_mode.press", 1},
                                           ShotCase{"object", 1280, 720, "object_preview.press", 4}),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.param.width);
                         });


namespace
{
class MinimapClearProgramTest : public EditorPressTest, public ::testing::WithParamInterface<std::pair<int, int>>
{
};
} // namespace

// With a menu window open the minimap stands right of it, whole: smaller where a 4:3 window
// leaves only a strip, its own size where a wide one leaves room.
TEST_P(MinimapClearProgramTest, TheMenuWindowNeverCoversTheMinimap)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const auto [w, h] = GetParam();
    OpenCopy("EdMiniClear", w, h);
    LookAtTheSky();
    Press("minimap_clear.press", {"CI=1"}, false);

    const size_t tree = log.find("GUI press: tree TrackWnd ");
    ASSERT_NE(tree, std::string::npos) << Tail();
    std::istringstream box(log.substr(tree + 25, log.find('\n', tree) - tree - 25));
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(box >> left >> top >> width >> height) << Tail();
    const size_t laid = log.rfind("Minimap laid out: ", tree);
    ASSERT_NE(laid, std::string::npos) << Tail();
    std::istringstream in(log.substr(laid + 18, log.find('\n', laid) - laid - 18));
    int lw = 0, lh = 0;
    float ndcLeft = 0.f, ndcTop = 0.f;
    ASSERT_TRUE(in >> lw >> lh >> ndcLeft >> ndcTop) << Tail();
    EXPECT_EQ(lw, w);
    EXPECT_EQ(lh, h);
    const float pixelLeft = (ndcLeft + 1.f) * 0.5f * float(w);
    EXPECT_GE(pixelLeft + 0.5f, float(left + width)) << "the minimap under the window";
    const float full = 1.f - 0.5f / (float(w) / float(h)); // hud_size.minimap 0.5
    if (left + width <= int(full * 0.5f * float(w) + 0.5f * float(w))) EXPECT_NEAR(ndcLeft, full, 1e-4f) << "room enough: its size";
    else EXPECT_GT(ndcLeft, full) << "a strip: smaller";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MinimapClearProgramTest,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(1920, 1080)));
