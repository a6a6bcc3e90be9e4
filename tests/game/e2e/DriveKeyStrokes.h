#pragma once
// The autopilot's on/off keys written into a recording frame and handed to the
// running program at once, as the recorders drive a race.
#include "Autopilot.h"
#include "OgreCommon/InputRecording.h"
#include <SDL_keycode.h>
#include <SDL_scancode.h>

class SdlInputHandler;

namespace e2e
{
struct PlayerKeys
{
    SDL_Keycode throttle, brake, left, right;
    SDL_Scancode sThrottle, sBrake, sLeft, sRight;
};
extern const PlayerKeys DrivingKeys[2]; // the first two players' default driving keys

// A key pressed or let go: recorded in r and injected.
void Press(FrameRecord& r, SDL_Keycode key, SDL_Scancode sc, bool down, SdlInputHandler& input);
// The presses and releases that take p's keys from was to now.
void KeyChanges(FrameRecord& r, const PlayerKeys& p, const DriveKeys& was, const DriveKeys& now,
                SdlInputHandler& input);
} // namespace e2e
