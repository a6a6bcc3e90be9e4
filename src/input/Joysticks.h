#pragma once
#include "JoystickIdMap.h"
#include <SDL_joystick.h>
#include <vector>

// The opened joysticks (game controllers are opened as joysticks too), each
// under its lasting identifier: SDL sends their events only while they are open.
// Opened at start and when one is plugged in, closed when it is pulled and at exit.
class Joysticks
{
public:
    Joysticks() = default;
    Joysticks(const Joysticks&) = delete;
    Joysticks& operator=(const Joysticks&) = delete;
    ~Joysticks(); // closes what is still open, silently

    void OpenAll();  // every device SDL reports now
    void CloseAll(); // at exit

    // SDL_JOYDEVICEADDED (a device index): opens it unless it is open already.
    // Its identifier, -1 when it could not be opened.
    int Added(int deviceIndex);
    void Removed(SDL_JoystickID instance); // SDL_JOYDEVICEREMOVED

    const ICS::JoystickIdMap& Ids() const { return ids; } // what the input systems map events with
    int OpenCount() const { return int(opened.size()); }

private:
    struct Open
    {
        SDL_Joystick* handle;
        SDL_JoystickID instance;
    };
    std::vector<Open> opened;
    ICS::JoystickIdMap ids;
};
