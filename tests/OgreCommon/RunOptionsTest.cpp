/*
 * Checks how command-line arguments become the frame count, the screenshot path and the replay
 * path. A count that is negative or not a number reads as 0, the same as none given, and 0 sets no
 * limit, so a replay plays on until the player quits.
 */
#include "OgreCommon/RunOptions.h"
#include <gtest/gtest.h>

TEST(RunOptions, FramesAndScreenshot)
{
    RunOptions o = ParseRunOptions({"vellora3", "--frames=12", "--screenshot=/tmp/a.png"});
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshot, "/tmp/a.png");

    EXPECT_EQ(ParseRunOptions({"vellora3"}).frames, 0);
    EXPECT_EQ(ParseRunOptions({"vellora3", "--frames=-3"}).frames, 0);
    EXPECT_EQ(ParseRunOptions({"vellora3", "--frames=abc"}).frames, 0);
    // A screenshot alone is taken of the first frame, then the run ends.
    EXPECT_EQ(ParseRunOptions({"vellora3", "--screenshot=s.png"}).frames, 1);
}

TEST(RunOptions, ReplayToPlay)
{
    EXPECT_EQ(ParseRunOptions({"vellora3", "--replay=/home/p/replays/Test1-Flat_x.rpl"}).replay,
              "/home/p/replays/Test1-Flat_x.rpl");
    EXPECT_EQ(ParseRunOptions({"vellora3", "--frames=5"}).replay, "");
    EXPECT_EQ(ParseRunOptions({"vellora3", "--replay=a.rpl"}).frames, 0) << "played until the player quits";
}
