/*
 * Asks the X server for a new window size over a second connection, or gives the reason why it
 * cannot.
 */
#include "OwnWindowResize.h"
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace xwindow
{
bool ResizeFromOutside(SDL_Window* window, int w, int h, std::string& error)
{
    SDL_SysWMinfo info;
    // SDL refuses the query below unless the version is filled in first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    {
        error = "the window is no X window";
        return false;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d)
    {
        error = "no X display";
        return false;
    }
    XResizeWindow(d, info.info.x11.window, unsigned(w), unsigned(h));
    // Waits until the server has handled the request, before the connection is closed.
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}
} // namespace xwindow
