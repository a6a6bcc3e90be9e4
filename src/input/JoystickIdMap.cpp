/*
 * Maps SDL instance ids to slot indexes that never shift. Slots are appended and not erased:
 * remove only marks one as unplugged, and add looks for such a slot with the same GUID before
 * making a new one.
 */
#include "JoystickIdMap.h"
#include "common/log/Log.h"

namespace ICS
{
int JoystickIdMap::addDevice(int deviceIndex)
{
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0) return -1;
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    return add(instance, guid);
}

int JoystickIdMap::add(SDL_JoystickID instance, const std::string& guid)
{
    const int known = idOf(instance);
    if (known >= 0) return known;
    // Devices of one model can share a GUID, so a slot still in use must not match.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].instance < 0 && slots[i].guid == guid)
        {
            slots[i].instance = instance;
            LogO("Input: joystick " + guid + " is back as device id " + std::to_string(i));
            return int(i);
        }
    slots.push_back({guid, instance});
    return int(slots.size()) - 1;
}

void JoystickIdMap::remove(SDL_JoystickID instance)
{
    for (Slot& s : slots)
        if (s.instance == instance) s.instance = -1; // the slot waits for the same GUID
}

int JoystickIdMap::idOf(SDL_JoystickID instance) const
{
    // Unplugged slots hold -1, which a negative id would otherwise match.
    if (instance < 0) return -1;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].instance == instance) return int(i);
    return -1;
}
} // namespace ICS
