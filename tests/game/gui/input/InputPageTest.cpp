// The input bindings page over the game's real layouts and input systems: a click
// waits for a key and binds it, the player's input file is saved and the new key
// drives the action; Escape ends a wait binding nothing; a right click unbinds;
// a joystick axis moved while waiting is bound; typed speeds stay within 0 .. 6.
#include "MenuAppTest.h"
#include "game/gui/input/InputPage.h"
#include "input/Control.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include <MyGUI.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// Plays keys and clicks straight into the app's handlers and the widgets' events, so no window
// focus is needed. The tests then compare what the button shows, what the control system has
// bound, what the file holds and what value the action gives.
class InputPageTest : public MenuAppTest
{
protected:
    InputPageTest() : MenuAppTest("inputpage") {}
    void SetUp() override
    {
        MenuAppTest::SetUp();
        app->CreateInput();
        gui->InitGui(); // the input page is bound by the build itself
        gui->GuiShortcut(MenuOptions, 2, 0, -1);
    }
    // The binding button of a player 1 action.
    MyGUI::Button* Row(const std::string& action)
    {
        MyGUI::TabItem* item = win->gui->findWidget<MyGUI::TabControl>("SubTabInput")->getItemAt(0);
        for (size_t k = 0; k < item->getChildCount(); ++k)
        {
            MyGUI::Widget* w = item->getChildAt(k);
            // With false, a widget holding other data or of another type gives null instead of
            // throwing, so labels and the like are skipped below.
            const InputAction* a = w->getUserData<InputAction>(false);
            auto* b = w->castType<MyGUI::Button>(false);
            // A button captioned ">" is passed over even if it carries the wanted action, which
            // leaves the one that shows the binding.
            if (a && b && a->name == action && b->getCaption() != ">") return b;
        }
        // This marks the test as failed but doesn't leave it, so the caller still gets a null.
        ADD_FAILURE() << "no row for " << action;
        return nullptr;
    }
    // Builds the event by hand and skips SDL's queue. The scancode is derived from the key, so
    // both fields name the same key whatever the keyboard layout.
    void Key(SDL_Keycode key, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        down ? app->onKeyDown(e) : app->onKeyUp(e);
    }
    // Clicks as the buttons report them (the window is smaller than the options).
    static void Click(MyGUI::Widget* b) { b->eventMouseButtonClick(b); }
    // MyGUI's click event doesn't tell which button was used; the pressed event does, so a right
    // click has to go through it.
    static void RightClick(MyGUI::Widget* b) { b->eventMouseButtonPressed(b, 0, 0, MyGUI::MouseButton::Right); }
    void Press(SDL_Keycode key) { Key(key, true), Key(key, false); }
    float Value(const std::string& action)
    {
        // The action is found by name, and its id is then the index into the values read for
        // player 0, the first player.
        for (const InputAction& a : app->playerInput->PlayerActions(0))
            if (a.name == action) return app->playerInput->ReadInputs(0).values[size_t(a.id)];
        return -1.f;
    }
    // Reads the file anew on each call, so a text taken before a change is not the one after it.
    std::string Saved() { return gamerunText(user / "input_p0.xml"); }
    static std::string gamerunText(const fs::path& p)
    {
        std::ifstream f(p);
        std::stringstream s;
        // A file that can't be opened adds nothing here, which gives an empty text.
        s << f.rdbuf();
        return s.str();
    }
};
} // namespace

TEST_F(InputPageTest, AClickWaitsForAKeyThatIsSavedAndDrives)
{
    MyGUI::Button* throttle = Row("Throttle");
    ASSERT_TRUE(throttle);
    const std::string before = throttle->getCaption();
    // The throttle needs a single key, so the wait is over after one press; steering below waits
    // for two.
    Click(throttle);
    EXPECT_TRUE(app->inputPage->Detecting());
    EXPECT_NE(throttle->getCaption().asUTF8(), before) << "it asks for a key";

    Press(SDLK_q);
    EXPECT_FALSE(app->inputPage->Detecting());
    EXPECT_EQ(throttle->getCaption().asUTF8(), "Q");
    ICS::InputControlSystem* ics = app->PlayerInputSystem(0);
    const InputAction* a = throttle->getUserData<InputAction>();
    EXPECT_EQ(ics->getKeyBinding(a->control, ICS::INCREASE), int(SDLK_q));
    EXPECT_NE(Saved().find("key=\"" + ICS::InputControlSystem::keyName(SDLK_q) + "\""), std::string::npos)
        << "the player's input file holds the new key:\n" << Saved();

    // the new key drives the throttle
    Key(SDLK_q, true);
    // The value moves with time rather than jumping, so one long step lets it reach its end before
    // it is read, both on the press and on the release.
    ics->update(2.f);
    EXPECT_GT(Value("Throttle"), 0.9f);
    Key(SDLK_q, false);
    ics->update(2.f);
    EXPECT_LT(Value("Throttle"), 0.1f);

    // taken from the action that had it: the brake loses Q when it is bound there
    MyGUI::Button* brake = Row("Brake");
    Click(brake);
    Press(SDLK_q);
    EXPECT_EQ(brake->getCaption().asUTF8(), "Q");
    // The action is still the throttle's, and 0 means that no key is bound.
    EXPECT_EQ(ics->getKeyBinding(a->control, ICS::INCREASE), 0);
    EXPECT_NE(throttle->getCaption().asUTF8(), "Q") << "the other row shows the change";
}

