// Every object the author adds, pastes or deletes brings its collision into the editor's
// physics world and takes it out again, with the simulation switched on and off between;
// nothing is left in the world when the editor closes.
#include "EditorPress.h"
#include <gtest/gtest.h>

using ObjectBodiesProgramTest = EditorPressTest;

TEST_F(ObjectBodiesProgramTest, CollisionGoesWithEachObjectAndNoneIsLeft)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdBodies", SmallWindow);
    Press("object_bodies.press", {"CI=1"}, false);
    const auto steps = Lines("GUI press: physics ");
    ASSERT_EQ(steps.size(), 8u) << Tail();
    const float world = steps[0][0], objects = steps[0][1];
    // Objects added after the first step, and what the world holds then beside them; the
    // road collides only while the objects are simulated.
    const struct
    {
        const char* step;
        float added;
        bool road;
    } rows[] = {{"before", 0, false},      {"two inserted", 2, false}, {"one deleted", 1, false},
                {"one pasted", 2, false},  {"dynamic one", 3, false},  {"simulated", 3, true},
                {"still", 3, false},       {"all deleted", 0, false}};
    for (size_t i = 0; i < steps.size(); ++i)
    {
        ASSERT_EQ(steps[i].size(), 2u) << Tail();
        EXPECT_EQ(steps[i][1], objects + rows[i].added) << rows[i].step << "\n" << Tail();
        if (rows[i].road)
            EXPECT_GT(steps[i][0], world + rows[i].added) << rows[i].step << ": the road's collision too\n" << Tail();
        else
            EXPECT_EQ(steps[i][0], world + rows[i].added) << rows[i].step << ": one collision object each\n" << Tail();
    }
    // The one terrain's heightfield, with no walls round it: the editor's world has none.
    const auto shapes = Lines("GUI press: collision shapes ");
    ASSERT_EQ(shapes.size(), steps.size()) << Tail();
    for (const auto& s : shapes) EXPECT_EQ(s, (std::vector<float>{1.f, 0.f})) << Tail();
    // The objects window tells while the simulation runs, and only then.
    const size_t on = log.find("Objects simulation on"), off = log.find("Objects simulation off");
    const size_t pan = log.find("GUI press: rect objPan");
    ASSERT_NE(log.find("GUI press: rect objTxt0", off), std::string::npos) << "the window logged after it ends" << Tail();
    EXPECT_TRUE(pan > on && pan < off) << Tail();
    EXPECT_EQ(log.find("GUI press: rect objPan", off), std::string::npos) << Tail();
    EXPECT_NE(on, std::string::npos) << Tail();
    EXPECT_NE(log.find("Objects simulation off"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Physics world closed: 0 collision objects left"), std::string::npos) << Tail();
}
