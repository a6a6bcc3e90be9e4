// The input control systems: the car actions the simulation reads; the keys and
// the global actions are in AppKeys.cpp and AppKeysActions.cpp.
#include "game/app/App.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"

void App::CreateInput()
{
    LoadInputBindings();
    playerInput = std::make_unique<PlayerInputState>(*this);
    playerInput->RebuildActions();
}

ICS::InputControlSystem* App::PlayerInput(int player)
{
    return player >= 0 && player < Players ? inputPlayers[player].get() : nullptr;
}
