/*
 * Builds, turns and clears a small lit scene. Create keeps the scene manager and hangs the shapes
 * under one node, Update yaws that node, and Destroy clears the scene and nulls the pointers,
 * after which Update and a second Destroy do nothing. None of the objects passed in is deleted
 * here.
 */
#include "game/app/TestScene.h"
#include "render/RenderQueue.h"
#include "render/Views.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <cassert>

namespace
{
const char* GroundMesh = "vl/TestGroundPlane";

Ogre::Entity* AddShape(Ogre::SceneManager* sm, Ogre::SceneNode* parent, Ogre::SceneManager::PrefabType type,
                       const char* material, const Ogre::Vector3& pos, float scale)
{
    Ogre::Entity* e = sm->createEntity(type);
    e->setMaterialName(material);
    e->setRenderQueueGroup(vl::render::RenderQueue(70));
    Ogre::SceneNode* n = parent->createChildSceneNode(pos);
    n->setScale(Ogre::Vector3(scale));
    n->attachObject(e);
    return e;
}
}  // namespace

void TestScene::Create(Ogre::SceneManager* s, const vl::render::CameraRec& view, Ogre::Viewport* viewport)
{
    assert(s && view.cam && view.node && viewport);
    sm = s;
    sm->setAmbientLight(Ogre::ColourValue(0.32f, 0.36f, 0.44f));
    // The fog is full at 1600. From the camera at z 560 the ground's far edge at z -1500 is about
    // 2060 away, so it fades out, and the viewport's background must keep the fog's colour for the
    // two to blend.
    sm->setFog(Ogre::FOG_LINEAR, Ogre::ColourValue(0.09f, 0.11f, 0.15f), 0.f, 500.f, 1600.f);

    Ogre::Light* sun = sm->createLight("vl/TestSun");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    sun->setDiffuseColour(1.0f, 0.93f, 0.82f);
    Ogre::SceneNode* sunNode = sm->getRootSceneNode()->createChildSceneNode();
    sunNode->setDirection(Ogre::Vector3(-0.5f, -0.8f, -0.35f).normalisedCopy(), Ogre::Node::TS_WORLD);
    sunNode->attachObject(sun);

    // The mesh manager keeps the plane after the scene is cleared, and creating a mesh under a
    // name in use throws, so a second Create takes the existing one.
    if (!Ogre::MeshManager::getSingleton().resourceExists(GroundMesh, Ogre::RGN_DEFAULT))
        Ogre::MeshManager::getSingleton().createPlane(GroundMesh, Ogre::RGN_DEFAULT,
                                                      Ogre::Plane(Ogre::Vector3::UNIT_Y, 0.f), 3000.f, 3000.f, 16, 16,
                                                      true, 1, 200.f, 200.f, Ogre::Vector3::UNIT_Z);
    Ogre::Entity* ground = sm->createEntity(GroundMesh);
    ground->setMaterialName("vl/TestGround");
    ground->setRenderQueueGroup(vl::render::RenderQueue(70));
    sm->getRootSceneNode()->createChildSceneNode()->attachObject(ground);

    spin = sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0.f, 0.f, 0.f));
    AddShape(sm, spin, Ogre::SceneManager::PT_SPHERE, "vl/TestMetal", {0.f, 60.f, 0.f}, 1.2f);
    AddShape(sm, spin, Ogre::SceneManager::PT_CUBE, "vl/TestPaint", {-170.f, 30.f, 60.f}, 0.6f);
    AddShape(sm, spin, Ogre::SceneManager::PT_CUBE, "vl/TestPaint", {170.f, 30.f, -60.f}, 0.6f);
    AddShape(sm, spin, Ogre::SceneManager::PT_SPHERE, "vl/TestGlow", {0.f, 150.f, 0.f}, 0.2f);

    camera = view.cam;
    view.node->setPosition(0.f, 170.f, 560.f);
    view.node->lookAt(Ogre::Vector3(0.f, 40.f, 0.f), Ogre::Node::TS_WORLD);
    viewport->setBackgroundColour(Ogre::ColourValue(0.09f, 0.11f, 0.15f));
}

void TestScene::Update(float dt)
{
    // 0.3 radians per unit of dt: with seconds, a full turn takes about 21.
    if (spin) spin->yaw(Ogre::Radian(dt * 0.3f));
}

void TestScene::Destroy()
{
    if (!sm) return;
    // This destroys the node that spin points to, so the pointer must not outlive it.
    sm->clearScene();
    camera = nullptr;
    spin = nullptr;
    sm = nullptr;
}
