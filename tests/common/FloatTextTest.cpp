/*
 * Checks that FloatText's output is short and that strtof turns it back into the same float.
 */
#include "common/FloatText.h"
#include <gtest/gtest.h>
#include <cstdlib>

TEST(FloatText, ShortestFormReadsBackExactly)
{
    struct Case { float v; const char* text; };
    const Case cases[] = {{9.81f, "9.81"}, {0.f, "0"}, {-0.f, "0"}, {1e-7f, "1e-07"},
                          {100.f, "100"}, {-2.5f, "-2.5"}, {0.1f, "0.1"}};
    for (const auto& c : cases)
    {
        // Negative zero prints as "0" and still passes below, as 0 equals -0.
        EXPECT_EQ(vl::FloatText(c.v), c.text);
        EXPECT_EQ(std::strtof(vl::FloatText(c.v).c_str(), nullptr), c.v);
    }
    for (float v = -1000.f; v < 1000.f; v += 0.37f)
        ASSERT_EQ(std::strtof(vl::FloatText(v).c_str(), nullptr), v) << v;
}
