#include "RenderScene.h"
#include "Shot.h"
#include "OgreCommon/MiscUtils.h"
#include "render/Atmosphere.h"
#include "render/EsmBlur.h"
#include "render/Shadows.h"
#include "render/Views.h"
#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

using namespace vl::render;

namespace
{
// Ground just beside the sphere, on the side away from the sun.
float GroundLuma(const Shot& s) { return s.MeanLuma(0.55f, 0.72f, 0.75f, 0.9f); }

struct Fixture
{
    RenderScene s;
    Views views{s.sm, s.window};
    Fixture(const std::string& name) : s(RenderScene::OutDir(name), 480, 270)
    {
        ViewOptions o;
        o.viewDist = 5000.f;
        views.CreateWorkspaces(o);
        const CameraRec& c = views.ViewCameras()[0];
        c.node->setPosition(120, 220, 420);
        c.node->lookAt(Ogre::Vector3(40, 20, 60), Ogre::Node::TS_WORLD);
    }
};
}  // namespace

// Look at shadows_off.png and shadows_on.png: the sphere and boxes cast
// shadows on the ground away from the sun.
TEST(ShadowRender, ShadowsDarkenTheGroundBehindObjects)
{
    Fixture f("shadows");
    f.s.Frame();
    f.s.Save("shadows_off.png");
    const Shot off = Shot::Grab(f.s.window);

    Shadows shadows(f.s.sm, static_cast<HlmsPbs*>(f.s.hlms->GetHlms(HLMS_PBS)));
    ShadowSettings set;
    set.type = 1, set.count = 3, set.sizeIndex = 2, set.dist = 1500.f, set.filter = 2;
    shadows.SetupNodes(set);
    EXPECT_EQ(shadows.ShadowMaps(), 3);
    EXPECT_EQ(shadows.SplitPoints().size(), 4u);
    f.s.Frame();
    f.s.Save("shadows_on.png");
    const Shot on = Shot::Grab(f.s.window);

    int darker = 0, lighter = 0;
    for (size_t i = 0; i < on.rgba.size(); i += 4)
    {
        const int a = off.rgba[i] + off.rgba[i + 1] + off.rgba[i + 2], b = on.rgba[i] + on.rgba[i + 1] + on.rgba[i + 2];
        darker += b < a - 60;
        lighter += b > a + 60;
    }
    const int pixels = on.w * on.h;
    EXPECT_GT(darker, pixels / 100) << "shadows fall somewhere";
    EXPECT_LT(darker, pixels / 3) << "not everything is in shadow";
    EXPECT_LT(lighter, pixels / 200);

    shadows.SetupNodes(set);  // built once per run
    EXPECT_EQ(shadows.Nodes().size(), 1u);
}

// Look at grass_shadows_off.png and grass_shadows_on.png: grass takes the sun's
// shadows in its vertex program, at its blades' corners; a grass ground whose
// corners stand a few units apart darkens behind the objects as the ground does.
TEST(ShadowRender, GrassTakesTheShadowsAtItsCorners)
{
    Fixture f("grassshadows");
    auto* pbs = static_cast<HlmsPbs*>(f.s.hlms->GetHlms(HLMS_PBS));
    MaterialDesc d;
    d.type = MaterialDesc::GRASS;
    d.diffuse = {0.3f, 0.5f, 0.2f, 1.f}, d.roughness = 0.9f;
    pbs->CreateDatablock("test_grass_ground", d, Ogre::RGN_DEFAULT);
    Ogre::MeshManager::getSingleton().createPlane("test_grass_plane", Ogre::RGN_DEFAULT,
                                                  Ogre::Plane(Ogre::Vector3::UNIT_Y, 0.f), 1200.f, 1200.f, 200, 200,
                                                  true, 1, 1.f, 1.f, Ogre::Vector3::UNIT_Z);
    Ogre::Entity* grass = f.s.sm->createEntity("test_grass_plane");
    grass->setMaterialName("test_grass_ground");
    grass->setCastShadows(false);  // as the grass squares
    f.s.sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0.f, 1.f, 0.f))->attachObject(grass);
    f.s.Frame();
    f.s.Save("grass_shadows_off.png");
    const Shot off = Shot::Grab(f.s.window);

    Shadows shadows(f.s.sm, pbs);
    ShadowSettings set;
    set.type = 1, set.count = 3, set.sizeIndex = 2, set.dist = 1500.f, set.filter = 2;
    shadows.SetupNodes(set);
    f.s.Frame();
    f.s.Save("grass_shadows_on.png");
    const Shot on = Shot::Grab(f.s.window);
    int darker = 0;
    for (size_t i = 0; i < on.rgba.size(); i += 4)
        darker += on.rgba[i] + on.rgba[i + 1] + on.rgba[i + 2] < off.rgba[i] + off.rgba[i + 1] + off.rgba[i + 2] - 40;
    const int pixels = on.w * on.h;
    EXPECT_GT(darker, pixels / 100) << "shadows fall on the grass";
    EXPECT_LT(darker, pixels / 3) << "not all of it is in shadow";
}

