// Exports tracks to RoR's formats through the editor program, as a track author does
// with "ror.exportOnLoad": the files of a small fixture track against their golden copies,
// and two shipped tracks checked file by file.
#include "EditorRun.h"
#include "Pictures.h"
#include "common/FloatText.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
using gamerun::ReadText;
// The one line that differs from run to run.
std::string MaskDate(const std::string& s)
{
    return std::regex_replace(s, std::regex("\nDate = [^\n]*\n"), "\nDate = (the time of the export)   .\n");
}
} // namespace

class ExportProgramTest : public EditorRunTest
{
protected:
    fs::path Mods() const { return home / "ror"; }
    fs::path Old() const { return home / "old"; }
    fs::path Out(const std::string& track) const { return Mods() / ("_" + track); }

    // RoR's mods folder with the packs that hold the exported meshes, and the older game's data.
    void MakeFolders(const std::string& track)
    {
        auto touch = [](const fs::path& p)
        {
            fs::create_directories(p.parent_path());
            std::ofstream(p) << "x";
        };
        for (const char* f : {"vl-trees-v1/trees.assetpack", "vl-trees-v1/palm11.mesh", "vl-trees-v1/bush_round.mesh",
                              "vl-trees-v1/rock_boulder.mesh", "vl-trees-v1/cactus.mesh", "vl-checkpoint-v1/c.assetpack",
                              "vl-objects-v1/objects.assetpack", "vl-objects-v1/crate.mesh", "vl-nopack/pine_tall.mesh"})
            touch(Mods() / f);
        for (const char* f : {"trees/palm.mesh", "trees/bush_round.mesh", "trees/cactus.mesh", "trees/pine_tall.mesh",
                              "rocks/rock_boulder.mesh", "objects/crate.mesh"})
            touch(Old() / f);
        touch(Old() / "tracks" / track / "preview" / "view.jpg");
    }
    // One editor run that loads the track and exports it.
    void Export(const std::string& track, bool user)
    {
        // The settings a first run makes from the defaults file, without that run.
        if (!fs::exists(User() / "editor.cfg"))
            fs::copy_file(fs::path(VL_SOURCE_DIR) / "data/config/editor-default.cfg", User() / "editor.cfg");
        SetEditorKeys({{"game.track", track}, {"game.track_user", user ? "on" : "off"}, {"ror.exportOnLoad", "on"},
                       {"ror.path_export", Mods().string()}, {"ror.path_OldVL", Old().string()}});
        ASSERT_EQ(Editor({"--frames=3"}), 0) << out << Tail();
        ASSERT_NE(log.find("RoR Export | Info  Export to RoR started.."), std::string::npos) << Tail();
        ASSERT_NE(log.find("RoR Export | Info  Time Total: "), std::string::npos) << Tail();
    }
    // Every file the descriptor names lies in the export folder.
    void ExpectNamedFilesExist(const std::string& track)
    {
        const std::string d = ReadText(Out(track) / (track + ".terrn2"));
        std::smatch m;
        for (auto it = d.cbegin(); std::regex_search(it, d.cend(), m, std::regex("\n(" + track + "[^=\n]*)=\n"));
             it = m.suffix().first)
            EXPECT_TRUE(fs::exists(Out(track) / m[1].str())) << m[1] << "\n" << d;
        for (const char* key : {"GeometryConfig = ", "CaelumConfigFile = ", "TractionMap = "})
        {
            const size_t at = d.find(key);
            ASSERT_NE(at, std::string::npos) << key << d;
            const std::string file = d.substr(at + strlen(key), d.find('\n', at) - at - strlen(key));
            EXPECT_TRUE(fs::exists(Out(track) / file)) << file;
        }
    }
};

