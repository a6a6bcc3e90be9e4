// The tools page's copy tools in the running editor, given a source track whose scene
// was cut short by a save that did not finish.
#include "EditorPress.h"
#include "GameRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
using CopyToolsProgramTest = EditorPressTest;

size_t Count(const std::string& log, const std::string& what)
{
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

// A saved scene without its editing time, which grows with every run.
std::string SceneOf(const fs::path& file)
{
    std::string text = gamerun::ReadText(file);
    const size_t at = text.find(" secEd=\"");
    if (at != std::string::npos) text.erase(at, text.find('"', at + 8) + 1 - at);
    return text;
}
} // namespace

// Sun, layers, vegetation and road each refuse the source with a message; the track
// saved after them is the track saved before them.
TEST_F(CopyToolsProgramTest, ACutShortSourceIsRefusedByEveryCopyTool)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("Mine", SmallWindow);
    LookAtTheSky();
    const fs::path cut = User() / "tracks" / "Cut";
    fs::copy(ShippedTrack("Des4-Canyon"), cut, fs::copy_options::recursive);
    const std::string scene = gamerun::ReadText(cut / "scene.xml");
    ASSERT_GT(scene.size(), 400u);
    std::ofstream(cut / "scene.xml", std::ios::trunc) << scene.substr(0, scene.size() / 2);

    Press("save_maps.press"); // the track as this editor saves it, before the copies
    const std::string sceneWas = SceneOf(trk / "scene.xml"), roadWas = gamerun::ReadText(trk / "road.xml");
    ASSERT_NE(sceneWas.find("<sky "), std::string::npos);
    ASSERT_FALSE(roadWas.empty());

    Press("copy_cut_short.press");
    const std::string refused =
        "Message: Track - Copy: The scene of the track to copy from was cut short (a save that did not "
        "finish), nothing was copied: Cut";
    EXPECT_EQ(Count(log, refused), 4u) << "one for each tool\n" << Tail();
    EXPECT_EQ(Count(log, "GUI press: answer Ok to Track - Copy"), 4u) << Tail();
    EXPECT_EQ(log.find("Road copied from"), std::string::npos) << Tail();
    EXPECT_EQ(SceneOf(trk / "scene.xml"), sceneWas) << "sun, layers and vegetation stay";
    EXPECT_EQ(gamerun::ReadText(trk / "road.xml"), roadWas) << "the road stays";
    EXPECT_EQ(gamerun::ReadText(cut / "scene.xml"), scene.substr(0, scene.size() / 2)) << "the source is untouched";
}
