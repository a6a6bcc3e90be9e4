#pragma once
#include "DefaultActions.h"
#include "GlobalActionQueue.h"
#include "InputAction.h"
#include "InputOwner.h"
#include <array>
#include <mutex>
#include <utility>
#include <vector>

// What one player's car reads each tick.
struct PlayerInputs
{
    std::array<float, PLAYER_ACTIONS> values{}; // by action number
    bool oneAxisThrottleBrake = false;
};

// The game's actions on the channels of its seven input control systems, with
// default controls for actions the controller files leave without one, and the
// mutex between the main thread's input handling and the simulation's reads.
class PlayerInputState
{
public:
    explicit PlayerInputState(InputOwner& app);

    // Gives every action a control; takes the mutex itself.
    void RebuildActions();
    void RebuildPlayerActions(std::vector<InputAction>& actions, ICS::InputControlSystem* system);

    // Runs input work (event handlers, the per-frame update) under the mutex;
    // the global actions it set off run after the mutex is released, so one
    // that waits for the simulation (a new game) cannot deadlock with it.
    template <class Work> void HandleInput(Work&& work)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            std::forward<Work>(work)();
        }
        RunGlobalActions();
    }
    void RunGlobalActions(); // main thread, without the mutex

    // Simulation thread: copies all players' values and gives one player's row
    // (players above 5 read row 5). Reads the systems of the last rebuild.
    PlayerInputs ReadInputs(int player);

    std::mutex& Mutex() { return mutex; }
    const std::vector<InputAction>& GlobalActions() const { return globalActions; }
    const std::vector<InputAction>& PlayerActions(int player) const { return playerActions.at(player); }

private:
    ICS::Control* DefaultControl(const InputAction& action, ICS::InputControlSystem& system);

    InputOwner& app;
    float values[INPUT_PLAYERS][PLAYER_ACTIONS] = {}; // guarded by mutex
    std::mutex mutex;                                 // values and every channel value of the seven systems
    std::vector<InputAction> globalActions;
    std::array<std::vector<InputAction>, INPUT_PLAYERS> playerActions;
    GlobalActionQueue pendingGlobal;                                   // listens on the global channels
    std::array<ICS::InputControlSystem*, INPUT_PLAYERS> readSystems{}; // as of the last rebuild, under mutex
};
