/*
 * Checks how Views divides the window among players and what each view may see. One Views object
 * is rebuilt for each player count, which also tests that a rebuild cleans up after the last one.
 */
#include "RenderScene.h"
#include "Shot.h"
#include "render/Views.h"
#include <OgreCamera.h>
#include <gtest/gtest.h>

using namespace vl::render;

namespace
{
// Gives each camera its own position with a shared target. The index wraps after four, so more
// cameras would repeat positions.
void AimAll(Views& v)
{
    const Ogre::Vector3 from[] = {{0, 170, 560}, {-500, 120, 200}, {400, 260, -300}, {0, 600, 10}};
    int i = 0;
    for (const CameraRec& c : v.ViewCameras())
    {
        c.node->setPosition(from[i++ % 4]);
        c.node->lookAt(Ogre::Vector3(0, 40, 0), Ogre::Node::TS_WORLD);
    }
}
}  // namespace

// Look at views_1.png, views_2.png, views_4.png: the same scene from one,
// two (side by side) and four (quarters) cameras.
TEST(ViewsRender, OneTwoAndFourViewsSplitTheWindow)
{
    RenderScene s(RenderScene::OutDir("views"), 640, 360);
    Views views(s.sm, s.window);
    for (int players : {1, 2, 4})
    {
        ViewOptions o;
        o.players = players;
        o.viewDist = 4000.f;
        views.CreateWorkspaces(o);
        ASSERT_EQ(views.ViewCameras().size(), size_t(players));
        // Were old viewports left behind by the rebuild, this count would be too high.
        EXPECT_EQ(s.window->getNumViewports(), unsigned(players + 1)) << "views and the GUI on top";
        EXPECT_EQ(views.GuiViewportIndex(), players) << "the GUI viewport sorts last";
        AimAll(views);
        s.Frame();
        s.Save("views_" + std::to_string(players) + ".png");
        const Shot shot = Shot::Grab(s.window);
        for (size_t i = 0; i < views.Workspaces().size(); ++i)
        {
            const Ogre::Viewport* vp = views.Workspaces()[i]->viewport;
            ASSERT_TRUE(vp);
            // These are fractions of the window, the same units MeanLuma takes, so no pixel sizes
            // are needed.
            const float l = vp->getLeft(), t = vp->getTop();
            const float luma = shot.MeanLuma(l, t, l + vp->getWidth(), t + vp->getHeight());
            EXPECT_GT(luma, 0.15f) << "view " << i << " drew the scene";
        }
    }
    // A second rebuild finds the cameras again.
    ViewOptions o;
    o.players = 4;
    views.CreateWorkspaces(o);
    int reused = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    for (const auto& l : views.LogLines()) reused += l.rfind("---: got cam: Player", 0) == 0;
    EXPECT_EQ(reused, 4);
    EXPECT_EQ(views.MainCamera()->getName(), "Player0");
}

TEST(ViewsRender, EachViewHidesTheOtherViewsObjects)
{
    RenderScene s(RenderScene::OutDir("viewflags"), 320, 180);
    Views views(s.sm, s.window);
    ViewOptions o;
    o.players = 2;
    views.CreateWorkspaces(o);
    // A big white marker right in front of both cameras, visible only to view 1.
    Ogre::Entity* marker = s.Add(Ogre::SceneManager::PT_CUBE, "vl/TestGlow", {0, 100, 300}, 3.f);
    // Views count from 0, so this is the second view, the right half of the window.
    marker->setVisibilityFlags(ViewVisibilityFlag(1));
    for (const CameraRec& c : views.ViewCameras())
    {
        // Both cameras share one place, so only the visibility flag can make the halves differ
        // here. The marker is 300 units wide with its front at z = 450, 110 units ahead of the
        // cameras.
        c.node->setPosition(0, 100, 560);
        c.node->lookAt(Ogre::Vector3(0, 100, 0), Ogre::Node::TS_WORLD);
    }
    s.Frame();
    const Shot shot = Shot::Grab(s.window);
    // The centres of the two halves: x = 80 and x = 240 in a 320-pixel window.
    const uint8_t* left = shot.At(shot.w / 4, shot.h / 2);
    const uint8_t* right = shot.At(shot.w * 3 / 4, shot.h / 2);
    EXPECT_GT(right[0] + right[1] + right[2], left[0] + left[1] + left[2] + 60) << "only view 1 shows its marker";
}
