/*
 * Brings the render window's stored size, its viewports and the GUI view in line with a given
 * size, doing nothing where they already agree.
 */
#include "WindowSize.h"
#include <MyGUI_RenderManager.h>
#include <OgreRenderWindow.h>
#include <OgreViewport.h>
#include <cassert>

namespace
{
// Reaches the size the render target keeps for itself.
struct TargetSize : Ogre::RenderWindow
{
    // A pointer to member named through the derived struct may reach the protected fields and
    // works on any RenderWindow; no TargetSize object is made.
    static void Set(Ogre::RenderWindow& w, unsigned width, unsigned height)
    {
        w.*(&TargetSize::mWidth) = width;
        w.*(&TargetSize::mHeight) = height;
    }
};
} // namespace

void FollowWindowSize(Ogre::RenderWindow& window, int width, int height)
{
    assert(width > 0 && height > 0);
    if (int(window.getWidth()) == width && int(window.getHeight()) == height) return;
    TargetSize::Set(window, unsigned(width), unsigned(height));
    for (unsigned short i = 0; i < window.getNumViewports(); ++i) window.getViewport(i)->_updateDimensions();
    TellGuiViewSize(width, height);
}

bool TellGuiViewSize(int width, int height)
{
    assert(width > 0 && height > 0);
    MyGUI::RenderManager* gui = MyGUI::RenderManager::getInstancePtr();
    if (!gui || gui->getViewSize() == MyGUI::IntSize(width, height)) return false;
    gui->setViewSize(width, height);
    return true;
}
