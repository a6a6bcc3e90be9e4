// The road mode's windows follow the keys: the chosen point and its number, the angle
// step, a held key widening the point, the selection, the loop; the start window shows
// the box height held down to its smallest, which end is edited and the direction.
#include "EditorPress.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using RoadWindowsProgramTest = EditorPressTest;

namespace
{
float Number(const std::string& s) { return std::stof(s.substr(s.find_first_of("-0123456789"))); }
} // namespace

TEST_F(RoadWindowsProgramTest, KeysChangeTheRoadAndItsWindowsShowIt)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdRoadWnd", SmallWindow);
    Press("road_windows.press", {"CI=1"}, false);

    // Each widget's texts in the order the script read them, with what they must be.
    const struct
    {
        const char* widget;
        std::vector<std::string> texts;
    } rows[] = {
        {"rdTxt11", {"New", "Shown"}},                  // no point chosen, then the next one
        {"rdVal11", {" 0/24", " 1/24", "Selected: 1"}}, // the number of the chosen point
        {"rdKey11", {"1/1"}},                           // the one road of the track
        {"rdVal5", {"0", "180", "0"}},                  // 5 steps back and wraps, Shift+5 on
        {"rdTxt13", {"", "Not looped"}},                // N opens the oval
        {"stTxt2", {"Height  6.0", "Height  5.0"}},     // held [ stops at the smallest box
        {"stTxt4", {"Fog start", "Fog end"}},           // Return: the other end of the start
        {"stTxt3", {"Direction  -1"}},                  // Space turns the checkpoints' way
    };
    for (const auto& r : rows) EXPECT_EQ(Texts(r.widget), r.texts) << r.widget << "\n" << Tail();

    const std::vector<std::string> width = Texts("rdVal1");
    ASSERT_EQ(width.size(), 2u) << Tail();
    EXPECT_FLOAT_EQ(Number(width[0]), 12.f) << "the oval's width";
    EXPECT_GT(Number(width[1]), 12.5f) << "held Keypad * widens the chosen point";
}
