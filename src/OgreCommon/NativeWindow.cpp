/*
 * Asks SDL for the X11 window behind its own and refuses other window systems.
 */
#include "NativeWindow.h"
#include <OgreException.h>
#include <SDL_syswm.h>

std::string NativeWindowHandle(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL checks this version against the struct's layout, so it is set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info))
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "Couldn't get WM Info! (SDL2)", "GraphicsSystem::initialize");
    if (info.subsystem != SDL_SYSWM_X11)
        OGRE_EXCEPT(Ogre::Exception::ERR_NOT_IMPLEMENTED, "Unexpected WM! (SDL2)", "GraphicsSystem::initialize");
    return std::to_string(static_cast<unsigned long>(info.info.x11.window));
}
