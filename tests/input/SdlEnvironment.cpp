// Key names need SDL's keymap, which exists only once video is up; the dummy
// driver gives it without a display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
class SdlEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

const auto* const sdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);
} // namespace
