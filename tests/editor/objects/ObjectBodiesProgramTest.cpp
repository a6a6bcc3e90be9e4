// Every object the author adds, pastes or deletes brings its collision into the editor's
// physics world and takes it out again, with the simulation switched on and off between;
// nothing is left in the world when the editor closes.
#include "EditorPress.h"
#include <gtest/gtest.h>

using ObjectBodiesProgramTest = EditorPressTest;

TEST_F(ObjectBodiesProgramTest, CollisionGoesWithEachObjectAndNoneIsLeft)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdBodies");
    Press("object_bodies.press", {"CI=1"}, false);
    const auto steps = Lines("GUI press: physics ");
    ASSERT_EQ(steps.size(), 8u) << Tail();
    const float world = steps[0][0], objects = steps[0][1];
    // Objects added after the first step, and what the world holds then beside them.
    const struct
    {
        const char* step;
        float added;
    } rows[] = {{"before", 0}, {"two inserted", 2}, {"one deleted", 1}, {"one pasted", 2},
                {"dynamic one", 3}, {"simulated", 3},  {"still", 3},      {"all deleted", 0}};
    for (size_t i = 0; i < steps.size(); ++i)
    {
        ASSERT_EQ(steps[i].size(), 2u) << Tail();
        EXPECT_EQ(steps[i][1], objects + rows[i].added) << rows[i].step << "\n" << Tail();
        EXPECT_EQ(steps[i][0], world + rows[i].added) << rows[i].step << ": one collision object each\n" << Tail();
    }
    EXPECT_NE(log.find("Objects simulation on"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Objects simulation off"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Physics world closed: 0 collision objects left"), std::string::npos) << Tail();
}
