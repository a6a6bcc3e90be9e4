// The editor program with its input bar on, played from a recording: Ctrl, keypad 8
// and the right button held show in the bar; after the release the keys stay a
// moment, the button does not; then the bar is empty again.
#include "EditorRun.h"
#include "Pictures.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
// Text pixels of the bar's colours in its box at the window's top left.
struct BarColours
{
    int modifier = 0; // "Ctrl", pale green
    int button = 0;   // "RMB", pale cyan
    int keypad = 0;   // "Num 8", pale yellow
};

BarColours Bar(const e2e::Picture& p)
{
    BarColours n;
    for (uint32_t y = 0; y < 64 && y < p.img.getHeight(); ++y)
        for (uint32_t x = 0; x < 540 && x < p.img.getWidth(); ++x)
        {
            const Ogre::ColourValue c = p.img.getColourAt(x, y, 0);
            if (std::min({c.r, c.g, c.b}) < 0.55f) continue; // the box and the glyphs' edges
            n.modifier += c.g - c.r > 0.07f && c.g - c.b > 0.07f;
            n.button += c.g - c.r > 0.12f && c.b - c.r > 0.12f;
            n.keypad += c.r - c.b > 0.12f && c.g - c.b > 0.12f;
        }
    return n;
}
} // namespace

using InputBarProgram = EditorRunTest;

TEST_F(InputBarProgram, ShowsTheHeldKeysAndButtonsWhileItIsOn)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(Editor({"--frames=1"}), 0) << out << Tail();
    SetEditorKeys({{"game.track", "Test1-Flat"}, {"game.track_user", "off"}, {"misc.inputBar", "on"}});
    const fs::path shots = home / "shots";
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/input_bar.json", "--ut_output=" + shots.string() + "/"}),
              0)
        << out << Tail();

    e2e::PngReader png;
    auto at = [&](int frame) { return Bar(png.Load(shots / (std::to_string(frame) + "_RenderWindow_colour.png"))); };
    const BarColours idle = at(20), held = at(24), released = at(26), later = at(31);
    for (const BarColours* b : {&idle, &later}) EXPECT_LT(b->modifier + b->button + b->keypad, 10) << "an empty bar";
    EXPECT_GT(held.modifier, 20) << "Ctrl";
    EXPECT_GT(held.button, 20) << "RMB";
    EXPECT_GT(held.keypad, 20) << "Num 8";
    EXPECT_GT(released.modifier, 20) << "a released key stays listed a moment";
    EXPECT_GT(released.keypad, 20);
    EXPECT_LT(released.button, 10) << "a button only while held";
}
