/*
 * Links each default action to a channel and a control of its input system, and copies channel
 * values out for the game. RebuildActions stores the player systems that ReadInputs then polls;
 * before that, reads return the rest values set by the constructor. One mutex covers the action
 * lists, the system pointers and the values. Global action handlers run after it is released, so
 * they may call back into this class.
 */
#include "PlayerInputState.h"
#include "InputControlSystem.h"
#include <algorithm>
#include <cassert>
#include <memory>

using namespace ICS;

namespace
{
// A key the controller file already gives to another action stays there.
void bindDefaultKey(InputControlSystem& system, Control* control, int key, ChangeDirection direction)
{
    // The first taker keeps a key: of two actions with the same default, the one bound earlier
    // gets it.
    if (key != 0 && !system.hasKeyBinder(key)) system.addKeyBinder(control, key, direction);
}
} // namespace

PlayerInputState::PlayerInputState(InputOwner& app) : app(app)
{
    // a player whose system is not loaded yet reads the actions at rest, not full left
    for (int p = 0; p < INPUT_PLAYERS; ++p)
        for (const InputAction& a : DefaultPlayerActions(p))
            if (a.type == ActionAxis && a.id >= 0 && a.id < PLAYER_ACTIONS) values[p][a.id] = 0.5f;
}

void PlayerInputState::RebuildActions()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Starting again from the defaults also clears old system and control pointers, so actions
        // of a system that is not loaded hold null.
        globalActions = DefaultGlobalActions();
        for (int p = 0; p < INPUT_PLAYERS; ++p) playerActions[p] = DefaultPlayerActions(p);
        RebuildPlayerActions(globalActions, app.GlobalInput());
        for (int p = 0; p < INPUT_PLAYERS; ++p)
        {
            readSystems[p] = app.PlayerInput(p);
            RebuildPlayerActions(playerActions[p], readSystems[p]);
        }
    }
    RunGlobalActions();
}

void PlayerInputState::RebuildPlayerActions(std::vector<InputAction>& actions, InputControlSystem* system)
{
    if (!system) return; // not loaded yet
    const bool global = system == app.GlobalInput();
    for (InputAction& a : actions)
    {
        // Action 7 needs 8 channels; after this, getChannel finds a channel for every id from 0
        // up.
        system->growChannels(a.id + 1);
        Channel* channel = system->getChannel(a.id);
        const auto& attached = channel->getAttachments();
        // A default control is made only for a channel with nothing attached, so another rebuild
        // finds the earlier control instead of adding a second.
        a.control = attached.empty() ? DefaultControl(a, *system) : attached.front().control;
        a.system = system;
        // Joined after DefaultControl has updated the channel, so that first update does not reach
        // the queue. The search prevents a double entry, which would queue each change twice.
        auto& listeners = channel->listeners();
        if (global && std::find(listeners.begin(), listeners.end(), &pendingGlobal) == listeners.end())
            listeners.push_back(&pendingGlobal);
    }
}

Control* PlayerInputState::DefaultControl(const InputAction& a, InputControlSystem& system)
{
    const bool button = a.type == ActionButton;
    const float initial = a.type == ActionAxis ? 0.5f : 0.f;
    const float step = button ? MAX_STEP : 0.1f;
    const float steps = button ? MAX_STEP : 30.f;
    Control* c = system.addControl(
        std::make_unique<Control>(std::to_string(a.id), false, true, initial, step, steps, !button, false));
    bindDefaultKey(system, c, a.keyIncrease, INCREASE);
    bindDefaultKey(system, c, a.keyDecrease, DECREASE);
    Channel* channel = system.getChannel(a.id);
    c->attachToChannel(channel, DIRECT, 1.f);
    channel->update();
    return c;
}

void PlayerInputState::RunGlobalActions()
{
    pendingGlobal.deliverTo(app);
}

PlayerInputs PlayerInputState::ReadInputs(int player)
{
    // A number out of range reads the nearest player: -1 reads player 0.
    const int row = std::clamp(player, 0, INPUT_PLAYERS - 1);
    std::lock_guard<std::mutex> lock(mutex);
    // Every player's row is refreshed, not just the one asked for. Without a system, or beyond its
    // channel count, the earlier values stay.
    for (int p = 0; p < INPUT_PLAYERS; ++p)
        if (InputControlSystem* ics = readSystems[p])
            for (int n = 0; n < PLAYER_ACTIONS && n < ics->getChannelCount(); ++n)
                values[p][n] = ics->getChannel(n)->getValue();
    PlayerInputs out;
    std::copy(values[row], values[row] + PLAYER_ACTIONS, out.values.begin());
    InputControlSystem* ics = readSystems[row];
    out.oneAxisThrottleBrake = ics && ics->isOneAxisThrottleBrake();
    return out;
}
