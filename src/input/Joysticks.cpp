/*
 * Keeps the open SDL handles and the lasting identifiers in step as devices come and go. Start-up
 * and plugging in both go through Added, which opens a device once and then asks ids for its
 * identifier. Closing a handle does not drop its identifier, so ids outlives the entries in
 * opened.
 */
#include "Joysticks.h"
#include "common/log/Log.h"
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <string>

Joysticks::~Joysticks()
{
    for (const Open& o : opened) SDL_JoystickClose(o.handle);
}

void Joysticks::OpenAll()
{
    LogO("C::J Init open joysticks ----");
    SDL_JoystickEventState(SDL_ENABLE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Added(i); // the count is read anew: one may come meanwhile
}

void Joysticks::CloseAll()
{
    LogO("D::J Close joysticks");
    for (const Open& o : opened) SDL_JoystickClose(o.handle);
    opened.clear();
}

int Joysticks::Added(int deviceIndex)
{
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0) return -1;
    for (const Open& o : opened)
        if (o.instance == instance) return ids.idOf(instance); // the start-up ones come as events too
    SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
    // Nothing is recorded before the open succeeds, so a later call can try the same device again.
    if (!j) return -1; // skipped silently
    opened.push_back({j, instance});
    // SDL returns null for a device without a name, and a std::string must not be built from null.
    const char* name = SDL_JoystickName(j);
    LogO(std::string("<Joystick> name: ") + (name ? name : "") + "  axes: " + std::to_string(SDL_JoystickNumAxes(j)) +
         "  buttons: " + std::to_string(SDL_JoystickNumButtons(j)) +
         (SDL_IsGameController(deviceIndex) ? "  (game controller)" : ""));
    return ids.addDevice(deviceIndex);
}

void Joysticks::Removed(SDL_JoystickID instance)
{
    for (size_t i = 0; i < opened.size(); ++i)
        if (opened[i].instance == instance)
        {
            // Name and identifier are read first: the handle is gone after the close, and idOf
            // gives -1 after ids.remove.
            const char* name = SDL_JoystickName(opened[i].handle);
            LogO(std::string("<Joystick> removed: ") + (name ? name : "") + "  device id: " +
                 std::to_string(ids.idOf(instance)));
            SDL_JoystickClose(opened[i].handle);
            opened.erase(opened.begin() + long(i));
            break;
        }
    ids.remove(instance); // its identifier waits for the same device
}