TEST_F(ExportProgramTest, FixtureTrackGivesItsGoldenFilesOnEveryExport)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const std::string trk = "Exp1-Bridge";
    fs::create_directories(User() / "tracks");
    fs::copy(fs::path(VL_TEST_DIR) / "export/tracks" / trk, User() / "tracks" / trk, fs::copy_options::recursive);
    MakeFolders(trk);
    // An older export's descriptor is replaced, never appended to.
    fs::create_directories(Out(trk));
    std::ofstream(Out(trk) / (trk + ".terrn2")) << "old\n";

    const fs::path golden = fs::path(VL_TEST_DIR) / "export/golden" / trk;
    for (int run = 0; run < 2; ++run)
    {
        Export(trk, true);
        std::set<std::string> made;
        for (const auto& e : fs::directory_iterator(Out(trk))) made.insert(e.path().filename().string());
        EXPECT_TRUE(made.erase(trk + "-mini.jpg")) << "the preview image is copied";
        std::set<std::string> expected;
        for (const auto& e : fs::directory_iterator(golden)) expected.insert(e.path().filename().string());
        EXPECT_EQ(made, expected) << "run " << run;
        for (const std::string& f : expected)
        {
            const std::string got = ReadText(Out(trk) / f), want = ReadText(golden / f);
            EXPECT_TRUE((f == trk + ".terrn2" ? MaskDate(got) : got) == want) << f << " differs in run " << run;
        }
        ExpectNamedFilesExist(trk);
        // Not in the tracks table: the default author and id, said once as an error.
        EXPECT_NE(log.find("RoR Export | ERR   Track not in tracks.ini, no guid id or authors set."), std::string::npos);
        // The dynamic barrel is left out; both crates get their own definition.
        EXPECT_NE(log.find("RoR Export | Note  Objects: 3  odef: 2  meshes: 0"), std::string::npos) << Tail();
    }
}

TEST_F(ExportProgramTest, ShippedTracksWriteEveryFileTheDescriptorNames)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    // The terrain textures as the export page converts them, in a pack of their own.
    for (const char* f : {"t.assetpack", "grass_green_ds.png", "forest_floor_ds.png", "sand_beach_ds.png",
                          "rock_grey_ds.png", "desert_red_ds.png", "canyon_rock_ds.png", "mud_dark_ds.png"})
    {
        fs::create_directories(Mods() / "vl-terrain-v1");
        std::ofstream(Mods() / "vl-terrain-v1" / f) << "x";
    }
    for (const std::string trk : {"Isl6-Flooded", "Des4-Canyon"})
    {
        MakeFolders(trk);
        Export(trk, false);
        const fs::path o = Out(trk);
        // 512 samples a side: 513 x 513 16-bit samples.
        EXPECT_EQ(fs::file_size(o / (trk + ".raw")), 513u * 513u * 2u);
        for (const char* f : {".otc", "-page-0-0.otc", "-blendmap.png", "-surfaces.png", "-road.png", "-landuse.cfg",
                              ".os", ".as", "-obj.tobj", "-veget.tobj", "-grass0.png", "-veget0.png", "-veget1.png",
                              "-mini.jpg"})
            EXPECT_TRUE(fs::exists(o / (trk + f))) << trk << f;
        ExpectNamedFilesExist(trk);
        const std::string d = ReadText(o / (trk + ".terrn2"));
        EXPECT_NE(d.find("\nAuthors = vellora   .\n"), std::string::npos) << d;
        EXPECT_NE(d.find("\nstat1 = Scenery:  "), std::string::npos) << d;
        EXPECT_NE(d.find("\n[Scripts]\n" + trk + ".as=\n"), std::string::npos) << d;
        EXPECT_NE(d.find("\nvl-trees-v1.assetpack=\n"), std::string::npos) << d;
        EXPECT_EQ(d.find("vl-nopack"), std::string::npos) << "a folder without .assetpack is no pack";
        EXPECT_NE(d.find("\nvl-terrain-v1.assetpack=\n"), std::string::npos) << d;
        EXPECT_EQ(log.find("Terrain tex not found in packs"), std::string::npos) << Tail();
        const std::string veget = ReadText(o / (trk + "-veget.tobj"));
        EXPECT_NE(veget.find("\ngrass 300,  0.5, 0.3, 10,  "), std::string::npos) << veget;
        EXPECT_NE(veget.find("\ntrees 0, 360,  "), std::string::npos) << veget;
    }
    // The island lies in its sea: water above the lowest point; its road stays on the terrain.
    const std::string isl = ReadText(Out("Isl6-Flooded") / "Isl6-Flooded.terrn2");
    EXPECT_NE(isl.find("\nWater=1\nWaterLine="), std::string::npos) << isl;
    EXPECT_FALSE(fs::exists(Out("Isl6-Flooded") / "Isl6-Flooded-road.tobj"));
    EXPECT_EQ(isl.find("-road.tobj="), std::string::npos) << isl;
    EXPECT_NE(ReadText(Out("Isl6-Flooded") / "Isl6-Flooded-veget.tobj").find("palm11.mesh"), std::string::npos);
}

