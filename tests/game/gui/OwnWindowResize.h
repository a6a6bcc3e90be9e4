#pragma once
// The program's own window resized from outside, through a connection of its own to
// the X server, as a window manager does when a player drags the window's edge.
#include <string>

struct SDL_Window;

namespace xwindow
{
// False, with the reason in `error`, when the window is no X window or there is no display.
bool ResizeFromOutside(SDL_Window* window, int w, int h, std::string& error);
} // namespace xwindow
