#pragma once
// A program's window resized from outside, as a window manager does when a player
// drags its edge: the X server sends the program a ConfigureNotify.
#include <string>

namespace xwindow
{
// The top-level window titled `title` of a program this process started (its
// _NET_WM_PID is a child of this process) becomes w x h. False, with the reason in
// `error`, when there is no display or no such window yet.
bool ResizeChildWindow(const std::string& title, int w, int h, std::string& error);
} // namespace xwindow
