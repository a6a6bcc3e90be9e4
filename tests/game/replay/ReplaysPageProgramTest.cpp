// The replays page in the game program, played from a recording of keys, typing and
// clicks: a short race saved from the menu (a name with folders refused), listed,
// renamed (a bad name refused), loaded and played, paused, sent to its start and
// scrubbed; another saved one deleted.
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include "common/replay/Replay2.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
using e2e::ShotsInOrder;
using gamerun::Tail;

// The six numbers after `marker` in the log line found at `from`: a camera's place and
// its look; empty when there is no such line.
std::vector<float> CameraAfter(const std::string& log, const std::string& marker, size_t from = 0)
{
    const size_t at = log.find(marker, from);
    if (at == std::string::npos) return {};
    std::vector<float> v;
    const char* c = log.c_str() + at + marker.size();
    for (int i = 0; i < 6 && *c && *c != '\n'; ++i)
    {
        while (*c == ' ' || (*c >= 'a' && *c <= 'z')) ++c; // the words between the numbers
        char* end = nullptr;
        v.push_back(std::strtof(c, &end));
        if (end == c) return {};
        c = end;
    }
    return v;
}
} // namespace

TEST(ReplaysPageProgram, SaveListRenameLoadPlayAndDeleteFromTheMenu)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_rplpage_run_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "replays_page.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the menus are made for a desktop window
    std::string out;
    const fs::path shots = home / "shots";
    const int code = gamerun::Run(home,
                                  {"--ut_playback=" + (e2e::RecordingsDir() / "replays_page.json").string(),
                                   "--ut_output=" + shots.string()},
                                  out);
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    ASSERT_EQ(code, 0) << Tail(out) << Tail(log);
    EXPECT_EQ(log.find("UnitTest: the program quit at frame"), std::string::npos) << "the whole recording played";

    // In the order they were made: the refused save, the refused rename, the load.
    const std::string lines[] = {"#{Replay} - #{RplSave}: #{Error}.", "#{Replay} - #{Rename}: #{Error}.",
                                 "RPL btn Load  players: 1"};
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "no \"" << line << "\" after the lines before it\n" << Tail(log);
        at = found;
    }
    EXPECT_EQ(log.find("#{AlreadyExists}"), std::string::npos) << Tail(log);
    // the good names save: the one refusal is the name with folders
    const std::string refused = "#{Replay} - #{RplSave}: #{Error}.";
    const size_t refusedAt = log.find(refused);
    EXPECT_EQ(log.find(refused, refusedAt + 1), std::string::npos) << Tail(log);
    EXPECT_EQ(log.find("Replay not saved,"), std::string::npos) << Tail(log);

    // Kept: the renamed one, with the race in it; the other deleted, nothing outside the folder.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(home / "vellora3" / "replays")) files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"Test1-Flat_best.rpl"});
    EXPECT_FALSE(fs::exists(home / "vellora3" / "evil.rpl"));
    EXPECT_FALSE(fs::exists(home / "vellora3" / "replays" / "sub"));
    vl::Replay2 rpl;
    ASSERT_TRUE(rpl.LoadFile((home / "vellora3" / "replays" / "Test1-Flat_best.rpl").string()));
    EXPECT_EQ(rpl.track, "Test1-Flat");
    EXPECT_GT(rpl.GetTimeLength(), 2.f);
    vl::ReplayFrame first, last;
    ASSERT_TRUE(rpl.GetFrame(0.1f, first, 0));
    ASSERT_TRUE(rpl.GetFrame(rpl.GetTimeLength(), last, 0));
    EXPECT_GT(std::hypot(last.pos[0] - first.pos[0], last.pos[1] - first.pos[1]), 3.f) << "the car drove";

    // race start, bad name box, list, renamed, played, paused twice, at the start, scrubbed, after the delete
    const std::vector<fs::path> s = ShotsInOrder(shots);
    ASSERT_EQ(s.size(), 10u) << Tail(out);
    e2e::PngReader png;
    std::vector<e2e::Picture> p;
    for (const fs::path& f : s) p.push_back(png.Load(f));
    const e2e::Picture &start = p[0], &played = p[4], &paused = p[5], &stillPaused = p[6], &rewound = p[7],
                       &scrubbed = p[8];
    EXPECT_GT(played.CarPixels(), 300) << "the played car in view: " << s[4];
    EXPECT_LT(stillPaused.Differs(paused), 0.01f) << "paused, it stands: " << s[6];
    EXPECT_GT(rewound.Differs(paused), 0.05f) << "back at the start: " << s[7];
    // Sent to its start, the drawn camera stands and looks where the race's camera first
    // stood; the race's first shot is taken there too, before the chase camera moves on.
    const std::vector<float> raceStart = CameraAfter(log, "Camera placed afresh at ");
    ASSERT_EQ(raceStart.size(), 6u) << Tail(log);
    EXPECT_GT(raceStart[1], 1.f) << "above the ground";
    for (const size_t shot : {size_t(0), size_t(7)})
    {
        const std::string name = s[shot].filename().string();
        const std::vector<float> cam = CameraAfter(log, "UnitTest: frame " + name.substr(0, name.find('_')) + " camera ");
        ASSERT_EQ(cam.size(), 6u) << Tail(log);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(cam[size_t(i)], raceStart[size_t(i)], 0.01f) << name << " place, axis " << i;
            EXPECT_NEAR(cam[size_t(i) + 3], raceStart[size_t(i) + 3], 0.001f) << name << " look, axis " << i;
        }
    }
    // The same view, so the same picture: the scene, not the replay controls' window along
    // the bottom. The car a few metres on already differs by more than this.
    EXPECT_LT(rewound.DiffersOutside(start, 0.18f, 0.82f, 0.82f, 1.f), 0.1f)
        << "where the race started: " << s[7] << " " << s[0];
    EXPECT_GT(scrubbed.DiffersOutside(start, 0.18f, 0.82f, 0.82f, 1.f), 0.1f)
        << "scrubbed on, elsewhere: " << s[8] << " " << s[0];
    EXPECT_GT(scrubbed.Differs(rewound), 0.05f) << "scrubbed on: " << s[8];
    EXPECT_GT(scrubbed.CarPixels(), 300) << s[8];
    if (!HasFailure()) fs::remove_all(home);
}
