// Two game programs race each other on loopback, each played from its own
// recording: the first hosts from the multiplayer page and publishes its game to a
// master server on loopback; the second, started as the extra local instance, finds
// it in the master server's list and joins it; they chat, both press ready, the
// race loads on both, each shows the other's car, both drive down the straight
// and give the same two finish places; the race's replay keeps both names. The test
// closes both once each has seen both finishes: on a busy machine their frames drift
// apart by many seconds.
#include "GameRun.h"
#include "Pictures.h"
#include "e2e/NetRaceRecording.h"
#include "MasterStandIn.h"
#include "common/replay/Replay2.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace fs = std::filesystem;

namespace
{
// The rest of the first line that starts with `key`, or "".
std::string LineAfter(const std::string& log, const std::string& key)
{
    const size_t at = log.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return log.substr(from, log.find('\n', from) - from);
}

// The place a log gave `nick` last ("== Netw place N nick"), 0 if none.
int LastPlaceOf(const std::string& log, const std::string& nick)
{
    int place = 0;
    const std::string key = "== Netw place ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
    {
        const size_t from = at + key.size(), end = log.find('\n', from);
        const std::string rest = log.substr(from, end - from); // "N nick"
        const size_t gap = rest.find(' ');
        if (gap != std::string::npos && rest.substr(gap + 1) == nick) place = std::atoi(rest.c_str());
    }
    return place;
}

class NetRaceEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_net_e2e_" + std::to_string(::getpid()));
        fs::remove_all(home);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home); // kept for a look when something failed
    }
    gamerun::Words Args(const char* instance, const char* recording, const char* shots) const
    {
        gamerun::Words args{"--ut_playback=" + (e2e::RecordingsDir() / recording).string(),
                            "--ut_output=" + (home / shots).string()};
        if (*instance) args.insert(args.begin(), instance);
        return args;
    }
    std::string Log(const char* name) const { return gamerun::ReadText(home / "vellora3" / name); }
    // The program has seen both finishes and taken its last look at the race.
    bool Done(const char* log, const char* shots) const
    {
        const std::string text = Log(log);
        return LastPlaceOf(text, "Host") > 0 && LastPlaceOf(text, "Host1") > 0 &&
               e2e::ShotsInOrder(home / shots).size() >= 2;
    }
    fs::path home;
};
} // namespace

TEST_F(NetRaceEndToEnd, TwoInstancesHostJoinGetReadyAndRaceEachOther)
{
    const int port = netrace::FreePortPair();
    ASSERT_GT(port, 0);
    nettest::MasterStandIn master;
    ASSERT_GT(master.port(), 0);
    ASSERT_TRUE(netrace::PrepareHome(home, port, master.port()));

    std::string hostOut, guestOut;
    std::atomic<bool> quit{false};
    auto run = [&](const char* instance, const char* recording, const char* shots, std::string* out)
    {
        const gamerun::Words args = Args(instance, recording, shots);
        return std::async(std::launch::async, [this, args, out, &quit]
                          { return gamerun::RunProgram("vellora3", home, args, *out, {"CI=1"}, VL_BIN_DIR, 0, &quit); });
    };
    // both start together: the host's start is tried until the player who joins is ready
    auto host = run("", netrace::HostRecording, "host", &hostOut);
    auto guest = run("1", netrace::GuestRecording, "guest", &guestOut);
    auto running = [](std::future<int>& f)
    { return f.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; };
    for (int seen = 0; running(host) || running(guest);)
    {
        // seen twice a second apart: the last picture is whole on disk by then
        seen = Done("Ogre.log", "host") && Done("Ogre1.log", "guest") ? seen + 1 : 0;
        if (seen >= 2) quit = true;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const int hostCode = host.get(), guestCode = guest.get();
    const std::string hostLog = Log("Ogre.log"), guestLog = Log("Ogre1.log");
    ASSERT_EQ(hostCode, 0) << hostOut;
    ASSERT_EQ(guestCode, 0) << guestOut;

    // the host's game reached the master server's list, and each heard the other
    EXPECT_GT(master.updates(), 0) << "the host never published its game\n" << hostLog;
    EXPECT_NE(hostLog.find(std::string("== Netw chat Host1: ") + netrace::GuestChat), std::string::npos)
        << "the host did not get the joined player's line\n" << hostLog << guestLog;
    EXPECT_NE(guestLog.find(std::string("== Netw chat Host: ") + netrace::HostChat), std::string::npos)
        << "the joined player did not get the host's line\n" << guestLog;
    for (const std::string* log : {&hostLog, &guestLog})
    {
        EXPECT_NE(log->find("== Netw startRace +"), std::string::npos) << "the race was not started\n" << *log;
        EXPECT_NE(log->find("Race started: Test10-FlatPerf"), std::string::npos) << *log;
    }
    // each program loads its own car and the other player's
    for (const std::string* log : {&hostLog, &guestLog})
    {
        const size_t load = log->rfind("Loading track: Test10-FlatPerf"); // the race's, after the menu's backdrop
        ASSERT_NE(load, std::string::npos) << *log;
        int models = 0;
        for (size_t at = log->find("\t ALL sub:", load); at != std::string::npos; at = log->find("\t ALL sub:", at + 1))
            ++models;
        EXPECT_EQ(models, 2) << *log;
    }
    // and shows the other player's name over that car
    EXPECT_NE(hostLog.find("Name tag: Host1"), std::string::npos) << hostLog;
    EXPECT_NE(guestLog.find("Name tag: Host\n"), std::string::npos) << guestLog;

    // both finished; the one with the shorter lap comes first in both programs'
    // last places, whatever the order they crossed the line in
    const std::string hostLap = LineAfter(hostLog, "Hud 0 last lap: "), guestLap = LineAfter(guestLog, "Hud 0 last lap: ");
    ASSERT_FALSE(hostLap.empty()) << "the host did not finish\n" << hostLog;
    ASSERT_FALSE(guestLap.empty()) << "the joined player did not finish\n" << guestLog;
    const bool hostFirst = hostLap < guestLap; // "m:ss.cc", both under ten minutes
    const std::string first = hostFirst ? "Host" : "Host1", second = hostFirst ? "Host1" : "Host";
    for (const std::string* log : {&hostLog, &guestLog})
    {
        EXPECT_EQ(LastPlaceOf(*log, first), 1) << first << " " << hostLap << " " << guestLap << "\n" << *log;
        EXPECT_EQ(LastPlaceOf(*log, second), 2) << second << " " << hostLap << " " << guestLap << "\n" << *log;
    }

    // the race's replay keeps both players' names, to show them when it is played
    const std::string saved = LineAfter(hostLog, "Replay saved: ");
    ASSERT_FALSE(saved.empty()) << "the host saved no replay\n" << hostLog;
    vl::Replay2 replay;
    ASSERT_TRUE(replay.LoadFile(saved)) << saved;
    EXPECT_NE(replay.networked, 0);
    std::vector<std::string> nicks = replay.nicks;
    std::sort(nicks.begin(), nicks.end());
    EXPECT_EQ(nicks, (std::vector<std::string>{"Host", "Host1"}));

    // each program's last two looks at the race: its own car and the other one driving
    e2e::PngReader png;
    for (const char* who : {"host", "guest"})
    {
        const auto shots = e2e::ShotsInOrder(home / who);
        ASSERT_EQ(shots.size(), 2u) << who;
        const e2e::Picture a = png.Load(shots[0]), b = png.Load(shots[1]);
        EXPECT_GT(a.CarPixels(), 2000) << shots[0];
        EXPECT_GT(b.Differs(a), 0.02f) << who << ": the race did not go on";
    }
}
