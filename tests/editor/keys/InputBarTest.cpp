#include "keys/InputBar.h"
#include <SDL.h>
#include <cstdlib>
#include <string>
#include <gtest/gtest.h>

namespace
{
// SDL names keys from its keymap, which the video part sets up; the dummy driver needs no display.
class InputBar : public ::testing::Test
{
protected:
    // The driver is set for this suite only: programs the later tests start inherit the environment.
    static void SetUpTestSuite()
    {
        const char* was = std::getenv("SDL_VIDEODRIVER");
        hadDriver = was != nullptr;
        if (was) oldDriver = was;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite()
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (hadDriver) ::setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
        else ::unsetenv("SDL_VIDEODRIVER");
    }
    static inline bool hadDriver = false;
    static inline std::string oldDriver;

    std::array<uint8_t, 512> keys{};
    InputBarHints bar;
};
} // namespace

TEST_F(InputBar, HeldKeysModifiersAndButtonsInTheirOrder)
{
    keys[SDL_SCANCODE_A] = keys[SDL_SCANCODE_F4] = keys[SDL_SCANCODE_LSHIFT] = keys[SDL_SCANCODE_RCTRL] = 1;
    keys[SDL_SCANCODE_KP_8] = 1;
    InputBarHints::Mouse m;
    m.left = m.middle = true;
    EXPECT_EQ(bar.Update(keys, m, 0.016f),
              "   #D0F0D0Ctrl  #D0F0D0Shift  #C0FFFFLMB  #C0FFFFMMB  "
              "#FFFFFF#FFFFC0Num  8  #FFFFFFF4  #FFFFFFA  "); // SDL says "Keypad 8"
}

TEST_F(InputBar, AReleasedKeyStaysAFifthOfASecondAndANotchThirtyFrames)
{
    struct Step
    {
        bool held;
        int wheel;
        float dt;
        const char* line;
    } steps[] = {
        {true, 1, 0.05f, "   #FFFFFFQ  #D0D8FFWheel up"},
        {false, 0, 0.1f, "   #FFFFFFQ  #D0D8FFWheel up"},   // 0.15 s left
        {false, 0, 0.1f, "   #FFFFFFQ  #D0D8FFWheel up"},   // 0.05 s left
        {false, 0, 0.1f, "   #D0D8FFWheel up"},
        {false, -2, 0.1f, "   #D0D8FFWheel down"},
    };
    for (const Step& s : steps)
    {
        keys[SDL_SCANCODE_Q] = s.held;
        InputBarHints::Mouse m;
        m.wheel = s.wheel;
        EXPECT_EQ(bar.Update(keys, m, s.dt), s.line);
    }
    int frames = 1;
    while (bar.Update(keys, {}, 0.01f) == "   #D0D8FFWheel down") ++frames;
    EXPECT_EQ(frames, 30);
}