// The export page as a track author uses it: values set on its sliders and checks change
// what the export, the surfaces and the terrain textures write, and the track keeps them.
TEST_F(ExportProgramTest, PageValuesChangeWhatTheExportWrites)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const std::string trk = "Exp1-Bridge";
    const fs::path track = User() / "tracks" / trk;
    fs::create_directories(track.parent_path());
    fs::copy(fs::path(VL_TEST_DIR) / "export/tracks" / trk, track, fs::copy_options::recursive);
    MakeFolders(trk);
    fs::copy_file(fs::path(VL_SOURCE_DIR) / "data/config/editor-default.cfg", User() / "editor.cfg");
    SetEditorKeys({{"game.track", trk}, {"game.track_user", "on"}, {"ror.path_export", Mods().string()},
                   {"ror.path_OldVL", Old().string()}});
    // The window of the page's full size.
    std::ofstream(User() / "ogre_ed.cfg")
        << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
        << "Full Screen=No\nVSync=No\nVideo Mode=1280 x 720\nsRGB Gamma Conversion=No\n";
    ASSERT_EQ(Editor({"--gui-press=" VL_TEST_DIR "/recordings/export_page.press"}), 0) << out << Tail();
    EXPECT_EQ(log.find("GUI press: failed"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("GUI widget missing"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("GUI button not found"), std::string::npos) << Tail();
    ASSERT_NE(log.find("RoR Export | Info  Time Total: "), std::string::npos) << Tail();

    const fs::path o = Out(trk), golden = fs::path(VL_TEST_DIR) / "export/golden" / trk;
    // Tiling factor at its top, 10: the layer tilings 10 and 6 become 100 and 60.
    const std::string page = ReadText(o / (trk + "-page-0-0.otc"));
    EXPECT_NE(page.find("\n100 , grass_green_ds.png, grass_green_nh.png, " + trk + "-blendmap.png, R, 0.99\n"),
              std::string::npos) << page;
    EXPECT_NE(page.find("\n60 , rock_grey_ds.png, "), std::string::npos) << page;
    // Water always, 40 over the editor's zero: the RoR height counts from the lowest point.
    const std::string hm = ReadText(track / "heightmap.f32");
    std::vector<float> h(hm.size() / 4);
    std::memcpy(h.data(), hm.data(), h.size() * 4);
    const float lo = *std::min_element(h.begin(), h.end());
    const std::string d = ReadText(o / (trk + ".terrn2"));
    EXPECT_NE(d.find("\nWater=1\nWaterLine=" + vl::FloatText(40.f - lo) + "\n"), std::string::npos) << d;
    // Ambient add from 0.1 to 1: each of the sun's ambient multipliers 0.9 higher.
    auto ambient = [](const std::string& os)
    {
        std::istringstream s(os.substr(os.find("ambient_multiplier ") + 19));
        float r = 0, g = 0, b = 0;
        s >> r >> g >> b;
        return std::vector<float>{r, g, b};
    };
    const std::vector<float> was = ambient(ReadText(golden / (trk + ".os"))), now = ambient(ReadText(o / (trk + ".os")));
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(now[i], was[i] + 0.9f, 0.0015f) << i;
    // Pillars under the bridge now.
    const std::string roads = ReadText(o / (trk + "-road.tobj"));
    EXPECT_NE(roads.find(",  bridge\n"), std::string::npos) << roads;
    EXPECT_EQ(roads.find("bridge_no_pillars"), std::string::npos) << roads;
    EXPECT_NE(ReadText(golden / (trk + "-road.tobj")).find("bridge_no_pillars"), std::string::npos);

    // The friction slider at its bottom, -0.4, added to every surface.
    const std::string surf = ReadText(Mods() / "vl-checkpoint-v1" / "vl-surfaces.cfg");
    EXPECT_NE(surf.find("[vl-Default]\nadhesion velocity = 3\nstatic friction coefficient = " +
                        vl::FloatText(0.f + 1.f + -0.4f) + "\n"),
              std::string::npos) << surf;

    // Both RoR textures of every terrain preset; a preset without normal map gives only its diffuse.
    EXPECT_NE(log.find("RoR Export | Info  Count all: 8"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("RoR Export | WARN  Errors: "), std::string::npos) << Tail();
    e2e::PngReader png;
    const fs::path tex = fs::path(VL_SOURCE_DIR) / "data/textures/terrain";
    for (const char* name : {"grass_green", "sand_beach", "rock_grey", "mud_dark"})
    {
        const e2e::Picture src = png.Load(tex / (std::string(name) + ".jpg")),
                           norm = png.Load(tex / (std::string(name) + "_n.jpg")),
                           ds = png.Load(Mods() / "terrain" / (std::string(name) + "_ds.png")),
                           nh = png.Load(Mods() / "terrain" / (std::string(name) + "_nh.png"));
        ASSERT_EQ(ds.img.getWidth(), src.img.getWidth()) << name;
        ASSERT_EQ(nh.img.getHeight(), norm.img.getHeight()) << name;
        // The editor and the test may decode the JPEGs apart by a level or two.
        for (uint32_t y = 0; y < ds.img.getHeight(); y += 37)
            for (uint32_t x = 0; x < ds.img.getWidth(); x += 29)
            {
                const Ogre::ColourValue a = src.img.getColourAt(x, y, 0), b = ds.img.getColourAt(x, y, 0);
                EXPECT_NEAR(b.r, a.r, 0.02f) << name;
                EXPECT_NEAR(b.b, a.b, 0.02f) << name;
                EXPECT_EQ(b.a, 0.f) << name;
                const Ogre::ColourValue n = norm.img.getColourAt(x, y, 0), m = nh.img.getColourAt(x, y, 0);
                EXPECT_NEAR(m.g, n.g, 0.02f) << name;
                EXPECT_NEAR(m.a, std::max(0.f, 1.f - 0.2f * (n.r + n.g)), 0.02f) << name;
            }
    }
    EXPECT_TRUE(fs::exists(Mods() / "terrain" / "flat_grid_ds.png"));

    // The track keeps the page's values; the settings keep theirs.
    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((track / "scene.xml").string()));
    EXPECT_FLOAT_EQ(scene.rorExport.sc, 10.f);
    EXPECT_EQ(scene.rorExport.wtr, 1);
    EXPECT_TRUE(scene.rorExport.col);
    CfgFile cfg;
    ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
    bool onLoad = false;
    EXPECT_TRUE(cfg.Get("ror.exportOnLoad", onLoad));
    EXPECT_TRUE(onLoad);
}

// The vegetation images keep trees off the road out to the image's edges, the band the
// road's widening does not reach included; a road image that is not square is refused
// with a warning and no vegetation, and the export goes on.
TEST_F(ExportProgramTest, RoadImageKeepsTreesOffItsBorderBandAndMustBeSquare)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    struct Case
    {
        const char* track;
        uint32_t w, h;
        uint8_t grey; // 0: road everywhere, 255: none
        bool veget;
    };
    const Case cases[] = {{"ExpRoadAll", 64, 64, 0, true}, {"ExpRoadNone", 64, 64, 255, true},
                          {"ExpRoadWide", 64, 32, 0, false}};
    const int band = 2; // the fixture's ror2 v: the widening's reach
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.track);
        const fs::path trk = User() / "tracks" / c.track;
        fs::create_directories(trk.parent_path());
        fs::copy(fs::path(VL_TEST_DIR) / "export/tracks/Exp1-Bridge", trk, fs::copy_options::recursive);
        {
            e2e::PngReader codecs; // the PNG codec for the save
            std::vector<uint8_t> px(size_t(c.w) * c.h * 4, c.grey);
            for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
            Ogre::Image img;
            img.loadDynamicImage(px.data(), c.w, c.h, 1, Ogre::PF_BYTE_RGBA);
            img.save((trk / "objects" / "roadDensity.png").string());
        }
        MakeFolders(c.track);
        Export(c.track, true);
        const fs::path veget = Out(c.track) / (std::string(c.track) + "-veget0.png");
        const std::string refused = "RoR Export | WARN  Road density image is not square: " + std::to_string(c.w) +
                                    " x " + std::to_string(c.h) + ", no vegetation exported";
        if (!c.veget)
        {
            EXPECT_NE(log.find(refused), std::string::npos) << Tail();
            EXPECT_FALSE(fs::exists(veget));
            EXPECT_TRUE(fs::exists(Out(c.track) / (std::string(c.track) + ".terrn2"))) << "the export goes on";
            continue;
        }
        EXPECT_EQ(log.find("Road density image is not square"), std::string::npos) << Tail();
        ASSERT_TRUE(fs::exists(veget)) << Tail();
        e2e::PngReader png;
        const e2e::Picture p = png.Load(veget);
        ASSERT_EQ(p.img.getWidth(), c.w);
        int bandTrees = 0, trees = 0;
        for (uint32_t y = 0; y < c.h; ++y)
            for (uint32_t x = 0; x < c.w; ++x)
            {
                const bool inBand = int(x) < band || int(y) < band || int(x) >= int(c.w) - band || int(y) >= int(c.h) - band;
                const bool tree = p.img.getColourAt(x, y, 0).r > 0.f;
                trees += tree, bandTrees += tree && inBand;
            }
        if (c.grey == 0)
            EXPECT_EQ(trees, 0) << "trees on the road, " << bandTrees << " of them in the border band";
        else
            EXPECT_GT(bandTrees, 0) << "without road the border band has trees";
    }
}
