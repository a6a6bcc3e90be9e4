// The input tab of the options in the game: each player action's value bar follows
// its control while the keys are held and falls back when they are let go.
#include "GameRun.h"
#include "e2e/InProcessGame.h"
#include "RaceHome.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "game/app/App.h"
#include "game/gui/input/InputPage.h"
#include "input/InputAction.h"
#include <MyGUI.h>
#include <OgreImage.h>
#include <OgreRenderWindow.h>
#include <SDL_events.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
MyGUI::Widget* Shown(const std::string& name) { return e2e::ShownWidget(name); }
void Click(SdlInputHandler& input, MyGUI::Widget* w) { e2e::InjectClick(input, w); }

// The tab control's button with that caption, found where the player sees it: along its bar.
MyGUI::Widget* TabButton(MyGUI::TabControl* tabs, const MyGUI::UString& caption)
{
    const MyGUI::IntCoord c = tabs->getAbsoluteCoord();
    for (int y = c.top + 4; y < c.top + 40; y += 6)
        for (int x = c.left + 2; x < c.right(); x += 4)
            if (auto* b = MyGUI::LayerManager::getInstance().getWidgetFromPoint(x, y))
                if (auto* button = b->castType<MyGUI::Button>(false); button && button->getCaption() == caption)
                    return button;
    return nullptr;
}

// The value bar of player 1's action of that name.
MyGUI::ImageBox* Bar(const std::string& action)
{
    auto* tabs = MyGUI::Gui::getInstance().findWidget<MyGUI::TabControl>("SubTabInput", false);
    if (!tabs || tabs->getItemCount() == 0) return nullptr;
    MyGUI::TabItem* item = tabs->getItemAt(0);
    for (size_t i = 0; i < item->getChildCount(); ++i)
        if (auto* img = item->getChildAt(i)->castType<MyGUI::ImageBox>(false))
            if (const InputAction* a = img->getUserData<InputAction>(false); a && a->name == action) return img;
    return nullptr;
}
// The lit share of a bar as the window shows it: the bar picture is lit blue left
// of its edge and dark right of it.
float LitShare(Ogre::RenderWindow* win, MyGUI::Widget* bar)
{
    Ogre::Image shot(Ogre::PF_BYTE_RGBA, win->getWidth(), win->getHeight());
    win->copyContentsToMemory(Ogre::Box(0, 0, shot.getWidth(), shot.getHeight()), shot.getPixelBox());
    const MyGUI::IntCoord c = bar->getAbsoluteCoord();
    const int y = c.top + c.height / 2;
    int lit = 0, n = 0;
    for (int x = c.left + 1; x < c.right() - 1; ++x, ++n)
    {
        const Ogre::ColourValue p = shot.getColourAt(size_t(x), size_t(y), 0);
        if (p.b > 0.7f && p.g > 0.35f) ++lit;
    }
    return n ? float(lit) / float(n) : 0.f;
}
} // namespace

TEST(InputBars, FollowTheHeldKeysOnTheInputTab)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_inputbars_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "input_bars.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the options window's rows inside the window
    const e2e::RemovedAtEnd gone{home};
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    const double dt = 1.0 / 30.0;
    auto frames = [&](int n)
    {
        for (int i = 0; i < n; ++i) game.Frame(dt);
    };
    frames(5);
    ASSERT_NE(Shown("OptionsWnd"), nullptr) << "the options window is not open";
    auto* tabs = MyGUI::Gui::getInstance().findWidget<MyGUI::TabControl>("TabWndOptions", false);
    ASSERT_TRUE(tabs && tabs->getItemCount() > 2);
    MyGUI::Widget* inputTab = TabButton(tabs, tabs->getItemNameAt(2));
    ASSERT_NE(inputTab, nullptr);
    Click(input, inputTab);
    frames(3);
    ASSERT_EQ(tabs->getIndexSelected(), 2u);

    MyGUI::ImageBox *throttle = Bar("Throttle"), *steering = Bar("Steering"), *brake = Bar("Brake");
    ASSERT_TRUE(throttle && steering && brake) << "no value bars";
    ASSERT_NE(Shown(steering->getName()), nullptr);
    EXPECT_EQ(steering->getName().rfind("bar_", 0), 0u);
    // both are scaled with the options window, each rounded on its own
    EXPECT_NEAR(steering->getWidth(), 2 * throttle->getWidth(), 1) << "the two-way bar is twice a pedal's";
    Ogre::RenderWindow* win = game.gs->getRenderWindow();
    auto lit = [&](MyGUI::ImageBox* b) { return LitShare(win, b); };
    // at rest: pedals show their dark end, steering the middle
    EXPECT_LT(lit(throttle), 0.1f);
    EXPECT_LT(lit(brake), 0.1f);
    EXPECT_NEAR(lit(steering), 0.5f, 0.1f);

    struct Case
    {
        SDL_Keycode key;
        MyGUI::ImageBox* bar;
        float held, rest;
    };
    for (const Case c : {Case{SDLK_UP, throttle, 1.f, 0.f}, Case{SDLK_DOWN, brake, 1.f, 0.f},
                         Case{SDLK_RIGHT, steering, 1.f, 0.5f}, Case{SDLK_LEFT, steering, 0.f, 0.5f}})
    {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        e2e::InjectKey(input, c.key, SDL_GetScancodeFromKey(c.key), true);
        frames(30);
        EXPECT_NEAR(lit(c.bar), c.held, 0.1f) << "a second held: the whole travel";
        e2e::InjectKey(input, c.key, SDL_GetScancodeFromKey(c.key), false);
        frames(30);
        EXPECT_NEAR(lit(c.bar), c.rest, 0.1f) << "let go";
    }

    (void)app;
}

TEST(InputBars, WindowOverThePictureByValue)
{
    struct Case
    {
        int type;
        float value;
        int left;
    };
    const Case cases[] = {
        {ActionAxis, 0.5f, 192}, {ActionAxis, 0.f, 256},    {ActionAxis, 1.f, 128},      {ActionAxis, 0.75f, 160},
        {ActionAxis, -1.f, 256}, {ActionOneWayAxis, 0.f, 256}, {ActionOneWayAxis, 1.f, 128},
        {ActionOneWayAxis, 0.5f, 192}, {ActionButton, 1.f, 128}, {ActionOneWayAxis, 2.f, 128},
    };
    for (const Case& c : cases)
    {
        const InputPage::BarWindow w = InputPage::BarWindowOf(c.type, c.value);
        EXPECT_EQ(w.left, c.left) << "type " << c.type << " value " << c.value;
        EXPECT_EQ(w.width, 128);
    }
}
