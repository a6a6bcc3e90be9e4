/*
 * Renders a small scene with fluid boxes and checks what WaterFluids makes of them, partly from
 * pixels and partly from the state held in Ogre. Both tests start from one fixture that sets up
 * the camera, the fluid table, one box and the settings. The first compares a picture without
 * reflection to one with it and inspects the mirror's render target. The second checks render
 * queues, clean-up and material choice. CreateRTT runs before CreateFluids throughout.
 */
#include "RenderScene.h"
#include "Shot.h"
#include "common/settings/SettingsCom.h"
#include "common/data/FluidsXml.h"
#include "common/scene/SceneItems.h"
#include "render/PlanarReflections.h"
#include "render/Views.h"
#include "render/WaterFluids.h"
#include <gtest/gtest.h>
#include <OgreTextureManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreViewport.h>

using namespace vl::render;

namespace
{
struct WaterScene
{
    // Declared before views, which is built from its scene manager and window and so has to be
    // destroyed first.
    RenderScene s;
    Views views{s.sm, s.window};
    SettingsCom set;
    vl::FluidsXml table;
    std::vector<vl::FluidBox> boxes{1};

    explicit WaterScene(const std::string& name) : s(RenderScene::OutDir(name), 480, 270)
    {
        ViewOptions o;
        o.viewDist = 5000.f;
        views.CreateWorkspaces(o);
        const CameraRec& c = views.ViewCameras()[0];
        c.node->setPosition(0, 90, 600);
        c.node->lookAt(Ogre::Vector3(0, 20, 0), Ogre::Node::TS_WORLD);
        vl::FluidParams water;
        water.material = "Water";
        table.fls.push_back(water);
        vl::FluidParams mud;
        mud.material = "Mud", mud.solid = true, mud.surfaceId = 3;
        table.fls.push_back(mud);
        // A pool in front of the sphere, just above the ground.
        boxes[0].pos = {0, 4, 260};
        boxes[0].size = {900, 3, 320};
        boxes[0].tile = {0.02f, 0.02f};
        boxes[0].id = 0;
        boxes[0].hq = 2;
        set.water_reflect = set.water_refract = true;
        set.water_size = 1;
    }
};
}  // namespace

// Look at water_plain.png and water_reflect.png: the sphere and the boxes
// mirrored in the pool.
TEST(WaterRender, PoolReflectsTheScene)
{
    WaterScene w("water");
    {
        SettingsCom noRefl = w.set;
        noRefl.water_reflect = false;
        // The inner scope destroys these fluids before the reflecting ones are made, because both
        // sets use the same entity names.
        WaterFluids plain(w.s.sm, noRefl, &w.views, nullptr);
        plain.CreateRTT(w.boxes);
        plain.CreateFluids(w.boxes, &w.table);
        w.s.Frame();
        w.s.Save("water_plain.png");
        EXPECT_EQ(plain.Reflections()->Updates(), 0) << "no actor without graph_water.reflect";
    }
    // No frame is drawn after the plain one, so the window still holds the picture without
    // reflection.
    const Shot plain = Shot::Grab(w.s.window);

    WaterFluids fluids(w.s.sm, w.set, &w.views, nullptr);
    fluids.CreateRTT(w.boxes);
    fluids.CreateRTT(w.boxes);
    EXPECT_EQ(fluids.LogLines().back(), "C~~~ create Fluids RTT ALREADY done!");
    fluids.CreateFluids(w.boxes, &w.table);
    w.s.Frame();
    w.s.Frame();
    w.s.Save("water_reflect.png");
    Ogre::TextureManager::getSingleton().getByName(fluids.Reflections()->getSlotTexture(0))->getBuffer()->getRenderTarget()->writeContentsToFile(w.s.dir + "/slot0.png");
    const Shot refl = Shot::Grab(w.s.window);
    ASSERT_TRUE(fluids.Reflections());
    EXPECT_GT(fluids.Reflections()->Updates(), 0);
    ASSERT_EQ(fluids.Reflections()->Renderables().size(), 1u);
    EXPECT_EQ(fluids.Reflections()->Renderables()[0].code, 0x80) << "samples slot 0";
    // The mirror drawn for the view takes that view's own objects and the particles,
    // never another view's own objects (a split view's rain, its trail).
    const uint32_t mirrorMask = Ogre::TextureManager::getSingleton()
                                    .getByName(fluids.Reflections()->getSlotTexture(0))
                                    ->getBuffer()->getRenderTarget()->getViewport(0)->getVisibilityMask();
    EXPECT_NE(mirrorMask & ViewVisibilityFlag(0), 0u);
    EXPECT_NE(mirrorMask & 128u, 0u);
    for (int v = 1; v < 6; ++v) EXPECT_EQ(mirrorMask & ViewVisibilityFlag(v), 0u) << "view " << v;
    EXPECT_EQ(mirrorMask & 2u, 0u) << "not the water itself";

    // The water below the horizon shows more than the flat pool colour.
    int changed = 0, n = 0;
    // Samples every second pixel of the lower middle. At 480 by 270 that is 45 rows (y 167 to 255)
    // of 120 pixels (x 120 to 358), so n is 5400 and more than 270 must differ.
    for (int y = int(refl.h * 0.62f); y < int(refl.h * 0.95f); y += 2)
        for (int x = refl.w / 4; x < refl.w * 3 / 4; x += 2, ++n)
        {
            const uint8_t *a = plain.At(x, y), *b = refl.At(x, y);
            // The comparison binds last, so a pixel adds 0 or 1: channel differences of 10, 12 and
            // 9 sum to 31 and count, a sum of 30 does not.
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
        }
    EXPECT_GT(changed, n / 20);
    fluids.DestroyFluids();
    EXPECT_FALSE(w.s.sm->hasEntity("WtrPlane0/top"));
}

TEST(WaterRender, QueuesAndMaterialsOfWaterAndMud)
{
    WaterScene w("waterlooks");
    w.boxes.resize(2);
    // Copied after the resize, so box 1 differs from box 0 only in the id and hq set next.
    w.boxes[1] = w.boxes[0];
    w.boxes[1].id = 1;
    w.boxes[1].hq = 1;
    {
        WaterFluids fluids(w.s.sm, w.set, &w.views, nullptr);
        fluids.CreateRTT(w.boxes);
        fluids.CreateFluids(w.boxes, &w.table);
        EXPECT_EQ(w.s.sm->getEntity("WtrPlane1/top")->getRenderQueueGroup(), RenderQueue(210));
        EXPECT_EQ(w.s.sm->getEntity("WtrPlane0/top")->getRenderQueueGroup(), RenderQueue(211));
    }
    EXPECT_FALSE(w.s.sm->hasEntity("WtrPlane0/top")) << "the fluids take their items with them";

    // The fluid entry is passed in directly, so the name comes from Water although the box has id
    // 1. For this hq 1 box the third argument decides between Water_lq and Water; a null entry
    // gives an empty name.
    const FluidLook lq = FluidLookFor(w.boxes[1], &w.table.fls[0], false, true);
    EXPECT_EQ(lq.material, "Water_lq");
    EXPECT_FALSE(lq.reflects);
    EXPECT_EQ(FluidLookFor(w.boxes[1], &w.table.fls[0], true, true).material, "Water");
    EXPECT_EQ(FluidLookFor(w.boxes[1], nullptr, true, true).material, "");
}
