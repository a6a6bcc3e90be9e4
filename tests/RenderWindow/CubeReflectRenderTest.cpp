// The reflection cubemap sees the scene's objects but leaves out what its mask
// does not name: grass around the car, and the car it stands in.
#include "RenderScene.h"
#include "render/CubeReflect.h"
#include "render/HlmsPbs.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgreTextureManager.h>
#include <gtest/gtest.h>
#include <cstdlib>

using namespace vl::render;

namespace
{
// The centre pixel of cube face f.
Ogre::ColourValue FaceCentre(int f)
{
    auto tex = Ogre::TextureManager::getSingleton().getByName(CubeReflect::TextureName, Ogre::RGN_DEFAULT);
    const uint32_t size = tex->getWidth();
    std::vector<uint8_t> px(size_t(size * size) * 4);
    Ogre::PixelBox box(size, size, 1, Ogre::PF_BYTE_RGBA, px.data());
    tex->getBuffer(size_t(f))->blitToMemory(box);
    const uint8_t* p = &px[(size_t(size / 2) * size + size / 2) * 4];
    return Ogre::ColourValue(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f);
}

bool Same(const Ogre::ColourValue& a, const Ogre::ColourValue& b)
{
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}
}  // namespace

TEST(CubeReflectRender, ObjectsAreSeenGrassAndCarsAreNot)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    RenderScene s(RenderScene::OutDir("cube"), 64, 64);
    // Cubes in the middle of three faces, high above the test scene.
    const Ogre::Vector3 at(0.f, 500.f, 0.f);
    s.Add(Ogre::SceneManager::PT_CUBE, "vl/TestPaint", at + Ogre::Vector3(30, 0, 0), 0.2f)->setVisibilityFlags(16);
    s.Add(Ogre::SceneManager::PT_CUBE, "vl/TestPaint", at + Ogre::Vector3(-30, 0, 0), 0.2f)->setVisibilityFlags(32);
    s.Add(Ogre::SceneManager::PT_CUBE, "vl/TestPaint", at + Ogre::Vector3(0, 0, -30), 0.2f)->setVisibilityFlags(128);

    CubeReflect cube(s.sm, static_cast<HlmsPbs*>(s.hlms->GetHlms(HLMS_PBS)));
    CubeSettings set;
    set.sizeIndex = 0;
    set.facesOnce = 6;
    cube.Create(set, nullptr);
    cube.SetPosition(at.x, at.y, at.z);
    for (int i = 0; i < 4 && cube.Renders() == 0; ++i)
    {
        cube.Update();
        s.Frame();
    }
    ASSERT_EQ(cube.Renders(), 1);

    // Nothing stands above: the upward face shows the faces' clear colour.
    const Ogre::ColourValue empty = FaceCentre(2);
    EXPECT_FALSE(Same(FaceCentre(1), empty)) << "an object (flag 32) towards -x";
    EXPECT_TRUE(Same(FaceCentre(0), empty)) << "grass (flag 16) towards +x";
    EXPECT_TRUE(Same(FaceCentre(4), empty)) << "a car (flag 128) towards -z";
}
