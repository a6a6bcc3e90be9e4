/*
 * Checks that DateText prints a time in the process's local zone, followed by the offset from UTC.
 * Each check holds a ZoneGuard, which changes TZ for the whole process, so they can't run in
 * parallel threads.
 */
#include "DateText.h"

#include <gtest/gtest.h>

#include <cstdlib>

using vl::translator::DateText;

namespace
{
// Sets TZ for one test and puts the old value back.
class ZoneGuard
{
public:
    explicit ZoneGuard(const char* zone)
    {
        // Copied, because setenv may invalidate getenv's pointer; the flag tells an unset TZ from
        // an empty one.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};
} // namespace

TEST(DateText, LocalTimeWithZoneOffset)
{
    const std::time_t winter = 1767323040; // 2026-01-02 03:04 UTC
    struct Case
    {
        const char* zone;
        const char* expected;
    };
    // POSIX zones count westward, so the sign flips: XXX-1:30 is east of UTC, and 03:04 becomes
    // 04:34+0130.
    const Case cases[] = {
        {"UTC0", "2026-01-02 03:04-0000"},
        {"XXX-1:30", "2026-01-02 04:34+0130"},
        {"XXX5", "2026-01-01 22:04-0500"},
        {"XXX3:30", "2026-01-01 23:34-0330"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-01-02 04:04+0100"},
    };
    for (const auto& c : cases)
    {
        ZoneGuard zone(c.zone);
        EXPECT_EQ(DateText(winter), c.expected) << c.zone;
    }
}

TEST(DateText, SummerTimeCountsInOffset)
{
    ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(DateText(1782954240), "2026-07-02 03:04+0200"); // 01:04 UTC
}
