// The input bindings page in the game program, played from a recording: a click on
// the throttle's button and the key Q bind it by detection; the player's input file
// keeps it, and in the next start's race Q drives the car while the old key does not.
// The same for steering and an axis of a joystick plugged in on the page.
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include "common/replay/Replay2.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
using e2e::ShotsInOrder;
using gamerun::Tail;

// The key bindings of one control of a controller file.
std::string ControlText(const std::string& file, const std::string& control)
{
    const std::regex re("<Control name=\"" + control + "\"[^>]*>([\\s\\S]*?)</Control>");
    std::smatch m;
    return std::regex_search(file, m, re) ? m[1].str() : "";
}

// Plays a recording in the game program at `home`, its frames saved to `shots`; the
// exit code, the program's output in `out`.
int Play(const fs::path& home, const char* recording, const fs::path& shots, std::string& out)
{
    out.clear();
    // without a window manager the window may never get the focus: joystick events come anyway
    return gamerun::Run(home,
                        {"--ut_playback=" + (e2e::RecordingsDir() / recording).string(), "--ut_output=" + shots.string()},
                        out, {"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1"});
}

// The heading of travel, in radians, between two frames of a replay's car.
float Heading(const vl::ReplayFrame& from, const vl::ReplayFrame& to)
{
    return std::atan2(to.pos[1] - from.pos[1], to.pos[0] - from.pos[0]);
}
} // namespace

TEST(InputBindingsProgram, AKeyBoundOnThePageIsKeptAndDrivesTheNextRace)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_bindings_run_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "input_bindings.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the menus are made for a desktop window
    std::string out;
    ASSERT_EQ(Play(home, "input_bindings.json", home / "page", out), 0) << Tail(out);

    // The throttle has Q now, and only Q.
    const std::string file = gamerun::ReadText(home / "vellora3" / "input_p0.xml");
    const std::string throttle = ControlText(file, "0");
    EXPECT_NE(throttle.find("<KeyBinder key=\"Q\" direction=\"INCREASE\"/>"), std::string::npos) << file;
    EXPECT_EQ(throttle.find("key=\"Up\""), std::string::npos) << file;
    // the page showed the wait, then the key
    const std::vector<fs::path> page = ShotsInOrder(home / "page");
    ASSERT_EQ(page.size(), 3u);
    e2e::PngReader png;
    const e2e::Picture before = png.Load(page[0]), waiting = png.Load(page[1]), bound = png.Load(page[2]);
    EXPECT_GT(waiting.Differs(before), 0.0005f) << page[1];
    EXPECT_GT(bound.Differs(waiting), 0.0005f) << page[2];

    // The next start races with it: Up moves nothing, Q drives the car away.
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "input_drive.cfg"));
    ASSERT_EQ(Play(home, "input_drive.json", home / "race", out), 0) << Tail(out);
    EXPECT_EQ(gamerun::ReadText(home / "vellora3" / "input_p0.xml"), file) << "kept over the restart";
    const std::vector<fs::path> race = ShotsInOrder(home / "race");
    ASSERT_EQ(race.size(), 3u);
    const e2e::Picture atStart = png.Load(race[0]), oldKey = png.Load(race[1]), newKey = png.Load(race[2]);
    EXPECT_LT(oldKey.Differs(atStart), 0.05f) << "the old key drives no more: " << race[1];
    EXPECT_GT(newKey.Differs(oldKey), 0.08f) << "Q drives: " << race[2];
    if (!HasFailure()) fs::remove_all(home);
}

TEST(InputBindingsProgram, AJoystickAxisBoundOnThePageSteersTheNextRace)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_axis_run_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "input_bindings.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720));
    std::string out;
    ASSERT_EQ(Play(home, "input_axis.json", home / "page", out), 0) << Tail(out);

    // Steering has the joystick's first axis, read the right way round.
    const std::string file = gamerun::ReadText(home / "vellora3" / "input_p0.xml");
    const std::regex steering("<Control name=\"2\"[^>]*>([\\s\\S]*?)</Control>");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(file, m, steering)) << file;
    const std::string control = m[0].str(), binders = m[1].str();
    EXPECT_NE(binders.find("<JoystickAxisBinder axis=\"0\" direction=\"INCREASE\" deviceId=\"0\"/>"),
              std::string::npos)
        << file;
    EXPECT_EQ(control.find("inverted=\"true\""), std::string::npos) << control;
    const std::vector<fs::path> page = ShotsInOrder(home / "page");
    ASSERT_EQ(page.size(), 3u);
    e2e::PngReader png;
    EXPECT_GT(png.Load(page[2]).Differs(png.Load(page[1])), 0.0005f) << "the axis is shown: " << page[2];

    // The next start races with it: straight while the axis is in its middle, turned
    // once it is pushed; the replay saved from the menu keeps the car's path.
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "input_axis_drive.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the replays page is clicked where it was recorded
    ASSERT_EQ(Play(home, "input_axis_drive.json", home / "race", out), 0) << Tail(out);
    EXPECT_EQ(gamerun::ReadText(home / "vellora3" / "input_p0.xml"), file) << "kept over the restart";
    vl::Replay2 rpl;
    ASSERT_TRUE(rpl.LoadFile((home / "vellora3" / "replays" / "Test1-Flat_axis.rpl").string())) << Tail(out);
    ASSERT_EQ(rpl.numPlayers, 1);
    const std::vector<vl::ReplayFrame>& f = rpl.frames[0];
    ASSERT_GT(f.size(), 20u);
    // the recording pushes the axis 28 frames (of 15 a second) after the throttle
    auto at = [&](float t)
    {
        size_t i = 0;
        while (i + 1 < f.size() && f[i].time < t) ++i;
        return i;
    };
    const float start = f.front().time, pushed = start + 28.f / 15.f;
    const size_t straightFrom = at(start + 0.8f), straightTo = at(pushed), turnedTo = f.size() - 1;
    int steered = 0, centred = 0;
    for (size_t i = 0; i < f.size(); ++i) (i < straightTo ? centred : steered) += std::abs(int(f[i].steer)) > 60;
    EXPECT_EQ(centred, 0) << "no steering before the axis moved";
    EXPECT_GT(steered, 10) << "the axis steers";
    const float before = Heading(f[straightFrom], f[straightTo]), after = Heading(f[straightTo], f[turnedTo]);
    float turned = std::fabs(after - before);
    turned = std::min(turned, 6.2831853f - turned);
    EXPECT_GT(turned, 0.2f) << "the car turned: " << before << " then " << after;
    if (!HasFailure()) fs::remove_all(home);
}
