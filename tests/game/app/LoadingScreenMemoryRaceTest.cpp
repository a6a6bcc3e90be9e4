// The loading screen's memory in a race of the shipped test track, the game running in
// this process: the screen-sized picture behind the loading box is held only while a
// load shows it, comes back for the next load, and the heap's free pages go back to
// the system when the race shows. The load's memory comes in huge pages where the
// system offers them: the main thread's page faults stay few.
#include "GameRun.h"
#include "e2e/InProcessRace.h"
#include <MyGUI_ImageBox.h>
#include <MyGUI_RenderManager.h>
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <regex>

namespace
{
const char* const LoadingPicture = "background2.jpg";

bool LoadingPictureHeld() { return MyGUI::RenderManager::getInstance().getTexture(LoadingPicture) != nullptr; }

struct HeapTrimFigures
{
    long before = -1, after = -1;
};

// The figures of the last heap trim line in `log`.
HeapTrimFigures LastHeapTrim(const std::string& log)
{
    HeapTrimFigures t;
    static const std::regex form(R"(Heap trimmed: resident memory (\d+) -> (\d+) kB)");
    for (std::sregex_iterator it(log.begin(), log.end(), form), end; it != end; ++it)
        t.before = std::stol((*it)[1]), t.after = std::stol((*it)[2]);
    return t;
}
// The main thread's page faults over the load stages' lines of `log`, and how many lines.
std::pair<long, int> StageFaults(const std::string& log)
{
    static const std::regex form(R"(Time load stage \d+: .*, faults (\d+) / \d+)");
    std::pair<long, int> sum{0, 0};
    for (std::sregex_iterator it(log.begin(), log.end(), form), end; it != end; ++it)
        sum.first += std::stol((*it)[1]), ++sum.second;
    return sum;
}

bool SystemOffersHugePages()
{
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return !s.empty() && s.find("[never]") == std::string::npos;
}
} // namespace

TEST_F(InProcessRace, LoadingPictureIsHeldOnlyWhileALoadShowsIt)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_test1.cfg"));
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    App& a = app();
    ASSERT_TRUE(a.imgBack);
    EXPECT_FALSE(a.imgBack->getVisible());
    EXPECT_FALSE(LoadingPictureHeld()) << "the race shows no loading picture";

    const std::filesystem::path logFile = home.folder / "vellora3" / "Ogre.log";
    const std::string log = gamerun::ReadText(logFile);
    const size_t load = log.find(">>>>----  Loading track: ");
    ASSERT_NE(load, std::string::npos);
    const size_t started = log.find("Race started: ", load);
    ASSERT_NE(started, std::string::npos);
    EXPECT_NE(log.substr(load, started - load).find("Texture '" + std::string(LoadingPicture) + "'"), std::string::npos)
        << "the first load showed no picture";
    const std::string loadLog = log.substr(load, started - load);
    if (SystemOffersHugePages())
    {
        EXPECT_NE(loadLog.find(", in huge pages"), std::string::npos) << "the load's heap has no huge pages";
        // on small pages this load's stages take about 3700 faults, on huge ones about 50
        const auto [faults, stages] = StageFaults(loadLog);
        EXPECT_EQ(stages, 19);
        EXPECT_LT(faults, 1000) << "the load's memory came in small pages";
    }
    const HeapTrimFigures t = LastHeapTrim(log.substr(load));
    ASSERT_GE(t.after, 0) << "no heap trim when the loading screen went";
    EXPECT_GT(t.after, 0);
    EXPECT_LE(t.after, t.before);

    // The next load shows the picture again, and lets it go once its race shows.
    ASSERT_TRUE(a.NewGame(true, false));
    bool shown = false;
    for (int f = 0; f < 900 && a.loading; ++f)
    {
        game.Frame(dt);
        shown = shown || (a.imgBack->getVisible() && LoadingPictureHeld() && a.imgBack->_getTextureName() == LoadingPicture);
    }
    EXPECT_TRUE(shown) << "the load showed no picture";
    ASSERT_TRUE(PlayUntilRaceRuns());
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    EXPECT_FALSE(a.imgBack->getVisible());
    EXPECT_FALSE(LoadingPictureHeld());
}
