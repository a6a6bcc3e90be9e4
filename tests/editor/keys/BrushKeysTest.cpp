// The brush keys' rules on one frame, and what the brush window's rows show.
#include "keys/BrushKeys.h"
#include "terrain/TerrainBrush.h"
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace
{
// The brush values that the keys and the wheel can change, taken out so a case can state its
// result as an edit of the starting values.
struct Fields
{
    float size, intensity, power, frequency, offsetX, offsetY, filter;
};
// The order must follow the members of Fields: all are floats, so a swapped pair would still
// compile.
Fields Of(const TerrainBrush& b) { return {b.size, b.intensity, b.power, b.frequency, b.offsetX, b.offsetY, b.filter}; }
} // namespace

// The mode brush starts at size 20, force 20, power 2, frequency 1, offsets 0 and 1,
// filter 2; s = 1 makes the held-key factors 0.96 and 1.04 and the offset step 0.3.
TEST(BrushKeys, EachKeyAndWheelTurnChangesItsFieldOnly)
{
    // One frame of input and the edit it should make. The change runs on a copy of the starting
    // values, so a field it does not touch is expected to stay as it was.
    struct Case
    {
        const char* what;
        std::vector<SDL_Scancode> held;
        bool alt, ctrl, shift;
        int wheel;
        float s;
        std::function<void(Fields&)> change;
        int masks; // fields whose change needs a new mask
    };
    // A wheel turn adds 8 x s to the size: 20 - 8 = 12 at s = 1, 20 + 2 = 22 at s = 0.25, and four
    // times that step gives 28. With Alt the power moves by 0.8 x s. With Shift the force still
    // moves by 8 at s = 0.05, so the small step is made up for. Held keys multiply instead, as in
    // 20 x 0.96 = 19.2, except for the offsets, which move by 0.3. K and L change two fields and
    // so count two masks, while the force counts none.
    const Case cases[] = {
        {"wheel away: smaller", {}, false, false, false, 1, 1.f, [](Fields& f) { f.size = 12.f; }, 1},
        {"wheel towards: larger", {}, false, false, false, -1, 0.25f, [](Fields& f) { f.size = 22.f; }, 1},
        {"wheel with Ctrl's step four times: four times the change", {}, false, true, false, -1, 1.f,
         [](Fields& f) { f.size = 28.f; }, 1},
        {"wheel with Alt: the power", {}, true, false, false, -1, 1.f, [](Fields& f) { f.power = 2.8f; }, 1},
        {"wheel with Shift: the force at the unshifted rate", {}, false, false, true, 1, 0.05f,
         [](Fields& f) { f.intensity = 12.f; }, 0},
        {"-", {SDL_SCANCODE_MINUS}, false, false, false, 0, 1.f, [](Fields& f) { f.size = 19.2f; }, 1},
        {"=", {SDL_SCANCODE_EQUALS}, false, false, false, 0, 1.f, [](Fields& f) { f.size = 20.8f; }, 1},
        {"[ needs no mask", {SDL_SCANCODE_LEFTBRACKET}, false, false, false, 0, 1.f,
         [](Fields& f) { f.intensity = 19.2f; }, 0},
        {"]", {SDL_SCANCODE_RIGHTBRACKET}, false, false, false, 0, 1.f, [](Fields& f) { f.intensity = 20.8f; }, 0},
        {";", {SDL_SCANCODE_SEMICOLON}, false, false, false, 0, 1.f, [](Fields& f) { f.power = 1.92f; }, 1},
        {"'", {SDL_SCANCODE_APOSTROPHE}, false, false, false, 0, 1.f, [](Fields& f) { f.power = 2.08f; }, 1},
        {"K: power and y offset", {SDL_SCANCODE_K}, false, false, false, 0, 1.f,
         [](Fields& f) { f.power = 1.92f, f.offsetY = 0.7f; }, 2},
        {"L: power and y offset", {SDL_SCANCODE_L}, false, false, false, 0, 1.f,
         [](Fields& f) { f.power = 2.08f, f.offsetY = 1.3f; }, 2},
        {"Ctrl+K: the y offset only", {SDL_SCANCODE_K}, false, true, false, 0, 1.f,
         [](Fields& f) { f.offsetY = 0.7f; }, 1},
        {"Ctrl+L: the y offset only", {SDL_SCANCODE_L}, false, true, false, 0, 1.f,
         [](Fields& f) { f.offsetY = 1.3f; }, 1},
        {"O", {SDL_SCANCODE_O}, false, false, false, 0, 1.f, [](Fields& f) { f.frequency = 0.96f; }, 1},
        {"P", {SDL_SCANCODE_P}, false, false, false, 0, 1.f, [](Fields& f) { f.frequency = 1.04f; }, 1},
        {"9", {SDL_SCANCODE_9}, false, false, false, 0, 1.f, [](Fields& f) { f.offsetX = -0.3f; }, 1},
        {"0", {SDL_SCANCODE_0}, false, false, false, 0, 1.f, [](Fields& f) { f.offsetX = 0.3f; }, 1},
        {"1", {SDL_SCANCODE_1}, false, false, false, 0, 1.f, [](Fields& f) { f.filter = 1.92f; }, 1},
        {"2", {SDL_SCANCODE_2}, false, false, false, 0, 1.f, [](Fields& f) { f.filter = 2.08f; }, 1},
        {"two keys: both, a mask each", {SDL_SCANCODE_EQUALS, SDL_SCANCODE_P}, false, false, false, 0, 1.f,
         [](Fields& f) { f.size = 20.8f, f.frequency = 1.04f; }, 2},
        {"nothing held", {}, false, false, false, 0, 1.f, [](Fields&) {}, 0},
    };
    for (const Case& c : cases)
    {
        // One byte for each scancode, all released at first; 512 covers SDL's whole scancode
        // range.
        std::array<uint8_t, 512> keys{};
        for (SDL_Scancode k : c.held) keys[size_t(k)] = 1;
        // A fresh brush for each case, so no change carries over into the next one.
        TerrainBrush b = TerrainBrush::ModeDefault();
        Fields want = Of(b);
        c.change(want);
        // The brush is changed in place and the return value is the number of mask rebuilds asked
        // for. The input holds only a pointer to keys, which must outlive the call.
        const int masks = ApplyBrushKeys(b, c.s, BrushKeysInput{&keys, c.alt, c.ctrl, c.shift, c.wheel});
        const Fields got = Of(b);
        EXPECT_EQ(masks, c.masks) << c.what;
        EXPECT_FLOAT_EQ(got.size, want.size) << c.what;
        EXPECT_FLOAT_EQ(got.intensity, want.intensity) << c.what;
        EXPECT_FLOAT_EQ(got.power, want.power) << c.what;
        EXPECT_FLOAT_EQ(got.frequency, want.frequency) << c.what;
        EXPECT_FLOAT_EQ(got.offsetX, want.offsetX) << c.what;
        EXPECT_FLOAT_EQ(got.offsetY, want.offsetY) << c.what;
        EXPECT_FLOAT_EQ(got.filter, want.filter) << c.what;
    }
}

