/*
 * Turns a change of the autopilot's keys into key events, with the same codes going to the
 * recording and to the live input. Only keys that differ produce an event, so a held key gives one
 * press and one release. Callers pass the previous call's now as was, or presses repeat and
 * releases get lost.
 */
#include "DriveKeyStrokes.h"
#include "InProcessGame.h"

namespace e2e
{
const PlayerKeys DrivingKeys[2] = {
    {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT,
     SDL_SCANCODE_RIGHT},
    {SDLK_u, SDLK_m, SDLK_h, SDLK_k, SDL_SCANCODE_U, SDL_SCANCODE_M, SDL_SCANCODE_H, SDL_SCANCODE_K},
};

void Press(FrameRecord& r, SDL_Keycode key, SDL_Scancode sc, bool down, SdlInputHandler& input)
{
    KeyRecord k;
    k.keyCode = key;
    k.scanCode = uint16_t(sc);
    k.released = !down;
    r.keyStrokes.push_back(k);
    InjectKey(input, key, sc, down);
}

void KeyChanges(FrameRecord& r, const PlayerKeys& p, const DriveKeys& was, const DriveKeys& now,
                SdlInputHandler& input)
{
    if (was.throttle != now.throttle) Press(r, p.throttle, p.sThrottle, now.throttle, input);
    if (was.brake != now.brake) Press(r, p.brake, p.sBrake, now.brake, input);
    if (was.left != now.left) Press(r, p.left, p.sLeft, now.left, input);
    if (was.right != now.right) Press(r, p.right, p.sRight, now.right, input);
}
} // namespace e2e
