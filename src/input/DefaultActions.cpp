/*
 * Builds the default action lists from two constant tables, one for the global actions and one for
 * the players. An action's id is its position in the list and also the index into the key and name
 * tables, so all of them must keep the same order.
 */
#include "DefaultActions.h"
#include "common/NameTables.h"
#include <SDL_keycode.h>
#include <cassert>

namespace
{
// One row per player action. Rows that give only player 0 a key leave the rest zero: ShiftUp has
// 'a' for player 0 and 0 for players 1 to 3.
struct PlayerDefault
{
    int type;
    int keys[4][2]; // players 0 to 3: increase, decrease
};

const PlayerDefault PLAYER_DEFAULTS[PLAYER_ACTIONS] = {
    {ActionOneWayAxis, {{SDLK_UP, 0}, {'u', 0}, {'r', 0}, {'p', 0}}},             // Throttle
    {ActionOneWayAxis, {{SDLK_DOWN, 0}, {'m', 0}, {'v', 0}, {'/', 0}}},           // Brake
    {ActionAxis, {{SDLK_RIGHT, SDLK_LEFT}, {'k', 'h'}, {'g', 'd'}, {'\'', 'l'}}}, // Steering
    {ActionOneWayAxis, {{SDLK_SPACE, 0}, {'n', 0}, {'b', 0}, {'.', 0}}},          // HandBrake
    {ActionOneWayAxis, {{SDLK_LCTRL, 0}, {'j', 0}, {'f', 0}, {';', 0}}},          // Boost
    {ActionAxis, {{'w', 'q'}, {'i', 'y'}, {'t', 'e'}, {'[', 'o'}}},               // Flip
    {ActionButton, {{'a', 0}}},                                                   // ShiftUp
    {ActionButton, {{'s', 0}}},                                                   // ShiftDown
    {ActionButton, {{'x', 0}}},                                                   // PrevCamera
    {ActionButton, {{'c', 0}}},                                                   // NextCamera
    {ActionButton, {{'0', 0}}},                                                   // LastChk
    {ActionButton, {{SDLK_INSERT, 0}}},                                           // Rewind
    {ActionButton, {{'z', 0}}},                                                   // Lights
};

// Indexed by action id. A missing entry would silently become 0, and the assertion below compares
// counts, not order.
const int GLOBAL_KEYS[GLOBAL_ACTIONS] = {SDLK_TAB, SDLK_F2, SDLK_F3, SDLK_F5, SDLK_F4, SDLK_F12, 0, 0};
static_assert(GLOBAL_ACTIONS == GlobalActionCount && PLAYER_ACTIONS == PlayerActionCount);
} // namespace

std::vector<InputAction> DefaultGlobalActions()
{
    std::vector<InputAction> list(GLOBAL_ACTIONS);
    for (int id = 0; id < GLOBAL_ACTIONS; ++id)
    {
        list[id].id = id;
        list[id].name = GlobalActionNames[id];
        list[id].keyIncrease = GLOBAL_KEYS[id];
        list[id].type = ActionButton;
    }
    return list;
}

std::vector<InputAction> DefaultPlayerActions(int player)
{
    assert(player >= 0 && player < INPUT_PLAYERS);
    std::vector<InputAction> list(PLAYER_ACTIONS);
    for (int id = 0; id < PLAYER_ACTIONS; ++id)
    {
        const PlayerDefault& d = PLAYER_DEFAULTS[id];
        list[id].id = id;
        list[id].name = PlayerActionNames[id];
        list[id].type = d.type;
        // The table has columns for four players only; players 4 and 5 skip it and keep the keys a
        // new InputAction starts with.
        if (player < 4)
        {
            list[id].keyIncrease = d.keys[player][0];
            list[id].keyDecrease = d.keys[player][1];
        }
    }
    return list;
}