// With the held-key factor taken as 1 - 0.04 x s, s = 8 gives 0.68 a frame. The force falls from
// 20 to below 0.1 after 14 frames and must then rest on its floor. The size would shrink past the
// smallest float to exactly zero long before 2000 frames, so it needs a lower bound too.
TEST(BrushKeys, TheForceStopsAtATenthAndNoFrameMakesASizeZero)
{
    std::array<uint8_t, 512> keys{};
    keys[SDL_SCANCODE_LEFTBRACKET] = keys[SDL_SCANCODE_MINUS] = 1;
    TerrainBrush b = TerrainBrush::ModeDefault();
    for (int i = 0; i < 2000; ++i) ApplyBrushKeys(b, 8.f, BrushKeysInput{&keys, false, false, false, 0});
    EXPECT_FLOAT_EQ(b.intensity, 0.1f);
    EXPECT_GT(b.size, 0.f);

    b.intensity = 0.02f; // from a damaged file: raised at once
    // No key is held and the wheel is still, so the floor has to be applied on each call and not
    // just when a force key is down.
    ApplyBrushKeys(b, 1.f, BrushKeysInput{});
    EXPECT_FLOAT_EQ(b.intensity, 0.1f);
}

TEST(BrushRows, NoiseRowsShowFromTheFirstNoiseShapeOn)
{
    // Indexed by shape. The last entry stands for shape 5, which is past the named ones and must
    // give an empty name.
    const char* names[] = {"#{Brush_ShapeTriangle}", "#{Brush_ShapeSinus}", "#{Brush_ShapeN-gon}",
                           "#{Brush_ShapeNoise}", "#{Brush_ShapeNoise2}", ""};
    for (int shape = 0; shape <= 5; ++shape)
    {
        TerrainBrush b = TerrainBrush::ModeDefault();
        // Three different values, so that a row showing the wrong field is noticed: row 5 is the
        // frequency, row 6 the octaves and row 7 the x offset. A hidden row must have an empty
        // value as well.
        b.shape = shape, b.octaves = 7, b.frequency = 0.25f, b.offsetX = -3.5f;
        const auto r = BrushRows(b, BrushRowsInput{});
        EXPECT_EQ(r[4].value, names[shape]) << shape;
        const bool noise = shape >= 3; // a damaged file's shape past the table shows them too
        for (int i = 5; i <= 7; ++i) EXPECT_EQ(r[size_t(i)].visible, noise) << shape << " row " << i;
        EXPECT_EQ(r[6].value, noise ? "7" : "") << shape;
        EXPECT_EQ(r[5].value, noise ? "0.25" : "") << shape;
        EXPECT_EQ(r[7].value, noise ? "-3.5" : "") << shape;
    }
}

