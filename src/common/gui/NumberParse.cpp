/*
 * Reads a whole string as an int or a float and gives 0 for text that is not entirely a number, so
 * a caller cannot tell such text from a real 0.
 */
#include "NumberParse.h"
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace vl
{
namespace
{
bool OnlyBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t') ++p;
    return *p == 0;
}
}  // namespace

int ParseIntOrZero(const std::string& s)
{
    const char* b = s.c_str();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(b, &end, 10);
    // end == b means no digits were read. "12 " gives 12 and "12px" gives 0; the INT32 limits
    // matter where long is wider than int.
    if (end == b || errno == ERANGE || v < INT32_MIN || v > INT32_MAX || !OnlyBlanks(end)) return 0;
    return static_cast<int>(v);
}

float ParseFloatOrZero(const std::string& s)
{
    const char* b = s.c_str();
    char* end = nullptr;
    const float v = std::strtof(b, &end);
    if (end == b || !OnlyBlanks(end)) return 0.f;
    return v;
}
}  // namespace vl
