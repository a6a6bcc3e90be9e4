// The editor program with its input bar on, played from a recording: Ctrl, keypad 8
// and the right button held show in the bar; after the release the keys stay a
// moment, the button does not; then the bar is empty again.
#include "EditorRun.h"
#include "Pictures.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace fs = std::filesystem;

namespace
{
// Text pixels of the bar's colours in its box along the window's bottom edge (its
// text is a dozen pixels high in the test's small window).
struct BarColours
{
    int modifier = 0; // "Ctrl", pale green
    int button = 0;   // "RMB", pale cyan
    int keypad = 0;   // "Num 8", pale yellow
};

BarColours Bar(const e2e::Picture& p)
{
    BarColours n;
    const uint32_t w = p.img.getWidth(), h = p.img.getHeight();
    for (uint32_t y = uint32_t(0.955f * h) + 1; y < h; ++y)
        for (uint32_t x = uint32_t(0.2f * w); x < uint32_t(0.7f * w); ++x)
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
    WriteEditorKeys({{"game.track", "Test1-Flat"}, {"game.track_user", "off"}, {"misc.inputBar", "on"}});
    const fs::path shots = home / "shots";
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/input_bar.json", "--ut_output=" + shots.string() + "/"}),
              0)
        << out << Tail();

    e2e::PngReader png;
    auto at = [&](int frame) { return Bar(png.Load(shots / (std::to_string(frame) + "_RenderWindow_colour.png"))); };
    const BarColours idle = at(20), held = at(24), released = at(26), later = at(31);
    // against the empty bar: the ground shows round its rounded ends
    auto more = [&](const BarColours& b) {
        return BarColours{b.modifier - idle.modifier, b.button - idle.button, b.keypad - idle.keypad};
    };
    const BarColours h = more(held), r = more(released), l = more(later);
    EXPECT_LT(std::abs(l.modifier) + std::abs(l.button) + std::abs(l.keypad), 5) << "an empty bar again";
    EXPECT_GT(h.modifier, 10) << "Ctrl";
    EXPECT_GT(h.button, 10) << "RMB";
    EXPECT_GT(h.keypad, 10) << "Num 8";
    EXPECT_GT(r.modifier, 10) << "a released key stays listed a moment";
    EXPECT_GT(r.keypad, 10);
    EXPECT_LT(r.button, 5) << "a button only while held";
}
