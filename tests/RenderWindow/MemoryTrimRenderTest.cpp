// The clean-up before another track on a real renderer: what nothing draws goes,
// what something draws or holds stays, and a freed texture comes back when drawn.
#include "RenderScene.h"
#include "render/MemoryTrim.h"
#include <OgreCamera.h>
#include <OgreImage.h>
#include <OgreMesh.h>
#include <OgreMeshSerializer.h>
#include <OgreTextureManager.h>
#include <gtest/gtest.h>

namespace
{
// Resource group of the files this fixture writes. Its textures are looked up here, while the
// plane made in code sits in the default group, so the same-named lookups cannot mix the two.
const char* Group = "MemoryTrimTest";

// Each test gets a new instance, and so its own scene, files and camera. SetUp has to write the
// images and the mesh before it adds the folder to the group, and the group has to be initialised
// before a test creates materials or entities from it.
class MemoryTrimRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp and the test body is not run, so nothing uses the scene
        // pointer while it is still null.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        scene = std::make_unique<RenderScene>(RenderScene::OutDir("memory_trim"), 64, 64);
        const std::string folder = scene->dir + "/textures";
        std::filesystem::create_directories(folder);
        for (const char* name : {"drawn.png", "undrawn.png", "held.png", "loose.png"})
        {
            // Each image takes 64 * 64 * 4 = 16384 bytes at full size, which the first test's byte
            // count relies on.
            Ogre::Image img(Ogre::PF_BYTE_RGBA, 64, 64);
            img.setTo(Ogre::ColourValue(0.8f, 0.3f, 0.1f));
            img.save(folder + "/" + name);
        }
        // A mesh file as a track's object has it, from a mesh made in code that nothing holds.
        Ogre::MeshPtr made = Ogre::MeshManager::getSingleton().createPlane(
            "trimPlane", Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Y, 0.f), 10.f, 10.f, 1, 1, true, 1, 1.f, 1.f, Ogre::Vector3::UNIT_Z);
        Ogre::MeshSerializer().exportMesh(made.get(), folder + "/trimObject.mesh");
        // Only this reference goes. The mesh manager keeps its own, so trimPlane stays findable by
        // name, with no file behind it in its group.
        made.reset();
        auto& rgm = Ogre::ResourceGroupManager::getSingleton();
        rgm.addResourceLocation(folder, "FileSystem", Group);
        rgm.initialiseResourceGroup(Group);
        camera = scene->sm->createCamera("cam");
        camera->setNearClipDistance(1.f);
        // Looks down at (0, 60, 0), where the first test puts its box, so that box is in view and
        // really drawn.
        Ogre::SceneNode* n = scene->sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0.f, 100.f, 400.f));
        n->lookAt({0.f, 60.f, 0.f}, Ogre::Node::TS_WORLD);
        n->attachObject(camera);
        scene->window->addViewport(camera);
    }

    // An unlit material with a diffuse texture, loaded as a race loads it.
    Ogre::MaterialPtr Material(const std::string& name, const std::string& texture)
    {
        vl::render::MaterialDesc d;
        d.diffuseMap.texture = texture;
        Ogre::MaterialPtr m = scene->hlms->GetHlms(vl::render::HLMS_UNLIT)->CreateDatablock(name, d, Group);
        // Loading the material loads its texture too, without a draw. That is how a texture no
        // object shows can still be in memory when the trim runs.
        m->load();
        return m;
    }
    Ogre::TexturePtr Texture(const std::string& name)
    {
        // Finds the texture without loading it, so isLoaded() on the result tells the state the
        // trim left. The result is null if the manager does not know the name.
        return Ogre::TextureManager::getSingleton().getByName(name, Group);
    }

    std::unique_ptr<RenderScene> scene;
    Ogre::Camera* camera = nullptr;
};
} // namespace

