#pragma once
#include "InputAction.h"
#include <vector>

const int GLOBAL_ACTIONS = 8;
const int PLAYER_ACTIONS = 13;
const int INPUT_PLAYERS = 6;

// The game's actions with their default keys; players 4 and 5 get no keys.
std::vector<InputAction> DefaultGlobalActions();
std::vector<InputAction> DefaultPlayerActions(int player);
