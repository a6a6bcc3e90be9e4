/*
 * Checks the text and colours of the frame-rate line, the timer that paces its refresh and the
 * ring that holds graph samples. The caption tests fill an FpsStats by hand, then compare or
 * search the string FpsCaption returns. The timer and the ring keep state between calls, so their
 * steps must run in the order written.
 */
#include "game/hud/FpsColours.h"
#include "game/hud/GraphRing.h"
#include <gtest/gtest.h>

TEST(FpsColours, FrameRatePieceByRate)
{
    const struct
    {
        float fps;
        const char* text;
    } cases[] = {
        {120, "#A0C0FF120  "},
        {45, "#FFFF1045.0  "},
        {30, "#FF101030.0  "},
        {59, "#10FF1059.0  "},
        {10, "#C00000"
             "10.0  "},
    };
    FpsStats s;
    for (const auto& c : cases)
    {
        s.fps = c.fps;
        EXPECT_EQ(FpsCaption(1, s, 1.f), c.text);
    }
}

TEST(FpsColours, ThresholdsScaleWithTheMultiplier)
{
    EXPECT_EQ(IntToColourStr(300, 300, 2400, 3), "#10FF10300");
    EXPECT_EQ(IntToColourStr(2400, 300, 2400, 0), "#FF10102400");
    EXPECT_EQ(IntToColourStr(0, 300, 2400, 0), "#10FFFF0");
    EXPECT_EQ(IntToColourStr(-2000, 300, 2400, 0), "#A0C0FF-2000");
    FpsStats s;
    s.fps = 60;
    s.draws = 300;
    EXPECT_NE(FpsCaption(3, s, 2.f).find("#10FF10300  "), std::string::npos);
}

TEST(FpsColours, FullModeLayout)
{
    FpsStats s;
    s.fps = 100, s.trianglesM = 1.25f, s.draws = 99, s.instances = 7, s.vegetation = 0, s.guiBatches = 3,
    s.workspaces = 2, s.memoryMB = 512;
    const std::string c = FpsCaption(4, s, 1.f);
    EXPECT_NE(c.find("1.25  "), std::string::npos);
    EXPECT_NE(c.find("\n#A0C0A0 i "), std::string::npos);
    EXPECT_NE(c.find("\n#B0B0B0G "), std::string::npos);
    EXPECT_NE(c.find("#9090F0 w "), std::string::npos);
}

TEST(FpsTimer, RefreshesAtMostFiveTimesASecond)
{
    FpsTimer t;
    EXPECT_FALSE(t.Tick(0, 10.f)); // off: nothing accumulates
    EXPECT_FLOAT_EQ(t.acc, 0.f);
    EXPECT_FALSE(t.Tick(1, 0.15f));
    // 0.15 s and 0.1 s add up to 0.25 s, past a fifth of a second, which 0.15 s alone was not.
    EXPECT_TRUE(t.Tick(1, 0.1f));
    EXPECT_TRUE(t.Tick(1, 0.25f));
    EXPECT_TRUE(t.Tick(1, 0.25f));
}

TEST(GraphRing, WrapsAndKeepsAgeOrder)
{
    GraphRing r;
    r.Add(1.f); // empty: ignored
    r.Create(4);
    ASSERT_EQ(r.Size(), 5);
    // Eight values go into five slots: 1 to 5 fill them, 6 to 8 overwrite the first three, which
    // leaves the index at 3.
    for (int i = 1; i <= 5 + 3; ++i) r.Add(float(i));
    EXPECT_EQ(r.Index(), 3);
    EXPECT_FLOAT_EQ(r.Ordered(0), 4.f); // the fourth value written is the oldest left
    EXPECT_FLOAT_EQ(r.Ordered(4), 8.f);

    GraphRing one;
    one.Create(1);
    EXPECT_EQ(one.Size(), 2);
}
