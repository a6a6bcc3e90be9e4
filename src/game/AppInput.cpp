// Keys and the input control systems: the car actions the simulation reads and the
// global actions (show the menu, restart the race).
#include "App.h"
#include "common/gui/CGuiCom.h"
#include "common/Log.h"
#include "common/Settings.h"
#include "input/Channel.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include "vehicle/CarPerfTest.h"
#include <MyGUI.h>

namespace
{
// The values are compared with channel->getNumber() in onChannelChanged, so the order is part of
// the binding contract: a name put in the middle would shift the ones after it, and RestartGame
// would no longer be 3.
enum GlobalAction
{
    ShowOptions = 0,
    PrevTab,
    NextTab,
    RestartGame,
    ResetGame,
    Screenshot,
    PrevTab2,
    NextTab2
};
} // namespace

// Until this has run playerInput is null, and onKeyDown and onKeyUp then pass no key to the
// bindings.
void App::CreateInput()
{
    LoadInputBindings();
    playerInput = std::make_unique<PlayerInputState>(*this);
    playerInput->RebuildActions();
}

// Gives null both for a number outside 0..Players-1 and for a player without a control system. The
// array keeps ownership, so callers must not delete the result.
ICS::InputControlSystem* App::PlayerInput(int player)
{
    return player >= 0 && player < Players ? inputPlayers[player].get() : nullptr;
}

void App::onKeyDown(const SDL_Event& evt)
{
    bool takenByBinding = false;
    if (playerInput)
        playerInput->HandleInput(
            [&]
            {
                // A control system answers false when it used the key. The loop does not stop at
                // the first taker, so one key can drive a global action and several players at
                // once.
                if (inputGlobal && !inputGlobal->onKeyDown(evt.key)) takenByBinding = true;
                for (auto& p : inputPlayers)
                    if (p && !p->onKeyDown(evt.key)) takenByBinding = true;
            });
    // The flag is read right after HandleInput, which therefore has to run the lambda before it
    // returns. A bound key goes no further: it neither quits nor reaches the GUI.
    if (takenByBinding) return;

    const SDL_Scancode sc = evt.key.keysym.scancode;
    if (sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL) ctrlHeld = true;
    if (sc == SDL_SCANCODE_LSHIFT || sc == SDL_SCANCODE_RSHIFT) shiftHeld = true;
    if (sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT) altHeld = true;

    if (sc == SDL_SCANCODE_ESCAPE && pSet && pSet->escquit)
    {
        Quit();
        return;
    }
    if (sc == SDL_SCANCODE_F11 && guiCom)
    {
        guiCom->NextFpsMode(); // the frame-rate box's next mode, also on the graphics page
        return;
    }
    // Comes after Escape and F11, so those two still work with Ctrl held.
    if (ctrlHeld) return; // never injected into the GUI
    if (guiShown && GameGuiKey(evt.key.keysym.sym)) return;
    if (mGui && guiShown)
        MyGUI::InputManager::getInstance().injectKeyPress(
            MyGUI::KeyCode::Enum(LookupSdlKey(SdlKeyToMyGui, evt.key.keysym.sym)));
}

// Unlike a press, a release is not held back when a binding uses the key: the control systems, the
// modifier flags and a shown GUI all get it.
void App::onKeyUp(const SDL_Event& evt)
{
    if (playerInput)
        playerInput->HandleInput(
            [&]
            {
                if (inputGlobal) inputGlobal->onKeyUp(evt.key);
                for (auto& p : inputPlayers)
                    if (p) p->onKeyUp(evt.key);
            });
    const SDL_Scancode sc = evt.key.keysym.scancode;
    if (sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL) ctrlHeld = false;
    if (sc == SDL_SCANCODE_LSHIFT || sc == SDL_SCANCODE_RSHIFT) shiftHeld = false;
    if (sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT) altHeld = false;
    if (mGui && guiShown)
        MyGUI::InputManager::getInstance().injectKeyRelease(
            MyGUI::KeyCode::Enum(LookupSdlKey(SdlKeyToMyGui, evt.key.keysym.sym)));
}

// Values other than exactly 1 are dropped, so the return to rest when a key is let go does not
// trigger the action again.
void App::onChannelChanged(ICS::Channel* channel, float currentValue, float /*previousValue*/)
{
    if (currentValue != 1.f || !channel || !pSet) return; // only the start of an action
    switch (channel->getNumber())
    {
    case ShowOptions:
        if (!altHeld) guiShown = !guiShown;
        break;
    case RestartGame:
        // Ctrl makes this a performance test. Its track has to be in the menu's setup before
        // NewGame runs, because NewGame copies that setup unless keepGameSetup is set. Shift
        // forces the track to be loaded again.
        if (ctrlHeld)
        {
            pSet->gui.track = CarPerfTest::Track;
            pSet->gui.track_user = false;
        }
        NewGame(shiftHeld, ctrlHeld);
        break;
    default: break;
    }
}
