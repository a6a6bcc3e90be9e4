// The game and the editor on a copy of the data folder whose shader files have errors,
// as an edit in progress leaves them (the HUD's, the lit materials', the terrain's and
// the blur of the soft shadows), and whose editor material script names a program that
// is not there. The programs run from a folder beside the copy (their resource list
// names the data two folders up), so they read its materials as their own. Each
// material of a broken program is logged by name and drawn plain, or its pass left
// out; the game shows its menu and starts a race, the editor loads its track. The race
// still looks like one: the car in its red paint, the ground in its grass's colour.
#include "GameRun.h"
#include "LowGraphics.h"
#include "Pictures.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace brokenshader
{
const fs::path kData = fs::path(VL_SOURCE_DIR) / "data";

// `to` holds links to what `from` holds, but for the folders on the way to `file`
// (made of links in turn) and `file` itself, a copy to change.
void LinkWithCopy(const fs::path& from, const fs::path& to, const fs::path& file)
{
    fs::create_directories(to);
    const fs::path first = *file.begin();
    for (const fs::directory_entry& e : fs::directory_iterator(from))
    {
        const fs::path target = to / e.path().filename();
        if (e.path().filename() == first)
        {
            if (fs::is_symlink(target)) fs::remove(target); // linked for another copied file
            const fs::path rest = file.lexically_relative(first);
            if (rest != ".") LinkWithCopy(e.path(), target, rest);
            else fs::copy_file(e.path(), target);
            continue;
        }
        if (fs::exists(fs::symlink_status(target))) continue;
        if (e.is_directory()) fs::create_directory_symlink(e.path(), target);
        else fs::create_symlink(e.path(), target);
    }
}

// The programs and their lists in <home>/x/bin, whose ../../data is <home>/data.
bool ProgramsBesideData(const fs::path& home)
{
    const fs::path bin = home / "x" / "bin";
    fs::create_directories(bin);
    for (const char* f : {"vellora3", "VL-Vazero3", "plugins.cfg", "resources2.cfg", "ogre-default.cfg"})
    {
        std::error_code ec;
        fs::create_hard_link(fs::path(VL_BIN_DIR) / f, bin / f, ec);
        if (ec) fs::copy_file(fs::path(VL_BIN_DIR) / f, bin / f, ec);
        if (ec) return false;
    }
    return true;
}

int RunBeside(const fs::path& home, const std::string& program, const gamerun::Words& args, std::string& out)
{
    const fs::path bin = home / "x" / "bin";
    return gamerun::RunCommand((bin / program).string(), args, out,
                               {"CI=1", "XDG_CONFIG_HOME=" + home.string(),
                                "MESA_SHADER_CACHE_DIR=" + gamerun::ShaderCacheDir(home)},
                               bin.string());
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Share of the ground right of the road, below the horizon and above the HUD's gauges,
// that is the grass's green: a ground left blank shows the sky there.
float GrassShare(const e2e::Picture& p)
{
    const uint32_t w = p.img.getWidth(), h = p.img.getHeight();
    int n = 0, green = 0;
    for (uint32_t y = h * 32 / 100; y < h * 52 / 100; y += 3)
        for (uint32_t x = w * 8 / 10; x < w; x += 3)
        {
            const Ogre::ColourValue c = p.img.getColourAt(x, y, 0);
            ++n;
            green += c.g > 0.08f && c.g > 1.15f * c.r && c.g > 1.15f * c.b;
        }
    return n ? float(green) / float(n) : 0.f;
}
} // namespace brokenshader

TEST(BrokenShaderRace, GameAndEditorLogTheBrokenProgramsAndGoOnWithPlainMaterials)
{
    using namespace brokenshader;
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_broken_shader_");
    const fs::path data = home / "data";
    for (const char* file : {"materials/Hud/GLSL/vl_hud.frag", "materials/Pbs/GLSL/vl_pbs.frag",
                             "materials/Esm/vl_esm_log_blur.frag", "materials/Terra/GLSL/vl_terra.frag"})
    {
        LinkWithCopy(kData, data, file);
        std::ofstream(data / file, std::ios::app) << "\nvoid broken( {\n"; // no GLSL compiler takes it
    }
    // The editor's road preview names a program that is not there.
    const fs::path views = "materials/editor_views.material";
    LinkWithCopy(kData, data, views);
    std::string script = gamerun::ReadText(data / views);
    const std::string ref = "fragment_program_ref ed/RoadPreviewFS";
    ASSERT_NE(script.find(ref), std::string::npos);
    script.replace(script.find(ref), ref.size(), "fragment_program_ref ed/NoSuchFS");
    std::ofstream(data / views, std::ios::trunc) << script;
    ASSERT_TRUE(ProgramsBesideData(home));

    // The menu, which writes the settings; then a race with soft shadows, drawn cheaply.
    std::string out;
    ASSERT_EQ(RunBeside(home, "vellora3", {"--frames=1"}, out), 0) << gamerun::Tail(out);
    const fs::path cfgPath = home / "vellora3" / "game.cfg";
    std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find("Init VL done"), std::string::npos) << gamerun::Tail(log);
    CfgFile cfg;
    ASSERT_TRUE(cfg.Load(cfgPath.string()));
    ASSERT_TRUE(lowgfx::Apply(cfg));
    cfg.Set("misc.autostart", true), cfg.Set("graph_shadow.type", 2), cfg.Set("graph_shadow.size", 0);
    ASSERT_TRUE(cfg.Write(cfgPath.string()));
    out.clear();
    const fs::path shot = home / "race.png";
    ASSERT_EQ(RunBeside(home, "vellora3", {"--frames=30", "--screenshot=" + shot.string()}, out), 0)
        << gamerun::Tail(out);
    log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << gamerun::Tail(log);
    EXPECT_EQ(log.find("Named constants have not been initialised"), std::string::npos) << gamerun::Tail(log);
    for (const char* line :
         {"!Material hud/line: program vl/HudFS2 (vl_hud.frag) did not compile, drawn plain without it",
          "!Material road_asphalt: program vl/PbsFS/no_shadow_maps=1 (vl_pbs.frag) did not compile",
          "!Material ESM/GaussianLogFilterH: program vl/EsmLogBlurHFS (vl_esm_log_blur.frag) did not compile, "
          "drawn without it",
          "!Material ZA3_TerraMtr0: program vl/TerraFS (vl_terra.frag) did not compile, the ground drawn plain in "
          "its layers' mean colours",
          "Shadows: ShadowMapFromCodeEsmShadowNode"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << gamerun::Tail(log);
    // Working programs are left as they are.
    EXPECT_EQ(Count(log, "vl_unlit.frag) did not compile"), 0u);
    EXPECT_EQ(Count(log, "vl_terra.vert) did not compile"), 0u);
    // The plain car wears its paint, set after its material was made, not the grey the
    // fixed lighting gives a material left at its defaults; the plain ground has its shape.
    {
        e2e::PngReader png;
        const e2e::Picture pic = png.Load(shot);
        ASSERT_GT(pic.img.getWidth(), 0u) << shot;
        EXPECT_GT(pic.RedPixels(), 2000);
        EXPECT_GT(GrassShare(pic), 0.6f);
    }

    out.clear();
    ASSERT_EQ(RunBeside(home, "VL-Vazero3", {"--frames=12"}, out), 0) << gamerun::Tail(out);
    const std::string edLog = gamerun::ReadText(home / "vellora3" / "Ogre_ed.log");
    EXPECT_NE(edLog.find("Status: Loaded"), std::string::npos) << gamerun::Tail(edLog);
    for (const char* line : {"(vl_pbs.frag) did not compile, drawn plain without it",
                             "program vl/TerraFS (vl_terra.frag) did not compile, the ground drawn plain",
                             "!Material ed_RoadPreview: the vertex program ed/RoadPreviewVS has no partner, drawn "
                             "plain without it"})
        EXPECT_NE(edLog.find(line), std::string::npos) << line << "\n" << gamerun::Tail(edLog);
    if (!::testing::Test::HasFailure()) fs::remove_all(home);
}
