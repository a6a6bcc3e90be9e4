// The brush keys in the running editor: seen from straight above, a stroke with the
// default deform brush, then the size and force keys held, then a second stroke; the
// saved heights show both.
#include "EditorPress.h"
#include "Pictures.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
struct Hill
{
    int row = 0, col = 0;
    float top = 0.f;
    int reach = 0; // the farthest raised cell from the top across the view, in columns
};

// The highest cell at least `away` cells from `other` (none: anywhere), and how far its
// hill reaches within `window` cells.
Hill FindHill(const std::vector<float>& h, int side, const Hill* other, int away, int window)
{
    Hill best;
    best.top = -1e9f;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
        {
            if (other && std::max(std::abs(r - other->row), std::abs(c - other->col)) < away) continue;
            const float v = h[size_t(r) * size_t(side) + size_t(c)];
            if (v > best.top) best.top = v, best.row = r, best.col = c;
        }
    for (int r = std::max(0, best.row - window); r < std::min(side, best.row + window); ++r)
        for (int c = std::max(0, best.col - window); c < std::min(side, best.col + window); ++c)
            if (h[size_t(r) * size_t(side) + size_t(c)] > 1e-3f)
                best.reach = std::max(best.reach, std::abs(c - best.col)); // rows smear as the hill rises into the ray
    return best;
}
} // namespace

using BrushKeysProgramTest = EditorPressTest;

// Held 15 frames of 1/15 s, "=" grows the size by 1 + 0.04 x 20/15 a frame: 20 to about
// 44 cells; "]" held 10 frames grows the force from 20 to about 34.
TEST_F(BrushKeysProgramTest, SizeAndForceKeysShapeTheNextStrokeAndItIsSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdBrushKeys");
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/brush_keys_strokes.json",
                     "--ut_output=" + (home / "shots").string() + "/"}),
              0)
        << out << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();

    const std::string bytes = gamerun::ReadText(trk / "heightmap.f32");
    ASSERT_EQ(bytes.size(), 257u * 257u * 4u);
    std::vector<float> h(257 * 257);
    std::memcpy(h.data(), bytes.data(), bytes.size());
    // The strokes lie about 55 cells apart; each reaches at most about 22.
    const Hill first = FindHill(h, 257, nullptr, 0, 26);
    const Hill second = FindHill(h, 257, &first, 40, 26);
    const Hill& small = first.reach < second.reach ? first : second;
    const Hill& big = first.reach < second.reach ? second : first;

    const float grow = std::pow(1.f + 0.04f * 20.f / 15.f, 15.f), force = std::pow(1.f + 0.04f * 20.f / 15.f, 10.f);
    struct Case
    {
        const char* what;
        float got, lo, hi;
    } cases[] = {
        {"default stroke: 20 cells, half of it each way", float(small.reach), 7.f, 10.f},
        {"default stroke: 10 frames at force 20, about 13", small.top, 10.f, 17.f},
        {"grown stroke: half the grown size each way", float(big.reach), std::floor(10.f * grow) - 3.f,
         std::floor(10.f * grow) + 2.f},
        {"grown force: the tops' ratio", big.top / std::max(small.top, 1e-3f), force / 1.07f, force * 1.07f},
    };
    for (const Case& c : cases)
    {
        EXPECT_GE(c.got, c.lo) << c.what;
        EXPECT_LE(c.got, c.hi) << c.what;
    }
    EXPECT_EQ(h[0], 0.f) << "the far corner is untouched";
    e2e::PngReader png;
    const fs::path shot = home / "shots" / "68_RenderWindow_colour.png";
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(png.Load(shot).Contrast(), 0.1f) << "both hills, drawn";
}
