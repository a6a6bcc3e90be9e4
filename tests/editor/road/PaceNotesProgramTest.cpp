// The editor draws the road's pace notes near the camera with the info page's pace
// sliders: the longest distance shows all, level 0 none, the shortest distance fewer.
#include "EditorPress.h"
#include "Pictures.h"
#include <gtest/gtest.h>

using PaceNotesProgramTest = EditorPressTest;

TEST_F(PaceNotesProgramTest, SlidersChooseWhichNotesTheEditorShows)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPace");
    Press("pace_notes.press", {"CI=1"}, false);
    const auto pace = Lines("GUI press: pace ");
    ASSERT_EQ(pace.size(), 4u) << Tail();
    const float notes = pace[0][0];
    ASSERT_GT(notes, 2.f) << "the oval's turns get notes";
    for (const auto& p : pace) EXPECT_EQ(p[0], notes) << "the same notes, only shown or not";
    EXPECT_EQ(pace[0][1], notes) << "2000 m covers the whole small track";
    EXPECT_EQ(pace[1][1], 0.f) << "level 0 shows none";
    EXPECT_LT(pace[2][1], pace[3][1]) << "the shortest distance shows fewer than the longest";
    EXPECT_EQ(pace[3][1], notes) << "2000 m covers the whole small track";
}