// Rows 8 and 9 change their meaning with the edit mode. The lock text sits in row 9's key cell in
// every mode, even when the rest of the row is empty.
TEST(BrushRows, ModeRowsTerrainCounterAndLock)
{
    TerrainBrush b = TerrainBrush::ModeDefault();
    b.height = 36.3f, b.filter = 1.5f;
    struct Case
    {
        const char* what;
        EditMode mode;
        bool hasSpot, spotValid, locked;
        const char *label8, *value8, *key8, *label9, *value9, *key9;
        float green8;
    };
    // In height mode row 8 needs a valid spot under the cursor, while row 9 only needs that one
    // was found before. So off the terrain the set height goes away and 12.5 stays, and before the
    // first spot only row 9's label is left.
    const Case cases[] = {
        {"deform: rows 8 and 9 empty", EditMode::Deform, true, true, false, "", "", "", "", "", "", 0.8f},
        {"smooth, locked: only the lock", EditMode::Smooth, true, true, true, "", "", "", "", "", "#{Lock}", 0.8f},
        {"filter: its radius and keys", EditMode::Filter, true, true, false, "#{Brush_Filter}", "1.5", "  1 2", "",
         "", "", 0.8f},
        {"height over the terrain: the set height, dragged with RMB", EditMode::Height, true, true, false,
         "#{Brush_Height}", "36.3", "RMB", "#{Brush_CurrentH}", "12.5", "", 1.f},
        {"height off the terrain: the last height found still shows", EditMode::Height, true, false, true, "", "",
         "", "#{Brush_CurrentH}", "12.5", "#{Lock}", 1.f},
        {"height before any spot", EditMode::Height, false, false, false, "", "", "", "#{Brush_CurrentH}", "", "",
         1.f},
    };
    for (const Case& c : cases)
    {
        BrushRowsInput in;
        // The terrain index counts from zero and is shown from one: 1 of 3 reads "2 / 3".
        in.mode = c.mode, in.terrain = 1, in.terrains = 3;
        // The spot height is filled in for every case, so the empty value before any spot must
        // come from hasSpot and not from a zero height.
        in.hasSpot = c.hasSpot, in.spotValid = c.spotValid, in.spotHeight = 12.5f, in.locked = c.locked;
        const auto r = BrushRows(b, in);
        EXPECT_EQ(r[0].value, "2 / 3") << c.what;
        EXPECT_EQ(r[8].label, c.label8) << c.what;
        EXPECT_EQ(r[8].value, c.value8) << c.what;
        EXPECT_EQ(r[8].key, c.key8) << c.what;
        EXPECT_EQ(r[9].label, c.label9) << c.what;
        EXPECT_EQ(r[9].value, c.value9) << c.what;
        EXPECT_EQ(r[9].key, c.key9) << c.what;
        // Colour component 1 is green: 1.0 for row 8 in height mode and 0.8 in the others, even
        // where the row is empty.
        EXPECT_FLOAT_EQ(r[8].colour[1], c.green8) << c.what;
    }
}