TEST_F(InputPageTest, EscapeEndsTheWaitAndARightClickUnbinds)
{
    MyGUI::Button* steer = Row("Steering");
    ASSERT_TRUE(steer);
    const InputAction* a = steer->getUserData<InputAction>();
    ICS::InputControlSystem* ics = app->PlayerInputSystem(0);
    // Left is the DECREASE side and right the INCREASE side. Both are kept to show that Escape
    // leaves each as it was.
    const int left = ics->getKeyBinding(a->control, ICS::DECREASE), right = ics->getKeyBinding(a->control, ICS::INCREASE);
    const std::string before = steer->getCaption();

    Click(steer);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(app->inputPage->Detecting());
    EXPECT_EQ(ics->getKeyBinding(a->control, ICS::DECREASE), left) << "Escape is never bound";
    EXPECT_EQ(ics->getKeyBinding(a->control, ICS::INCREASE), right);
    EXPECT_EQ(steer->getCaption().asUTF8(), before.c_str());

    // two keys for a steering-like axis: left, then right
    Click(steer);
    Press(SDLK_a);
    EXPECT_TRUE(app->inputPage->Detecting()) << "waits for the second key";
    Press(SDLK_d);
    EXPECT_EQ(steer->getCaption().asUTF8(), "A , D");

    RightClick(steer);
    EXPECT_EQ(ics->getKeyBinding(a->control, ICS::DECREASE), 0);
    EXPECT_EQ(ics->getKeyBinding(a->control, ICS::INCREASE), 0);
    // The right click alone updates the file; no other step saves it.
    EXPECT_EQ(Saved().find("key=\"" + ICS::InputControlSystem::keyName(SDLK_d) + "\""), std::string::npos) << Saved();
}

TEST_F(InputPageTest, AJoystickAxisMovedWhileWaitingIsBound)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    // A virtual device with 4 axes, 4 buttons and no hats, so the test needs no hardware. The
    // result is a device index, not the instance id that later events carry.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 4, 4, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Event plugged{};
    plugged.type = SDL_JOYDEVICEADDED;
    plugged.jdevice.which = device;
    app->onJoyDeviceAdded(plugged); // as the event loop opens a plugged-in one
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device);
    // SDL finds only opened joysticks by instance id, so a result here shows that the app's
    // handler opened the device.
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(instance);
    ASSERT_TRUE(joy);
    // The app has its own joystick numbers besides SDL's index and instance id; bindings and
    // captions use this one.
    const int id = app->joysticks.Ids().idOf(instance);
    ASSERT_GE(id, 0);
    ICS::InputControlSystem* ics = app->PlayerInputSystem(0);

    MyGUI::Button* throttle = Row("Throttle");
    Click(throttle);
    // The axis moves only after the click, as a motion binds just while the page waits. 30000 of
    // 32767 is about 0.92 of the full way.
    SDL_JoystickSetVirtualAxis(joy, 2, 30000);
    // The set value becomes an axis event only when SDL updates its joysticks.
    SDL_JoystickUpdate();
    bool seen = false;
    // Empties the whole queue but hands on only axis motions; other events are dropped.
    for (SDL_Event e; SDL_PollEvent(&e);)
        if (e.type == SDL_JOYAXISMOTION)
        {
            app->onJoyAxis(e, e.jaxis.axis);
            seen = true;
        }
    EXPECT_TRUE(seen) << "SDL gave no axis motion";
    EXPECT_FALSE(app->inputPage->Detecting());
    const InputAction* a = throttle->getUserData<InputAction>();
    EXPECT_EQ(ics->getJoystickAxisBinding(a->control, id, ICS::INCREASE), 2);
    EXPECT_TRUE(a->control->getInverted()) << "a pedal reads the axis from its far end";
    EXPECT_NE(throttle->getCaption().asUTF8().find("J" + std::to_string(id) + ".Axis 2"), std::string::npos)
        << throttle->getCaption();
    SDL_Event unplugged{};
    unplugged.type = SDL_JOYDEVICEREMOVED;
    // A removal event carries the instance id, where the added event carried the device index. The
    // app is told before the device is detached.
    unplugged.jdevice.which = instance;
    app->onJoyDeviceRemoved(unplugged);
    SDL_JoystickDetachVirtual(device);
}

TEST(InputPage, TypedSpeedsStayWithinTheirRange)
{
    struct Case
    {
        const char* typed;
        float speed;
    } cases[] = {{"3", 3.f}, {"2.5", 2.5f}, {"10", 6.f}, {"-4", 0.f}, {"abc", 0.f}, {"", 0.f}, {"nan", 0.f}};
    // Numbers out of range go to the nearer end, so 10 gives 6 and -4 gives 0, and text that is no
    // number gives 0. "nan" is a case of its own because it compares false with both limits and
    // could slip through a plain clamp.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(InputPage::SpeedOf(c.typed), c.speed) << c.typed;
}
