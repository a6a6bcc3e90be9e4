/*
 * Formats a time as local date and time with the zone offset, which it derives from the C
 * library's conversions.
 */
#include "DateText.h"

#include <cstdio>
#include <cstdlib>

namespace vl::translator
{
static int ZoneOffsetMinutes(std::time_t now)
{
    std::tm utc{};
    gmtime_r(&now, &utc);
    utc.tm_isdst = -1; // let the library decide on daylight saving
    // Reads the UTC clock time as if it were local. At 12:00 UTC in a zone 90 minutes ahead, that
    // means 10:30 UTC, so the difference is +90.
    const std::time_t utcAsLocal = std::mktime(&utc);
    return static_cast<int>(std::difftime(now, utcAsLocal) / 60.0);
}

std::string DateText(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char date[64];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);

    const int offset = ZoneOffsetMinutes(now);
    const int magnitude = std::abs(offset);
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d%02d", offset > 0 ? '+' : '-', magnitude / 60, magnitude % 60);
    return std::string(date) + zone;
}
} // namespace vl::translator
