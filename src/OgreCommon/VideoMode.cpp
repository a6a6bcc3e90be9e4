/*
 * Takes width and height out of a video mode text, and accepts them only as a pair.
 */
#include "VideoMode.h"
#include <cstdlib>

namespace
{
int ParseInt(const std::string& s)
{
    return int(std::strtol(s.c_str(), nullptr, 10));
}
}  // namespace

VideoMode ParseVideoMode(const std::string& value)
{
    VideoMode m;
    const size_t digit = value.find_first_of("0123456789");
    if (digit == std::string::npos) return m;
    const size_t blank = value.find(' ', digit);
    if (blank == std::string::npos) return m;
    const int w = ParseInt(value.substr(0, blank));
    // Skips " x ": in "1920 x 1080" the blank is at 4, so the height is read from 7.
    const int h = blank + 3 < value.size() ? ParseInt(value.substr(blank + 3)) : 0;
    if (w > 0 && h > 0)  // a zero-sized window would be no window at all
    {
        m.width = w;
        m.height = h;
    }
    return m;
}