TEST(ShadowRender, EsmTypeRecordsItsFilterAndBlursItsMaps)
{
    Fixture f("esm");
    Shadows shadows(f.s.sm, static_cast<HlmsPbs*>(f.s.hlms->GetHlms(HLMS_PBS)));
    ShadowSettings set;
    set.type = 2, set.filter = 1;
    for (const char* blur : {EsmFilterH, EsmFilterV})
        MiscUtils::SetGaussianMaterialParams(blur, EsmKernelRadius, EsmDeviation, EsmK);
    shadows.SetupNodes(set);
    EXPECT_EQ(shadows.Filter(), 5);
    ASSERT_EQ(shadows.Nodes().size(), 3u);
    EXPECT_EQ(shadows.ShadowMaps(), 3);  // the ESM node's three sun splits
    ASSERT_TRUE(shadows.Esm());
    f.s.Frame();
    f.s.Save("esm_on.png");
    EXPECT_EQ(shadows.Esm()->Blurred(), 3u) << "each map once a frame";
    EXPECT_GT(Shot::Grab(f.s.window).MeanLuma(0, 0, 1, 1), 0.1f);
}

// Look at fog_off.png and fog_on.png: distant ground fades into the fog colour.
TEST(FogRender, AtmosphereFogReachesTheLitShaders)
{
    Fixture f("fog");
    Atmosphere atmo(f.s.sm);
    f.views.AddListener(&atmo);
    atmo.values.fogDensity = 0.f;
    f.s.Frame();
    f.s.Save("fog_off.png");
    const Shot clear = Shot::Grab(f.s.window);
    EXPECT_EQ(atmo.Uploads(), 1) << "once per view";

    atmo.values.fogDensity = 0.004f;
    atmo.values.fogColour = {0.9f, 0.3f, 0.2f, 1};  // a fog no scene colour matches
    atmo.values.fogColour2 = {0.9f, 0.3f, 0.2f, 1};
    f.s.Frame();
    f.s.Save("fog_on.png");
    const Shot fog = Shot::Grab(f.s.window);
    // The ground near the horizon turns towards the fog colour.
    const uint8_t* a = clear.At(clear.w / 8, int(clear.h * 0.32f));
    const uint8_t* b = fog.At(fog.w / 8, int(fog.h * 0.32f));
    // (Measured as the distance to the fog colour: the yellow ground has as
    // much red over blue as the fog itself.)
    auto toFog = [](const uint8_t* p) { return std::abs(p[0] - 230) + std::abs(p[1] - 77) + std::abs(p[2] - 51); };
    EXPECT_LT(toFog(b), toFog(a) - 60) << int(a[0]) << "," << int(a[1]) << "," << int(a[2]) << " -> " << int(b[0])
                                       << "," << int(b[1]) << "," << int(b[2]);
    EXPECT_LT(toFog(b), 90) << "nearly the fog colour";
    f.views.RemoveListener(&atmo);
}
