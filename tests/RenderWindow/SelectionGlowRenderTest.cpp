// Look at glow_*.png: a selected renderable glows blue; others of the same material,
// drawn after it, do not take its glow over.
#include "RenderScene.h"
#include "Shot.h"
#include "render/SelectionGlow.h"
#include "render/Views.h"
#include <OgreSubEntity.h>
#include <gtest/gtest.h>

using namespace vl::render;

namespace
{
// Pixels that turned bluer from a to b.
int Bluer(const Shot& a, const Shot& b)
{
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        n += (int(b.rgba[i + 2]) - int(b.rgba[i])) - (int(a.rgba[i + 2]) - int(a.rgba[i])) > 25;
    return n;
}
} // namespace

TEST(SelectionGlowRender, OnlyTheSelectedRenderablesGlow)
{
    RenderScene s(RenderScene::OutDir("selectionglow"), 480, 270);
    Views views{s.sm, s.window};
    ViewOptions o;
    o.viewDist = 5000.f;
    views.CreateWorkspaces(o);
    const CameraRec& c = views.ViewCameras()[0];
    c.node->setPosition(120, 220, 420);
    c.node->lookAt(Ogre::Vector3(40, 20, 60), Ogre::Node::TS_WORLD);
    SelectionGlow glow(s.sm);
    // two boxes of the scene's paint, beside the two it has
    Ogre::SubEntity* a = s.Add(Ogre::SceneManager::PT_CUBE, "vl/TestPaint", {-20.f, 30.f, 180.f}, 0.6f)->getSubEntity(0);
    Ogre::SubEntity* b = s.Add(Ogre::SceneManager::PT_CUBE, "vl/TestPaint", {140.f, 30.f, 120.f}, 0.6f)->getSubEntity(0);
    auto render = [&](const std::string& file) {
        s.Frame();
        s.Save(file);
        return Shot::Grab(s.window);
    };
    const Shot none = render("glow_none.png");
    SetRenderableSelected(a, true);
    const Shot onlyA = render("glow_a.png");
    EXPECT_TRUE(IsRenderableSelected(a));
    a->removeCustomParameter(SelectedGlowParam); // as a renderable that was never selected
    SetRenderableSelected(b, true);
    const Shot onlyB = render("glow_b.png");
    SetRenderableSelected(a, true);
    const Shot both = render("glow_both.png");
    SetRenderableSelected(a, false), SetRenderableSelected(b, false);
    const Shot cleared = render("glow_cleared.png");

    const int nA = Bluer(none, onlyA), nB = Bluer(none, onlyB), nBoth = Bluer(none, both);
    EXPECT_GT(nA, 100) << "a glows";
    EXPECT_GT(nB, 100) << "b glows";
    // each alone: its own pixels only, whichever of them is drawn first
    EXPECT_NEAR(nA + nB, nBoth, nBoth / 10);
    EXPECT_FALSE(IsRenderableSelected(a));
    EXPECT_EQ(cleared.rgba, none.rgba) << "unselected, the look is as before";
}
