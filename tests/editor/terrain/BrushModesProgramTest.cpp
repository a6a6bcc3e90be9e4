// The smooth, height and filter brushes in the running editor: seen from straight above,
// one stroke in each mode on a user track of a ramp with ripples on it, then saved. Each
// stroke leaves its mode's mark in the saved heights, and nothing else changes.
#include "EditorPress.h"
#include "Pictures.h"
#include "terrain/TerrainShots.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr int Side = 257;
constexpr float Ramp = 0.2f, Ripple = 0.5f; // up along x; cells up and down in turn

// About 10 (the Height brush's height) in the middle, so that the stroke there moves
// the ground under the mouse little.
float RampAt(int c) { return 10.f + Ramp * float(c - 128); }
float Bumped(int r, int c) { return RampAt(c) + ((r + c) % 2 ? Ripple : -Ripple); }

struct Stroke
{
    int r0 = Side, c0 = Side, r1 = -1, c1 = -1, cells = 0; // the changed cells' box
    int Row() const { return (r0 + r1) / 2; }
    int Col() const { return (c0 + c1) / 2; }
};
} // namespace

using BrushModesProgramTest = EditorPressTest;

TEST_F(BrushModesProgramTest, SmoothHeightAndFilterStrokesChangeTheSavedHeightsAsEachModeDoes)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdBrushModes");
    std::vector<float> before(size_t(Side) * Side);
    for (int r = 0; r < Side; ++r)
        for (int c = 0; c < Side; ++c) before[size_t(r) * Side + size_t(c)] = Bumped(r, c);
    std::ofstream(trk / "heightmap.f32", std::ios::binary)
        .write(reinterpret_cast<const char*>(before.data()), std::streamsize(before.size() * 4));

    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/brush_modes_strokes.json",
                      "--ut_output=" + (home / "shots").string() + "/"}),
              0)
        << out << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();
    const std::string bytes = gamerun::ReadText(trk / "heightmap.f32");
    ASSERT_EQ(bytes.size(), before.size() * 4);
    std::vector<float> h(before.size());
    std::memcpy(h.data(), bytes.data(), bytes.size());
    auto at = [&](const std::vector<float>& v, int r, int c) { return v[size_t(r) * Side + size_t(c)]; };

    // The strokes from left to right on the screen, about 32 columns apart; seen this way
    // the heightmap's columns run from right to left: Smooth, Height, Filter in the file.
    std::vector<int> cols;
    for (int c = 0; c < Side; ++c)
        for (int r = 0; r < Side; ++r)
            if (std::abs(at(h, r, c) - at(before, r, c)) > 1e-4f)
            {
                cols.push_back(c);
                break;
            }
    std::vector<Stroke> found;
    for (int c : cols)
    {
        if (found.empty() || c > found.back().c1 + 3) found.push_back(Stroke{});
        Stroke& k = found.back();
        for (int r = 0; r < Side; ++r)
            if (std::abs(at(h, r, c) - at(before, r, c)) > 1e-4f)
            {
                k.r0 = std::min(k.r0, r), k.r1 = std::max(k.r1, r), k.c0 = std::min(k.c0, c), k.c1 = std::max(k.c1, c);
                ++k.cells;
            }
    }
    ASSERT_EQ(found.size(), 3u) << "one stroke in each mode";
    const Stroke s[3] = {found[2], found[1], found[0]};
    const char* names[] = {"smooth", "height", "filter"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        ASSERT_GT(s[i].cells, 100) << "the stroke reached the terrain";
        // every changed cell lies in one brush square: nothing away from the strokes moved
        EXPECT_LE(s[i].r1 - s[i].r0, 20) << "within the brush of 20 cells";
        EXPECT_LE(s[i].c1 - s[i].c0, 20);
    }

    // Smooth pulls the cells to the average under the brush: ripples and ramp flatten
    // there, to about the ramp's height at the middle.
    {
        SCOPED_TRACE("smooth");
        const int r = s[0].Row(), c = s[0].Col();
        float lo = 1e9f, hi = -1e9f;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) lo = std::min(lo, at(h, r + dr, c + dc)), hi = std::max(hi, at(h, r + dr, c + dc));
        EXPECT_LT(hi - lo, 0.1f) << "was " << 2 * Ripple + 2 * Ramp;
        EXPECT_NEAR(at(h, r, c), RampAt(c), 0.3f);
        EXPECT_LT(std::abs(at(h, r, c + 2) - at(h, r, c - 2)) / 4.f, Ramp / 4.f) << "the ramp flattened";
    }
    // Height pulls every cell towards the brush's height of 10, the middle all the way.
    {
        SCOPED_TRACE("height");
        const int r = s[1].Row(), c = s[1].Col();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) EXPECT_NEAR(at(h, r + dr, c + dc), 10.f, 0.05f) << dr << " " << dc;
        for (int rr = s[1].r0; rr <= s[1].r1; ++rr)
            for (int cc = s[1].c0; cc <= s[1].c1; ++cc)
                ASSERT_LE(std::abs(at(h, rr, cc) - 10.f), std::abs(at(before, rr, cc) - 10.f) + 1e-3f) << rr << " " << cc;
    }
    // Filter blurs: the ripples go, the ramp, which a blur keeps, stays.
    {
        SCOPED_TRACE("filter");
        const int r = s[2].Row(), c = s[2].Col();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                EXPECT_NEAR(at(h, r + dr, c + dc), RampAt(c + dc), 0.15f) << dr << " " << dc;
        EXPECT_NEAR((at(h, r, c + 2) - at(h, r, c - 2)) / 4.f, Ramp, 0.05f) << "the ramp kept";
    }
    e2e::PngReader png;
    const fs::path shot = home / "shots" / "106_RenderWindow_colour.png";
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(png.Load(shot).Contrast(), 0.1f) << "the edited terrain, drawn";
    KeepShot(shot, "sculpted.png");
}

// A stroke held while a track update waits lands on neither the old terrain nor the
// records: it is held back until the terrain is rebuilt, then goes on, and the save
// holds what was stroked.
TEST_F(BrushModesProgramTest, AStrokeWaitsWhileTheTrackUpdateIsPending)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdBrushWait", SmallWindow);
    const std::string was = gamerun::ReadText(trk / "heightmap.f32");
    Press("brush_stroke_update.press");
    const size_t updating = log.find("Status: Updating");
    ASSERT_NE(updating, std::string::npos) << Tail();
    const size_t held = log.find("Brush: stroke held back while the track update waits", updating);
    ASSERT_NE(held, std::string::npos) << "the stroke waited for the update\n" << Tail();
    const size_t updated = log.find("Status: Updated", held);
    ASSERT_NE(updated, std::string::npos) << Tail();
    EXPECT_EQ(log.find("Brush: stroke held back", updated), std::string::npos) << "and went on after it";

    const std::string now = gamerun::ReadText(trk / "heightmap.f32");
    ASSERT_EQ(now.size(), was.size());
    std::vector<float> a(was.size() / 4), b(now.size() / 4);
    std::memcpy(a.data(), was.data(), was.size());
    std::memcpy(b.data(), now.data(), now.size());
    size_t raised = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_TRUE(std::isfinite(b[i])) << i;
        ASSERT_GE(b[i], a[i] - 1e-4f) << i << ": a left-button Deform stroke only raises";
        raised += b[i] > a[i] + 1e-4f;
    }
    EXPECT_GT(raised, 10u) << "the stroke is in the saved heights";
}
