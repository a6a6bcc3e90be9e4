/*
 * Draws the same two views without ambient occlusion, with it, and after it is detached, and
 * compares the three pictures. Ssao makes the occlusion and SsaoChain hooks it into each view's
 * viewport.
 */
#include "RenderScene.h"
#include "Shot.h"
#include "render/Ssao.h"
#include "render/SsaoChain.h"
#include "render/Views.h"
#include <gtest/gtest.h>

using namespace vl::render;

// Look at ssao_off.png and ssao_on.png: the ground darkens where the boxes
// and the sphere meet it; open ground and sky keep their brightness.
TEST(SsaoRender, ChainDarkensCornersOnly)
{
    RenderScene s(RenderScene::OutDir("ssao"), 480, 270);
    Views views(s.sm, s.window);
    ViewOptions o;
    o.players = 2;  // each view gets its own chain
    o.viewDist = 5000.f;
    views.CreateWorkspaces(o);
    // Both cameras stand at the same spot, near the box at (-170, 30, 60) where it meets the
    // ground.
    for (const auto& c : views.ViewCameras())
    {
        c.node->setPosition(-260, 90, 200);
        c.node->lookAt(Ogre::Vector3(-170, 10, 60), Ogre::Node::TS_WORLD);
    }
    s.Frame();
    s.Save("ssao_off.png");
    const Shot off = Shot::Grab(s.window);

    Ssao ssao;
    ssao.Create(views.MainCamera(), s.window, 12.f, 1.5f);
    ASSERT_TRUE(ssao.Ready());
    SsaoChain chain;
    std::vector<Ogre::Viewport*> vps;
    for (const auto& w : views.Workspaces())
        if (w->viewport) vps.push_back(w->viewport);
    // The mask passes every visibility bit except the HUD's.
    ASSERT_TRUE(chain.Attach(vps, ~HudVisibilityFlag));
    s.Frame();
    // Update runs between two frames, and the shot is taken after the second, so it shows a frame
    // drawn after the update.
    ssao.Update(views.MainCamera(), 12.f, 1.5f);
    s.Frame();
    s.Save("ssao_on.png");
    const Shot on = Shot::Grab(s.window);

    // Both views are drawn, none in the missing-material pink.
    int pink = 0, darker = 0, lighter = 0;
    for (size_t i = 0; i < on.rgba.size(); i += 4)
    {
        const uint8_t* p = &on.rgba[i];
        pink += p[0] > 200 && p[1] < 60 && p[2] > 200;
        const int a = off.rgba[i] + off.rgba[i + 1] + off.rgba[i + 2], b = p[0] + p[1] + p[2];
        darker += b < a - 30;
        lighter += b > a + 30;
    }
    const int pixels = on.w * on.h;
    EXPECT_EQ(pink, 0);
    // Of 129600 pixels, more than 648 must darken by over 30 summed across the channels, but fewer
    // than 43200.
    EXPECT_GT(darker, pixels / 200) << "occlusion shows somewhere";
    EXPECT_LT(darker, pixels / 3) << "not the whole view";
    EXPECT_LT(lighter, pixels / 200);
    EXPECT_NEAR(on.MeanLuma(0.f, 0.f, 1.f, 0.1f), off.MeanLuma(0.f, 0.f, 1.f, 0.1f), 0.03f) << "the sky has nothing to occlude";

    chain.Detach();
    s.Frame();
    const Shot back = Shot::Grab(s.window);
    // Compared by mean brightness with a tolerance of 0.01, not byte by byte.
    EXPECT_NEAR(back.MeanLuma(0, 0, 1, 1), off.MeanLuma(0, 0, 1, 1), 0.01f) << "detached views draw as before";
}
