#pragma once

namespace Ogre
{
class RenderWindow;
}

// The render window takes the size SDL reports for its window; its viewports and the
// GUI's view follow.
// OGRE 1.12 asks the X server for the size of a window it did not make by the window's
// parent, which is the whole screen when no window manager frames the window, and its
// resize() sends the window a new size of its own.
void FollowWindowSize(Ogre::RenderWindow& window, int width, int height);

// The GUI draws for the view size it was told: MyGUI 3.4.1 on OGRE 1.12 hears of no window
// event. Tells it this size; true when it had another. Nothing before the GUI starts.
bool TellGuiViewSize(int width, int height);
