/*
 * Pins the text of the track time row: coloured h:m:s, a days figure at eight hours a day, and the
 * base track's name on a second line.
 */
#include "gui/TrackStatsText.h"
#include <gtest/gtest.h>

TEST(TrackStatsText, HoursMinutesSecondsAndWorkingDays)
{
    struct Case
    {
        int sec;
        const char *clock, *days;
    };
    // 96 h 59 s shows 12.0 d; a negative time counts as zero.
    const Case cases[] = {
        {0, "0:#A0D8E000:#70A8B000", " 0.0 d"},
        {3725, "1:#A0D8E002:#70A8B005", " 0.1 d"}, // 1.03 h, an eighth of it
        {8 * 3600 * 12 + 59, "96:#A0D8E000:#70A8B059", "12.0 d"},
        {-5, "0:#A0D8E000:#70A8B000", " 0.0 d"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sec);
        const std::string t = TrackStatsText(c.sec, "Des4-Canyon");
        EXPECT_EQ(t, std::string("#A0C0D0#{Time} [h:m:s]:  #C0F0F8") + c.clock + "  " + c.days +
                         "\n#808080Base track:  Des4-Canyon");
    }
}
