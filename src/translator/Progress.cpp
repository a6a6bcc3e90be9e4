/*
 * Prints a dotted scale, then marks below it as the caller steps through its items.
 */
#include "Progress.h"

#include <cassert>
#include <string>

namespace vl::translator
{
Progress::Progress(int count, char mark, std::ostream& console)
    : count_(count), mark_(mark), console_(console)
{
    assert(count >= 0);
    console_ << std::string(49, '.') << std::endl;
}

void Progress::Step(int index)
{
    assert(index >= 0 && index < count_);
    // With 200 items, index 4 gives 2.0 and no mark, index 5 gives 2.5 and the first.
    if (100.f * index / count_ > threshold_)
    {
        console_ << mark_ << std::flush;
        threshold_ += 2.f;
    }
}

void Progress::Finish()
{
    console_ << std::endl;
}
} // namespace vl::translator
