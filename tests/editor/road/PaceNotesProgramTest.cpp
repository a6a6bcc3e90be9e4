// The editor draws the road's pace notes near the camera with the info page's pace
// sliders: the longest distance shows all, level 0 none, the shortest distance fewer,
// level 1 only the notes a driver must know. When the road moves its notes follow.
#include "EditorPress.h"
#include "Pictures.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

using PaceNotesProgramTest = EditorPressTest;

TEST_F(PaceNotesProgramTest, SlidersChooseWhichNotesTheEditorShows)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPace", SmallWindow);
    Press("pace_notes.press", {"CI=1"}, false);
    const auto pace = Lines("GUI press: pace ");
    ASSERT_EQ(pace.size(), 6u) << Tail();
    const float notes = pace[0][0];
    ASSERT_GT(notes, 2.f) << "the oval's turns get notes";
    for (const auto& p : pace) ASSERT_EQ(p.size(), 4u);
    for (const auto& p : pace) EXPECT_EQ(p[0], notes) << "the same notes, only shown or not";
    EXPECT_EQ(pace[0][1], notes) << "2000 m covers the whole small track";
    EXPECT_EQ(pace[1][1], 0.f) << "level 0 shows none";
    EXPECT_LT(pace[2][1], pace[3][1]) << "the shortest distance shows fewer than the longest";
    EXPECT_EQ(pace[3][1], notes) << "2000 m covers the whole small track";
    EXPECT_GT(pace[4][1], 0.f) << "level 1 still shows the start";
    EXPECT_LT(pace[4][1], pace[3][1]) << "level 1 leaves the gentler turns out";

    // The road moved sideways with the held arrow: once it was built again, so were its notes.
    const Ogre::Vector2 before(pace[3][2], pace[3][3]), after(pace[5][2], pace[5][3]);
    EXPECT_GT(before.distance(after), 5.f) << "the notes stand where the road went";
    EXPECT_EQ(pace[5][1], notes) << "all shown again at level 5";
    EXPECT_NE(log.find("Pace notes rebuilt: "), std::string::npos) << Tail();
}

// The reference lap's racing line is drawn on a data track while "ChkTrail" is on; the
// check turned off hides it. A user track has no reference lap: no line at all.
TEST_F(PaceNotesProgramTest, TheTrailCheckShowsTheReferenceLapsLine)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    namespace fs = std::filesystem;
    OpenCopy("EdTrail");
    SetEditorKeys({{"pacenotes.trail", "on"}});
    Press("trail_shown.press", {"CI=1"}, false);
    EXPECT_EQ(log.find("C--~ CreateTrail"), std::string::npos) << "a user track has no reference lap";

    // The shipped track itself, opened and not saved.
    SetEditorKeys({{"game.track", "Test1-Flat"}, {"game.track_user", "off"}});
    const fs::path on = home / "trail_on.png", off = home / "trail_off.png";
    Press("trail_shown.press", {"CI=1"}, false, {"--screenshot=" + on.string()});
    EXPECT_NE(log.find("C--~ CreateTrail"), std::string::npos) << Tail();
    Press("trail_hidden.press", {"CI=1"}, false, {"--screenshot=" + off.string()});
    ASSERT_TRUE(fs::exists(on) && fs::exists(off)) << Tail();
    e2e::PngReader png;
    const e2e::Picture a = png.Load(on), b = png.Load(off);
    ASSERT_EQ(a.img.getWidth(), b.img.getWidth());
    ASSERT_EQ(a.img.getHeight(), b.img.getHeight());
    // Pixels the line changes: a thin line along the far road, not the whole picture. The
    // status text in the middle fades on its own and is left out.
    const uint32_t W = a.img.getWidth(), H = a.img.getHeight();
    int changed = 0, all = 0;
    for (uint32_t y = 0; y < H; y += 2)
        for (uint32_t x = 0; x < W; x += 2, ++all)
        {
            if (y > H * 45 / 100 && y < H * 55 / 100 && x > W * 40 / 100 && x < W * 60 / 100) continue;
            const Ogre::ColourValue ca = a.img.getColourAt(x, y, 0), cb = b.img.getColourAt(x, y, 0);
            changed += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) > 0.15f;
        }
    EXPECT_GT(changed, 40) << "the line is drawn: " << on << " " << off;
    EXPECT_LT(changed, all / 4) << "only the line differs";
}
