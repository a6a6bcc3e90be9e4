// The input control systems: the car actions the simulation reads; the keys and
// the global actions are in AppKeys.cpp and AppKeysActions.cpp.
#include "game/app/App.h"
#include "game/gui/input/InputPage.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"

void App::CreateInput()
{
    // the bindings page hears what the systems detect, so it is there before them
    if (!inputPage) inputPage = std::make_unique<InputPage>(this);
    bindingListener = inputPage.get();
    LoadInputBindings();
    playerInput = std::make_unique<PlayerInputState>(*this);
    playerInput->RebuildActions();
}

ICS::InputControlSystem* App::PlayerInput(int player)
{
    return player >= 0 && player < Players ? inputPlayers[player].get() : nullptr;
}
