// A paint chosen on the paints page, played from a key recording through the game
// program (Alt+W opens the page, Down steps through the palette), is kept at exit
// and paints the car of the next run's race.
#include "GameRun.h"
#include "Pictures.h"
#include "common/config/CfgFile.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Blue paint pixels where the follow camera shows the car.
int BluePixels(const e2e::Picture& p)
{
    int n = 0;
    for (uint32_t y = p.img.getHeight() / 3; y < p.img.getHeight(); ++y)
        for (uint32_t x = p.img.getWidth() / 4; x < p.img.getWidth() * 3 / 4; ++x)
        {
            const Ogre::ColourValue c = p.img.getColourAt(x, y, 0);
            n += c.b > 0.3f && c.b > 1.6f * c.r && c.b > 1.1f * c.g;
        }
    return n;
}
} // namespace

TEST(PaintRace, PaintPickedInTheMenuPaintsTheCarAfterARestart)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_paint_race_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "menu_paint_pick.cfg"));
    std::string out;
    ASSERT_EQ(gamerun::Run(home, {"--ut_playback=" + (e2e::RecordingsDir() / "menu_paint_pick.json").string(),
                                  "--ut_output=" + (home / "shots").string()},
                           out),
              0)
        << out;

    //  the second palette paint is player 1's now, in the saved paint file
    CfgFile palette, paints, settings;
    ASSERT_TRUE(palette.Load(std::string(VL_SOURCE_DIR) + "/data/config/paints.ini"));
    ASSERT_TRUE(paints.Load((home / "vellora3" / "paint.cfg").string())) << out;
    ASSERT_TRUE(settings.Load((home / "vellora3" / "game.cfg").string()));
    int chosen = -2;
    settings.Get("gui.car_clr", chosen);
    EXPECT_EQ(chosen, 1) << gamerun::ReadText(home / "vellora3" / "Ogre.log");
    for (const char* key : {"0hue", "0sat", "0val", "rough"})
    {
        float want = -1, got = -2;
        palette.Get(std::string("001.") + key, want);
        paints.Get(std::string("car1.") + key, got);
        EXPECT_FLOAT_EQ(got, want) << key;
    }

    //  the next run races with it: a blue car where the red one was
    out.clear();
    std::string text = gamerun::ReadText(home / "vellora3" / "game.cfg");
    const size_t at = text.find("\nautostart = off");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 16, "\nautostart = on");
    std::ofstream(home / "vellora3" / "game.cfg") << text;
    const std::string shot = (home / "race.png").string();
    ASSERT_EQ(gamerun::Run(home, {"--frames=45", "--screenshot=" + shot}, out), 0) << out;
    e2e::PngReader png;
    const e2e::Picture& pic = png.Load(shot);
    EXPECT_GT(BluePixels(pic), 1500) << shot;
    EXPECT_LT(pic.RedPixels(), 300) << shot;
    if (!HasFailure()) fs::remove_all(home);
}
