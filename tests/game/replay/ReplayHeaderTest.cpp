// What a replay's header may ask of this installation before it plays: its track,
// cars and simulation mode installed under plain names, and 1 to 6 players.
#include "game/replay/ReplayLoad.h"
#include "common/settings/GameSetup.h"
#include "common/replay/Replay2.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

// Fills replay headers in memory and compares the kinds of problem FindReplayMissing reports with
// a table, then checks the setup ReplaySetup makes from a header. The source tree's data folder
// stands for the installation and a temporary folder for the user's own, so the results depend on
// which tracks, cars and modes those two hold.
TEST(ReplayHeader, RefusesWhatIsMissingOrOutOfRange)
{
    const std::string data = VL_SOURCE_DIR "/data";
    const fs::path user = fs::temp_directory_path() / ("vl_rpl_header_" + std::to_string(getpid()));
    // An empty folder is enough for MyTrack to count as an installed user track.
    fs::create_directories(user / "tracks" / "MyTrack");
    struct Case
    {
        const char* what;
        std::string track;
        int8_t user, players;
        std::vector<std::string> cars;
        std::string mode;
        // Compared in order and with repeats: NoTrack with U6 and U7 gives Track, Car, Car, one
        // entry for each missing car.
        std::vector<ReplayMissing::Kind> want;
    } cases[] = {
        {"all there", "Test1-Flat", 0, 2, {"HI", "ES"}, "normal", {}},
        {"a car missing", "Test1-Flat", 0, 2, {"HI", "U6"}, "easy", {ReplayMissing::Car}},
        {"every missing item", "NoTrack", 0, 2, {"U6", "U7"}, "normal",
         {ReplayMissing::Track, ReplayMissing::Car, ReplayMissing::Car}},
        {"a user track of the data folder", "Test1-Flat", 1, 1, {"HI"}, "normal", {ReplayMissing::UserTrack}},
        {"any non-zero byte is a user track", "MyTrack", 7, 1, {"HI"}, "normal", {}},
        {"a track name with a folder", "../tracks/Test1-Flat", 0, 1, {"HI"}, "normal", {ReplayMissing::Track}},
        {"a car name with a folder", "Test1-Flat", 0, 1, {"../cars/HI"}, "normal", {ReplayMissing::Car}},
        {"a mode outside the known set", "Test1-Flat", 0, 1, {"HI"}, "../../x", {ReplayMissing::Mode}},
        {"a known mode without data", "Test1-Flat", 0, 1, {"HI"}, "hard", {ReplayMissing::Mode}},
        {"no players", "Test1-Flat", 0, 0, {}, "normal", {ReplayMissing::Players}},
        {"more players than a race has", "Test1-Flat", 0, 7, {"HI", "HI", "HI", "HI", "HI", "HI", "HI"}, "normal",
         {ReplayMissing::Players}},
        {"a negative count", "Test1-Flat", 0, -3, {}, "normal", {ReplayMissing::Players}},
    };
    for (const Case& c : cases)
    {
        vl::Replay2 r;
        r.InitHeader(c.track, c.user != 0, true);
        // InitHeader is given only a yes or no, so the raw byte, such as 7, has to be set after
        // it.
        r.trackUser = c.user;
        r.numPlayers = c.players;
        r.cars = c.cars;
        r.simMode = c.mode;
        std::vector<ReplayMissing::Kind> got;
        for (const ReplayMissing& m : FindReplayMissing(r, data, user.string())) got.push_back(m.kind);
        EXPECT_EQ(got, c.want) << c.what;
    }

    // the setup it plays: a user track for any non-zero flag, the edited setup otherwise
    vl::Replay2 r;
    r.InitHeader("MyTrack", true, true);
    r.trackUser = 2;
    r.numPlayers = 3;
    r.cars = {"ES", "HI", "SX"};
    r.simMode = "easy";
    GameSetup edited, played;
    // The header fields set above hold no lap count, so finding 5 in played shows it came from
    // edited.
    edited.num_laps = 5;
    ReplaySetup(r, "/x/MyTrack_r_ES.rpl", edited, played);
    EXPECT_TRUE(played.track_user);
    EXPECT_TRUE(played.trk_reverse);
    EXPECT_EQ(played.local_players, 3);
    EXPECT_EQ(played.car[2], "SX");
    EXPECT_EQ(played.sim_mode, "easy");
    EXPECT_EQ(played.num_laps, 5);
    // The checks above are EXPECTs, which carry on after a failure, so the folder is removed even
    // when one of them fails.
    fs::remove_all(user);
}
