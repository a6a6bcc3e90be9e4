/*
 * Checks the console progress bar: a scale of 49 dots, then a line of marks below it.
 */
#include "Progress.h"

#include <gtest/gtest.h>

#include <sstream>

using vl::translator::Progress;

namespace
{
std::string Marks(int count)
{
    std::ostringstream console;
    Progress progress(count, '|', console);
    for (int i = 0; i < count; ++i) progress.Step(i);
    progress.Finish();
    return console.str();
}
} // namespace

TEST(Progress, OneMarkPerTwoPercentAtMostOnePerItem)
{
    const std::string scale(49, '.');
    EXPECT_EQ(Marks(0), scale + "\n\n");
    EXPECT_EQ(Marks(1), scale + "\n\n");
    EXPECT_EQ(Marks(3), scale + "\n||\n");
    // The first item gives no mark: three items give two marks, and 100 or 1000 items fill the 49
    // places.
    EXPECT_EQ(Marks(100), scale + "\n" + std::string(49, '|') + "\n"); // at 3 %, 5 % .. 99 %
    EXPECT_EQ(Marks(1000), scale + "\n" + std::string(49, '|') + "\n");
}
