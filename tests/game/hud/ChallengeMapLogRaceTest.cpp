// A challenge that forbids the track map: its race hides the map, and the HUD's
// layout lines in the log say so, at the start and after the HUD is made anew.
#include "GameRun.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/hud/Hud.h"
#include <OgreMovableObject.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
// The shipped data with the first challenge's map rule off; returns the data folder.
fs::path DataWithoutChallengeMap(const fs::path& home)
{
    const fs::path shipped = fs::path(VL_SOURCE_DIR) / "data", data = home / "data";
    fs::create_directories(data / "config");
    for (const auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "config") fs::create_directory_symlink(e.path(), data / e.path().filename());
    for (const auto& e : fs::directory_iterator(shipped / "config"))
        if (e.path().filename() != "challenges.xml") fs::create_symlink(e.path(), data / "config" / e.path().filename());
    std::string xml = gamerun::ReadText(shipped / "config" / "challenges.xml");
    const size_t first = xml.find("<challenge "), on = xml.find(" minimap=\"1\"", first);
    if (first == std::string::npos || on == std::string::npos || on > xml.find("</challenge>", first)) return {};
    xml.replace(on, 12, " minimap=\"0\"");
    std::ofstream(data / "config" / "challenges.xml") << xml;
    return data;
}

// The "map" layout lines of player 0 logged after `from`, as "shown" / "hidden" words.
std::vector<std::string> MapLines(const std::string& log, size_t from)
{
    std::vector<std::string> words;
    const std::regex line("HUD part 0 map map -?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+ (shown|hidden)");
    for (std::sregex_iterator it(log.begin() + long(from), log.end(), line), end; it != end; ++it)
        words.push_back((*it)[1]);
    return words;
}

bool MapNodeShown(const App& app)
{
    Ogre::SceneNode* n = app.hud ? app.hud->huds[0].miniNode : nullptr;
    return n && n->numAttachedObjects() > 0 && n->getAttachedObject(0)->getVisible();
}
} // namespace

TEST(ChallengeMapLogRace, AChallengeWithoutTheMapNeverLogsItShown)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_challmap_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "challenge_aids.cfg")); // the player's map setting on
    const fs::path data = DataWithoutChallengeMap(home);
    ASSERT_FALSE(data.empty()) << "the first shipped challenge allows no map";
    ::setenv("VELLORA3_DATA_ROOT", data.c_str(), 1);
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    const fs::path logFile = home / "vellora3" / "Ogre.log";
    const auto tail = [&] { return gamerun::Tail(gamerun::ReadText(logFile), 3000); };
    const auto frames = [&](int n) { for (int i = 0; i < n; ++i) game.Frame(1.0 / 30.0); };
    frames(10);
    ASSERT_TRUE(app.pSet->trackmap);

    app.gui->ClearCareerEvent();
    app.pSet->gui.champ_num = app.pSet->gui.collect_num = -1;
    app.pSet->gui.chall_num = 0;
    const size_t before = gamerun::ReadText(logFile).size();
    ASSERT_TRUE(app.NewGame(false, false)) << tail();
    bool loaded = false;
    for (int i = 0; i < 900 && !loaded; ++i) game.Frame(1.0 / 30.0), loaded = !app.loading && app.RaceStarted();
    ASSERT_TRUE(loaded) << tail();
    frames(5);
    EXPECT_FALSE(MapNodeShown(app));
    std::vector<std::string> lines = MapLines(gamerun::ReadText(logFile), before);
    ASSERT_FALSE(lines.empty()) << "no layout of the challenge's race" << tail();
    for (const std::string& w : lines) EXPECT_EQ(w, "hidden");

    // An option change makes the HUD anew in the race: still no map.
    const size_t rebuilt = gamerun::ReadText(logFile).size();
    app.hudRebuild = true;
    frames(5);
    EXPECT_FALSE(MapNodeShown(app));
    lines = MapLines(gamerun::ReadText(logFile), rebuilt);
    ASSERT_FALSE(lines.empty()) << "no layout after the rebuild" << tail();
    for (const std::string& w : lines) EXPECT_EQ(w, "hidden");
    ::unsetenv("VELLORA3_DATA_ROOT");
    if (!::testing::Test::HasFailure()) fs::remove_all(home);
}
