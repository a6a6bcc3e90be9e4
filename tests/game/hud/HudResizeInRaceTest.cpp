// A game window resized during a race, from outside as a window manager does: the game
// makes its HUD anew for the new size, and the layout it then logs keeps to what
// HudPartsCheck.h asks of every layout, as at the size it started with.
#include "GameRun.h"
#include "HudPartsCheck.h"
#include "RaceHome.h"
#include "XWindowResize.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Size
{
    int w, h;
    std::string Text() const { return std::to_string(w) + " x " + std::to_string(h); }
};
// The window the game starts in, then the sizes it is given one after the other.
struct ResizeCase
{
    int players;
    std::vector<Size> sizes;
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.players << "p from " << c.sizes[0].Text(); }

std::string CaseName(const ResizeCase& c)
{
    std::string name = std::to_string(c.players) + "p";
    for (const Size& s : c.sizes) name += "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
    return name;
}

class HudResizeInRace : public ::testing::TestWithParam<ResizeCase>
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = gamerun::FreshHome("vl_hudresize_" + CaseName(GetParam()) + "_");
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home);
    }
    // The race home for the case's players and first window.
    bool Prepare()
    {
        const ResizeCase& c = GetParam();
        return hudparts::WriteRaceHome(home, c.players, c.sizes[0].w, c.sizes[0].h);
    }
    std::string Log() const { return gamerun::ReadText(home / "vellora3" / "Ogre.log"); }
    // The log's whole lines: the running game may be mid-way through writing the last one.
    std::string WholeLines() const
    {
        std::string log = Log();
        log.resize(log.rfind('\n') + 1); // none whole: empty
        return log;
    }
    // Waits while the game runs for the whole layout of every player at this window
    // size, and gives it with its window; false when the game ended or the time ran out first.
    bool WaitForLayout(const Size& s, std::future<int>& game, std::chrono::steady_clock::time_point until,
                       hudparts::Layout& layout, std::string& window)
    {
        const int players = GetParam().players;
        while (std::chrono::steady_clock::now() < until &&
               game.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        {
            const std::string log = WholeLines();
            if (log.find("Race started: Des4-Canyon") == std::string::npos) continue;
            layout = hudparts::LastLayout(log, window);
            if (hudparts::Whole(layout, players) && window == s.Text()) return true;
        }
        return false;
    }
    fs::path home;
};
} // namespace

TEST_P(HudResizeInRace, TheHudIsMadeAnewForEachWindowSize)
{
    const ResizeCase& c = GetParam();
    ASSERT_TRUE(Prepare());
    std::atomic<bool> quit{false};
    std::string out;
    // ended by `quit` once every size is seen; the frame count only bounds a run that hangs
    std::future<int> game = std::async(std::launch::async, [&]
        { return gamerun::RunProgram("vellora3", home, {"--frames=200000"}, out, {"CI=1"}, VL_BIN_DIR, 0, &quit); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(gamerun::RunBoundSeconds() - 30);
    for (size_t i = 0; i < c.sizes.size(); ++i)
    {
        const Size& s = c.sizes[i];
        std::string error;
        if (i > 0 && !xwindow::ResizeChildWindow("Vellora 3", s.w, s.h, error))
        {
            ADD_FAILURE() << error;
            break;
        }
        // the lines of one layout are written in one frame, after the rebuild's line
        hudparts::Layout layout;
        std::string window;
        if (!WaitForLayout(s, game, until, layout, window))
        {
            ADD_FAILURE() << "no HUD layout for the window " << s.Text() << "\n" << gamerun::Tail(Log());
            break;
        }
        EXPECT_EQ(window, s.Text());
        if (i > 0) EXPECT_NE(Log().find("HUD rebuilt for the window " + s.Text()), std::string::npos);
        hudparts::ExpectFits(layout, c.players, "window " + s.Text() + (i > 0 ? " after a resize" : " at start"));
    }
    quit = true;
    const int code = game.get();
    EXPECT_EQ(code, 0) << out << gamerun::Tail(Log());
}

INSTANTIATE_TEST_SUITE_P(Windows, HudResizeInRace,
                         ::testing::Values(ResizeCase{1, {{1280, 720}, {1920, 1080}}},
                                           ResizeCase{2, {{1920, 1080}, {1280, 720}}},
                                           ResizeCase{4, {{1920, 1080}, {1024, 768}}}),
                         [](const ::testing::TestParamInfo<ResizeCase>& i) { return CaseName(i.param); });
