// A jump's speed text stands beside its sign in the view that shows it: with the screen
// split, the lower view's text lies in the lower half, next to where its camera sees
// the note, not where a whole-window camera would.
#include "GuiWindow.h"
#include "common/road/PaceNotes.h"
#include <MyGUI.h>
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <gtest/gtest.h>
#include <cstdlib>

TEST(PaceNoteTextSplit, TheSpeedTextStandsBesideItsSignInItsOwnView)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    GuiWindow win(800, 600);
    struct Case
    {
        float top; // of the view, in window heights
        const char* view;
    } cases[] = {{0.f, "upper"}, {0.5f, "lower"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.view);
        Ogre::Camera* cam = win.scene->createCamera(std::string("PaceTextCam") + c.view);
        Ogre::SceneNode* node = win.scene->getRootSceneNode()->createChildSceneNode();
        node->attachObject(cam);
        cam->setNearClipDistance(0.1f);
        cam->setAspectRatio(800.f / 300.f);
        win.window->addViewport(cam, 10, 0.f, c.top, 1.f, 0.5f);
        {
            PaceNotes pn([] { return PaceLook{}; });
            pn.Setup(nullptr, cam, nullptr, win.gui, win.window);
            // a take-off straight ahead of the camera, in the middle of its view
            PaceNote n(0, Ogre::Vector3(0.f, 0.f, -30.f), 2.f, 2.f, Ogre::ColourValue::White, 1.f, 0.f, 0.5f);
            n.hasText = true, n.jump = 1, n.vel = 20.f;
            pn.CreateText(n);
            ASSERT_TRUE(n.text);
            pn.notes.push_back(n);
            pn.UpdateText(pn.notes.back());
            pn.used = pn.notes;
            pn.count = 1;
            pn.UpdateVisibility(Ogre::Vector3(0.f, 0.f, 0.f), false);

            const MyGUI::Widget* t = pn.used[0].text;
            ASSERT_TRUE(t->getVisible());
            const MyGUI::IntPoint at = t->getAbsolutePosition();
            EXPECT_EQ(at.left, 400 + 40);
            EXPECT_EQ(at.top, int(600 * c.top) + 150 - 16) << "beside the note in the middle of its own view";
        }
        win.window->removeViewport(10);
        node->detachAllObjects();
        win.scene->destroySceneNode(node);
        win.scene->destroyCamera(cam);
    }
}
