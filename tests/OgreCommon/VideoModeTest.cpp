#include "OgreCommon/VideoMode.h"
#include <gtest/gtest.h>

TEST(VideoMode, ParsesTheRenderSystemsText)
{
    struct Case
    {
        const char* text;
        int w, h;
    } cases[] = {
        {"1920 x 1080", 1920, 1080},
        {"1920 x 1080 @ 32-bpp", 1920, 1080},
        {"800 x 600", 800, 600},
        {"", 1280, 720},           // no option: the default
        {"auto", 1280, 720},       // no digit
        {"1024", 1280, 720},       // no blank after the number
        {"0 x 0", 1280, 720},      // no window of no size
        {"1024 x ", 1280, 720},    // no height
    };
    for (const auto& c : cases)
    {
        VideoMode m = ParseVideoMode(c.text);
        EXPECT_EQ(m.width, c.w) << c.text;
        EXPECT_EQ(m.height, c.h) << c.text;
    }
}
