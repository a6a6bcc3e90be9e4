/*
 * Looks up a report level's prefix and colour in two tables indexed by level, so their order must
 * follow the constants in the header.
 */
#include "checks/WarnLevels.h"
#include <cassert>

namespace warn
{
namespace
{
const char* const Prefixes[Levels] = {"FATAL ", "ERR   ", "WARN  ", "Info  ", "Note  ", "Txt   ", "Dbg   "};
const char* const Colours[Levels] = {"#F01010", "#FF4040", "#FFA040", "#E0E040", "#80F040", "#60A0E0", "#80A0C0"};

// Where asserts are compiled out, 9 reads entry 6 and -1 reads entry 0.
int Clamped(int level) { return level < 0 ? 0 : level >= Levels ? Levels - 1 : level; }
} // namespace

const char* Prefix(int level)
{
    assert(level >= 0 && level < Levels);
    return Prefixes[Clamped(level)];
}

const char* Colour(int level)
{
    assert(level >= 0 && level < Levels);
    return Colours[Clamped(level)];
}
} // namespace warn
