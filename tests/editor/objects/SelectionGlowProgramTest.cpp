// A selected object glows in the editor's view and stops when the selection is cleared,
// and so do the selected road's segments;
// gems and fields the author adds and deletes bring no collision into the editor's
// physics world, and gems show only in the collectibles mode.
#include "EditorPress.h"
#include "Pictures.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace
{
// Pixels around (cx, cy) that turned bluer from a to b: the glow's tint.
int BluerPixels(const e2e::Picture& a, const e2e::Picture& b, int cx, int cy, int r)
{
    int n = 0;
    for (int y = std::max(0, cy - r); y < std::min(int(a.img.getHeight()), cy + r); ++y)
        for (int x = std::max(0, cx - r); x < std::min(int(a.img.getWidth()), cx + r); ++x)
        {
            const Ogre::ColourValue p = a.img.getColourAt(size_t(x), size_t(y), 0),
                                    q = b.img.getColourAt(size_t(x), size_t(y), 0);
            n += (q.b - q.r) - (p.b - p.r) > 0.1f;
        }
    return n;
}
} // namespace

using SelectionGlowProgramTest = EditorPressTest;

TEST_F(SelectionGlowProgramTest, SelectedObjectGlowsAndGemsAndFieldsLeaveNoCollision)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdGlow");
    Press("selection_glow.press", {"CI=1"}, false);

    // the picked object's rows: its turn in degrees, the simulation switch
    const auto header = Texts("objTxt0", true);
    ASSERT_EQ(header.size(), 2u) << Tail();
    EXPECT_EQ(header[1].find("1 /"), std::string::npos) << "the selection's size replaces the count: " << header[1];
    const auto turn = Texts("objTxt3", true);
    ASSERT_EQ(turn.size(), 1u) << Tail();
    EXPECT_EQ(turn[0].rfind("y ", 0), 0u) << turn[0];
    EXPECT_NE(turn[0].find(" p "), std::string::npos) << turn[0];
    EXPECT_NE(turn[0].find(" r "), std::string::npos) << turn[0];
    const auto sim = Texts("objTxt5", true);
    ASSERT_EQ(sim.size(), 1u) << Tail();
    EXPECT_NE(sim[0].find(":  "), std::string::npos) << sim[0];

    e2e::PngReader png;
    const e2e::Picture plain = png.Load(User() / "glow_plain.png"), selected = png.Load(User() / "glow_selected.png"),
                       cleared = png.Load(User() / "glow_cleared.png");
    ASSERT_EQ(plain.img.getWidth(), 1280u) << Tail();
    ASSERT_EQ(selected.img.getWidth(), 1280u) << Tail();
    ASSERT_EQ(cleared.img.getWidth(), 1280u) << Tail();
    // the object stands where the mouse met the ground
    const int glowing = BluerPixels(plain, selected, 640, 355, 120);
    EXPECT_GT(glowing, 150) << "the selected object glows blue";
    EXPECT_LT(BluerPixels(plain, cleared, 640, 355, 120), glowing / 10) << "cleared, it looks as before";
    EXPECT_LT(BluerPixels(plain, selected, 900, 520, 60), 20) << "far from the object nothing changed";
    // the object stands on the road, which glows where its points are selected
    const e2e::Picture road = png.Load(User() / "road_plain.png"), roadSelected = png.Load(User() / "road_selected.png");
    ASSERT_EQ(roadSelected.img.getWidth(), 1280u) << Tail();
    EXPECT_GT(BluerPixels(road, roadSelected, 900, 520, 60), 3000) << "the selected road glows";

    // world and objects after each step: the gem and the field add nothing to the world
    const auto steps = Lines("GUI press: physics ");
    ASSERT_EQ(steps.size(), 5u) << Tail();
    for (size_t i = 1; i < steps.size(); ++i)
    {
        ASSERT_EQ(steps[i].size(), 2u) << Tail();
        EXPECT_EQ(steps[i][0], steps[0][0]) << "step " << i << "\n" << Tail();
    }
    // gems: all hidden outside their mode, shown in it, the added one too
    const auto gems = Lines("GUI press: collects ");
    ASSERT_EQ(gems.size(), 4u) << Tail();
    const float n = gems[0][0];
    ASSERT_GT(n, 0.f) << "the shipped track has gems";
    const float expected[4][2] = {{n, 0}, {n, n}, {n + 1, n + 1}, {n + 1, 0}};
    for (size_t i = 0; i < gems.size(); ++i)
    {
        ASSERT_EQ(gems[i].size(), 2u) << Tail();
        EXPECT_EQ(gems[i][0], expected[i][0]) << "step " << i;
        EXPECT_EQ(gems[i][1], expected[i][1]) << "step " << i << ": gems shown";
    }
    EXPECT_NE(log.find("Physics world closed: 0 collision objects left"), std::string::npos) << Tail();
}