TEST_F(MemoryTrimRender, WhatNothingDrawsIsFreedAndComesBackWhenDrawn)
{
    Material("trim/drawn", "drawn.png");
    Material("trim/undrawn", "undrawn.png");
    // Two materials name drawn.png and only one is on an object, so a trim that went by the
    // undrawn material alone would wrongly free it.
    Material("trim/sharedUndrawn", "drawn.png"); // also the drawn one's
    Ogre::TextureManager::getSingleton().load("loose.png", Group);                   // no material at all
    // This pointer lives to the end of the test and is the extra reference that must keep the
    // texture loaded. The load just above drops its result, so loose.png has no such holder.
    const Ogre::TexturePtr held = Ogre::TextureManager::getSingleton().load("held.png", Group); // as the GUI holds one
    Ogre::Image image(Ogre::PF_BYTE_RGBA, 32, 32);
    image.setTo(Ogre::ColourValue::Blue);
    Ogre::TextureManager::getSingleton().loadImage("trim/made", Group, image); // made in code, held by nobody
    Ogre::Entity* box = scene->Add(Ogre::SceneManager::PT_CUBE, "trim/drawn", {0.f, 60.f, 0.f}, 0.5f);
    scene->Frame();
    // All five must be loaded first, or the checks for freed textures below would pass without the
    // trim doing anything.
    for (const char* t : {"drawn.png", "undrawn.png", "held.png", "loose.png", "trim/made"})
        ASSERT_TRUE(Texture(t) && Texture(t)->isLoaded()) << t;

    const vl::render::MemoryTrimResult r = vl::render::MemoryTrim().Run();
    // The texture is looked up again and used at once, so the trim has to unload it and leave it
    // in the manager, not remove it.
    EXPECT_FALSE(Texture("undrawn.png")->isLoaded()) << "only an undrawn material has it";
    EXPECT_FALSE(Texture("loose.png")->isLoaded()) << "nothing has it";
    EXPECT_TRUE(Texture("drawn.png")->isLoaded()) << "drawn by the box, though an undrawn material has it too";
    EXPECT_TRUE(Texture("held.png")->isLoaded()) << "held by code";
    EXPECT_TRUE(Texture("trim/made")->isLoaded()) << "made in code: it would come back empty";
    EXPECT_GE(r.texturesUnloaded, 2);
    EXPECT_LT(r.textureBytesAfter, r.textureBytesBefore);
    // At least 2 * 16384 = 32768 bytes. It is a lower bound because mip levels or other freed
    // textures only add to it.
    EXPECT_GE(r.textureBytesBefore - r.textureBytesAfter, size_t(2 * 64 * 64 * 4)) << "two 64 x 64 images freed";

    // The undrawn material drawn again: its texture is read from its file once more.
    box->setMaterialName("trim/undrawn");
    scene->Frame();
    EXPECT_TRUE(Texture("undrawn.png")->isLoaded());
    // The file's own width shows that the real image came back.
    EXPECT_EQ(Texture("undrawn.png")->getWidth(), 64u);
}

TEST_F(MemoryTrimRender, AMeshNothingShowsIsUnloadedAndLoadsAgain)
{
    // Creating the entity loads the mesh from its file. The entity and the local pointer are then
    // its holders besides the manager.
    Ogre::Entity* e = scene->sm->createEntity("trimObject", "trimObject.mesh", Group);
    Ogre::MeshPtr mesh = e->getMesh();
    ASSERT_TRUE(mesh->isLoaded());
    scene->sm->destroyEntity(e);
    // A shared pointer kept here would count as a holder and keep the mesh loaded. The raw one
    // does not, but it is valid only as long as the manager keeps the unloaded mesh.
    Ogre::Mesh* raw = mesh.get();
    mesh.reset();

    const vl::render::MemoryTrimResult r = vl::render::MemoryTrim().Run();
    EXPECT_GE(r.meshesUnloaded, 1);
    EXPECT_FALSE(raw->isLoaded());
    EXPECT_LT(r.meshBytesAfter, r.meshBytesBefore);
    EXPECT_TRUE(Ogre::MeshManager::getSingleton().getByName("trimPlane", Ogre::RGN_DEFAULT)->isLoaded()) << "made in code";
    Ogre::Entity* again = scene->sm->createEntity("trimAgain", "trimObject.mesh", Group);
    EXPECT_TRUE(again->getMesh()->isLoaded());
    // The plane was exported with one submesh, so one sub-entity shows that the geometry was read
    // again.
    EXPECT_EQ(again->getNumSubEntities(), 1u);
}
