#include "Fixture.h"
#include "common/data/ReverbsXml.h"
#include <gtest/gtest.h>

using namespace vl;

TEST(ReverbsXml, BaseAndNamedSets)
{
    ReverbsXml rx;
    ASSERT_TRUE(rx.LoadXml(DataFixture("reverbs.xml")));
    EXPECT_EQ(rx.base.normal, "GENERIC"); // only the first base counts
    EXPECT_EQ(rx.base.influid, "UNDERWATER");
    ASSERT_EQ(rx.revs.size(), 3u);
    EXPECT_EQ(rx.nameToId.at(""), 2);
    EXPECT_EQ(rx.Find("")->normal, "NONAME");
    EXPECT_EQ(rx.Find("Forest")->normal, "FOREST2"); // later set wins the name
    EXPECT_TRUE(rx.revs[0].cave.empty());            // not inherited from base
    EXPECT_EQ(rx.Find("Desert"), nullptr);
    EXPECT_FALSE(rx.LoadXml(DataFixture("missing.xml")));
    EXPECT_EQ(rx.revs.size(), 3u);
}
