#pragma once
#include <SDL_joystick.h>
#include <string>
#include <vector>

namespace ICS
{
// Gives each joystick a lasting identifier (its "deviceId" in controller files).
// SDL numbers a re-plugged device anew; here a device that comes back with the
// same GUID gets its old identifier, so its bindings keep working.
class JoystickIdMap
{
public:
    // Identifier of the device at this SDL device index (on SDL_JOYDEVICEADDED);
    // a device already known keeps its identifier. -1 when SDL has no such device.
    int addDevice(int deviceIndex);
    int add(SDL_JoystickID instance, const std::string& guid);
    void remove(SDL_JoystickID instance); // on SDL_JOYDEVICEREMOVED

    int idOf(SDL_JoystickID instance) const; // -1 for an unknown device
    int count() const { return int(slots.size()); }

private:
    struct Slot
    {
        std::string guid;
        SDL_JoystickID instance; // -1 while unplugged
    };
    std::vector<Slot> slots; // index = identifier
};
} // namespace ICS
