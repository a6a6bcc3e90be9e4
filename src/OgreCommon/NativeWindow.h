#pragma once
#include <string>
struct SDL_Window;

// The X11 window id of an SDL window as decimal text, for OGRE's
// "externalWindowHandle". Throws the renderer's exceptions on failure.
// Its own file: Xlib's macros ("None") break other headers.
std::string NativeWindowHandle(SDL_Window* window);
