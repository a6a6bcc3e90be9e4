#pragma once
#include "ChannelListener.h"

namespace ICS
{
class InputControlSystem;
}

// What the player input state needs of its owner (the game's App): the seven
// input control systems, and the handler of the global actions.
class InputOwner : public ICS::ChannelListener
{
public:
    virtual ICS::InputControlSystem* GlobalInput() = 0;           // null until loaded
    virtual ICS::InputControlSystem* PlayerInput(int player) = 0; // player 0 to 5; null until loaded
};
