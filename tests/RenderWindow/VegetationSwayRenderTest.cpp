// Trees in the wind: the shipped pine, with its shipped materials, drawn twice a
// moment apart. In the scene's wind its crown moves; in calm air it stands still.
#include "RenderScene.h"
#include "Shot.h"
#include "render/Atmosphere.h"
#include "render/Views.h"
#include <gtest/gtest.h>

using namespace vl::render;

namespace
{
struct Fixture
{
    RenderScene s;
    Views views{s.sm, s.window};
    Atmosphere atmo{s.sm};
    explicit Fixture(const std::string& name) : s(RenderScene::OutDir(name), 320, 320)
    {
        const std::string data = std::string(VL_SOURCE_DIR) + "/data/";
        auto& rgm = Ogre::ResourceGroupManager::getSingleton();
        rgm.addResourceLocation(data + "models/trees", "FileSystem", "Veget");
        rgm.addResourceLocation(data + "textures/scene", "FileSystem", "Veget");
        rgm.initialiseResourceGroup("Veget");
        std::ifstream f(data + "materials/scene_content.material.json");
        std::stringstream ss;
        ss << f.rdbuf();
        s.hlms->LoadMaterialJson(ss.str(), "scene_content.material.json", "Veget");

        ViewOptions o;
        o.viewDist = 2000.f;
        views.CreateWorkspaces(o);
        Ogre::Entity* pine = s.sm->createEntity("pine", "pine_tall.mesh", "Veget");
        s.sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0.f, 0.f, 0.f))->attachObject(pine);
        const float top = pine->getBoundingBox().getMaximum().y;
        const CameraRec& c = views.ViewCameras()[0];
        c.node->setPosition(0.f, top * 0.6f, top * 1.1f);
        c.node->lookAt(Ogre::Vector3(0.f, top * 0.55f, 0.f), Ogre::Node::TS_WORLD);
    }
    // The tree at `time` seconds of the wind, `strength` its offset and amplitude.
    Shot At(float time, float strength, const std::string& file)
    {
        atmo.values.windTime = {time, strength * 0.25f, strength * 0.75f, 0.5f};
        atmo.values.windDir = {0.6f, 0.f, -0.8f, 0.f};
        atmo.Update(nullptr);
        s.Frame();
        s.Save(file);
        return Shot::Grab(s.window);
    }
};

// Pixels whose colour changed by more than a little.
int Changed(const Shot& a, const Shot& b)
{
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        n += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                 std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
             24;
    return n;
}
}  // namespace

// Look at sway_a.png and sway_b.png: the crown leans in the wind.
TEST(VegetationSwayRender, ShippedTreesSwayInTheSceneWindAndStandInCalm)
{
    Fixture f("vegetsway");
    ASSERT_TRUE(f.s.hlms->GetHlms(HLMS_PBS)->GetDesc("pine_needles")->treeWind) << "the needles are wind-moved";
    ASSERT_TRUE(f.s.hlms->GetHlms(HLMS_PBS)->GetDesc("pine_bark")->treeWind) << "the trunk bends with them";

    const Shot a = f.At(0.f, 1.f, "sway_a.png"), b = f.At(1.1f, 1.f, "sway_b.png");
    EXPECT_GT(Changed(a, b), 200) << "the tree moves in the wind";

    const Shot calmA = f.At(0.f, 0.f, "calm_a.png"), calmB = f.At(1.1f, 0.f, "calm_b.png");
    EXPECT_EQ(Changed(calmA, calmB), 0) << "calm air leaves it still";
}
