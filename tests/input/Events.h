/*
 * Builds SDL event structs by value, which the tests hand straight to the input handlers without
 * SDL's queue. Every builder zero-initialises its struct, so whatever it does not set, such as
 * timestamp or windowID, stays 0.
 */
#pragma once
#include <SDL_events.h>

// Synthesised SDL events, as the window would deliver them.
inline SDL_KeyboardEvent keyEvent(SDL_Keycode key, bool down)
{
    SDL_KeyboardEvent e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.keysym.sym = key;
    return e;
}

inline SDL_MouseMotionEvent mouseMotion(int x, int y, int dx, int dy)
{
    SDL_MouseMotionEvent e{};
    e.type = SDL_MOUSEMOTION;
    e.x = x;
    e.y = y;
    // Motion is passed apart from the position, so a test can give a new x with dx 0.
    e.xrel = dx;
    e.yrel = dy;
    return e;
}

inline SDL_MouseButtonEvent mouseButton(Uint8 button, bool down)
{
    SDL_MouseButtonEvent e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button = button;
    return e;
}

inline SDL_JoyAxisEvent joyAxis(SDL_JoystickID which, Uint8 axis, Sint16 value)
{
    SDL_JoyAxisEvent e{};
    e.type = SDL_JOYAXISMOTION;
    e.which = which;
    e.axis = axis;
    e.value = value;
    return e;
}

inline SDL_JoyButtonEvent joyButton(SDL_JoystickID which, Uint8 button, bool down)
{
    SDL_JoyButtonEvent e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.which = which;
    e.button = button;
    return e;
}
