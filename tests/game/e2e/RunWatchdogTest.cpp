// A game run in the test's own process that stalls ends the test program with the
// game log's last lines; one that ends in time goes on as before.
#include "e2e/InProcessGame.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

TEST(RunWatchdogDeathTest, EndsAStalledRunWithTheLogsLastLines)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path log = fs::temp_directory_path() / ("vl_watchdog_" + std::to_string(::getpid()) + ".log");
    std::ofstream(log) << "Loading track\nthe last line before the stall\n";
    // a frame that never ends: the main thread sleeps far past the bound
    EXPECT_EXIT(
        {
            e2e::RunWatchdog watchdog(1, log.string());
            std::this_thread::sleep_for(std::chrono::seconds(60));
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "the last line before the stall\n\\[the game in this test ran past 1 s");
    fs::remove(log);
}

TEST(RunWatchdog, ARunThatEndsInTimeGoesOn)
{
    const auto start = std::chrono::steady_clock::now();
    {
        e2e::RunWatchdog watchdog(60, "no such log");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the watcher waits no longer";
}
