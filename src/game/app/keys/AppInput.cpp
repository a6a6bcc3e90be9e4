// The input control systems: the car actions the simulation reads; the keys and
// the global actions are in AppKeys.cpp and AppKeysActions.cpp.
#include "game/app/App.h"
#include "game/gui/input/InputPage.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include "game/camera/ChaseCamera.h"
#include "game/car/CarModel.h"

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

void App::WithInputLock(const std::function<void()>& work)
{
    // Without the player input state nothing reads the channels on another thread.
    if (playerInput)
        playerInput->HandleInput(work);
    else
        work();
}

void App::FollowCameraMouse(bool left, bool right, bool middle, bool shift, float dx, float dy, float wheel)
{
    const int i = carHost.mouseCamPlayer;
    if (i < 0 || i >= int(cars.size()) || !cars[size_t(i)] || !cars[size_t(i)]->camera) return;
    cars[size_t(i)]->camera->MouseMove(left, right, middle, shift, dx, dy, wheel);
}

void App::CloseJoysticks() { joysticks.CloseAll(); }
