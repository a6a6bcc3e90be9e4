/*
 * Feeds made-up key states to ListStepKeys frame by frame and checks the list step each Update
 * returns. One test runs a table of separate holds, the other takes a single object through press,
 * release and new press.
 */
#include "keys/ListStepKeys.h"
#include <SDL_scancode.h>
#include <gtest/gtest.h>
#include <vector>

// A held list key steps at once, then every 0.15 s; the modifiers choose the size.
TEST(ListStepKeys, HeldKeysStepAtOnceThenRepeat)
{
    struct Case
    {
        const char* what;
        std::vector<SDL_Scancode> held;
        bool alt, ctrl;
        float dt;
        std::vector<int> steps; // per frame
    };
    // Ctrl makes a row or a page of 8 four times larger; Alt has no single factor, giving 16 and
    // 64. At 0.04 s a frame the repeat comes four frames after a step, 0.16 s being the first sum
    // past 0.15.
    const Case cases[] = {
        {"down: once, then after 0.15 s", {SDL_SCANCODE_DOWN}, false, false, 0.04f, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"keypad up", {SDL_SCANCODE_KP_8}, false, false, 0.1f, {-1, 0, -1, 0}},
        {"page down with Ctrl", {SDL_SCANCODE_PAGEDOWN}, false, true, 0.2f, {32, 32}},
        {"page up with Alt", {SDL_SCANCODE_KP_9}, true, false, 0.2f, {-64}},
        {"down with Alt", {SDL_SCANCODE_DOWN}, true, false, 0.2f, {16}},
        {"up with Ctrl", {SDL_SCANCODE_UP}, false, true, 0.2f, {-4}},
        {"down wins over up", {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, false, false, 0.2f, {1}},
        {"page down wins over page up", {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN}, false, false, 0.2f, {8}},
        {"a stopped clock steps nothing", {SDL_SCANCODE_DOWN}, false, false, 0.f, {0, 0}},
        {"other keys step nothing", {SDL_SCANCODE_A}, false, false, 0.2f, {0, 0}},
    };
    for (const Case& c : cases)
    {
        // Fresh for each case, as a wait left from the last hold could swallow the first step.
        ListStepKeys k;
        std::array<uint8_t, 512> keys{};
        for (SDL_Scancode s : c.held) keys[size_t(s)] = 1;
        std::vector<int> got;
        for (size_t i = 0; i < c.steps.size(); ++i) got.push_back(k.Update(keys, c.alt, c.ctrl, c.dt));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

TEST(ListStepKeys, ReleasingTheKeyStepsAgainAtTheNextPress)
{
    ListStepKeys k;
    std::array<uint8_t, 512> keys{};
    keys[SDL_SCANCODE_DOWN] = 1;
    EXPECT_EQ(k.Update(keys, false, false, 0.05f), 1);
    EXPECT_EQ(k.Update(keys, false, false, 0.05f), 0);
    keys[SDL_SCANCODE_DOWN] = 0;
    // The release needs its own Update: between two calls with the same keys it would go unseen.
    EXPECT_EQ(k.Update(keys, false, false, 0.05f), 0);
    keys[SDL_SCANCODE_DOWN] = 1;
    EXPECT_EQ(k.Update(keys, false, false, 0.05f), 1) << "a new press is not held back by the old repeat";
}
