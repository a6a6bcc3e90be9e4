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
    // MyGUI 3.4.1 on OGRE 1.12 hears of no window event: its view is told
    if (MyGUI::RenderManager* gui = MyGUI::RenderManager::getInstancePtr()) gui->setViewSize(width, height);
}
