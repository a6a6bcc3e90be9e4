// The frame time file the race benchmark reads back.
#include "OgreCommon/FrameTimeLog.h"
#include "OgreCommon/RunOptions.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(FrameTimeLog, WrittenTimesReadBackAndBadFilesAreRefused)
{
    // The process id in the name keeps test runs going at the same time from writing into each
    // other's directory.
    const fs::path dir = fs::temp_directory_path() / ("vl_frametimes_" + std::to_string(getpid()));
    fs::create_directories(dir);
    FrameTimeLog log;
    log.SetLoad(1.75);
    for (double s : {0.016, 0.0331, 1.2}) log.Add(s);
    ASSERT_TRUE(log.Write((dir / "t.txt").string()));

    FrameTimeLog back;
    ASSERT_TRUE(back.Read((dir / "t.txt").string()));
    EXPECT_DOUBLE_EQ(back.Load(), 1.75);
    ASSERT_EQ(back.Frames().size(), 3u);
    EXPECT_DOUBLE_EQ(back.Frames()[1], 0.0331);

    // A load line with no times after it is a valid file. The third case has two good-looking
    // lines but opens with the wrong word, and the last shows that one unreadable time refuses the
    // whole file, even after a good one.
    struct
    {
        const char* text;
        bool ok;
    } cases[] = {{"load 2\n", true}, {"", false}, {"frames 2\n0.1\n", false}, {"load 1\n0.1\nx\n", false}};
    for (const auto& c : cases)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Read opens it.
        std::ofstream(dir / "c.txt") << c.text;
        EXPECT_EQ(back.Read((dir / "c.txt").string()), c.ok) << c.text;
    }
    EXPECT_FALSE(back.Read((dir / "missing.txt").string()));
    fs::remove_all(dir);
}

TEST(FrameTimeLog, TheRunOptionNamesTheFile)
{
    EXPECT_EQ(ParseRunOptions({"vellora3", "--frame_times=/tmp/t.txt"}).frameTimes, "/tmp/t.txt");
    EXPECT_TRUE(ParseRunOptions({"vellora3", "--frames=3"}).frameTimes.empty());
}

// Laps are wall time between calls, not the step a played recording hands each frame.
TEST(FrameTimeLog, LapsAreTheTimeBetweenCalls)
{
    using namespace std::chrono;
    // Times are passed in, so nothing sleeps. The second lap is 1240 - 40 = 1200 ms, measured from
    // the previous call and not from t0.
    const steady_clock::time_point t0{};
    FrameTimeLog log;
    log.Lap(t0);
    EXPECT_TRUE(log.Frames().empty()) << "the first call only starts the clock";
    log.Lap(t0 + milliseconds(40));
    log.Lap(t0 + milliseconds(1240));
    ASSERT_EQ(log.Frames().size(), 2u);
    EXPECT_NEAR(log.Frames()[0], 0.04, 1e-9);
    EXPECT_NEAR(log.Frames()[1], 1.2, 1e-9);
}
