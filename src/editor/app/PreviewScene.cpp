/*
 * Shows one mesh at a time, slowly turning, in a scene manager of its own with its own light and
 * camera. Create comes first, as Load does nothing without the scene. Load replaces the previous
 * item, gathers its texts and fits the camera, and Update then turns the item's node each frame.
 * Destroy unloads the item before it takes the scene apart, and Create can be called again
 * afterwards.
 */
#include "app/PreviewScene.h"
#include "common/log/Log.h"
#include "common/road/SplineMath.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMesh.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <algorithm>
#include <cassert>
#include <cmath>

bool PreviewScene::Create(Ogre::Root* r, const float* speed)
{
    assert(r && speed);
    if (sceneMgr) return true;
    // Only the pointer to the speed is kept and Update reads it each frame, so a changed setting
    // acts at once and the value must outlive this scene.
    root = r, rotSpeed = speed;
    LogO("C--P PreviewScene Create");
    sceneMgr = root->createSceneManager("DefaultSceneManager", "PreviewSM");

    light = sceneMgr->createLight();
    light->setType(Ogre::Light::LT_DIRECTIONAL);
    lightNode = sceneMgr->getRootSceneNode()->createChildSceneNode();
    lightNode->attachObject(light);
    const Ogre::Vector3 dir = DirFromAngles(133.f, -55.f);
    lightNode->setDirection(dir, Ogre::Node::TS_WORLD);
    // greys of value 0.8, 0.6 and 0.5
    const float lit = 0.6f * 2.2f * 1.17f, spec = 0.5f * 0.75f * 1.17f, amb = 0.8f * 1.2f * 1.17f;
    light->setDiffuseColour(lit, lit, lit);
    light->setSpecularColour(spec, spec, spec);
    sceneMgr->setAmbientLight(Ogre::ColourValue(amb, amb, amb)); // one colour: no hemispheres here

    camera = sceneMgr->createCamera("PreviewCam3D");
    cameraNode = sceneMgr->getRootSceneNode()->createChildSceneNode();
    cameraNode->attachObject(camera);
    cameraNode->setPosition(0, 20, 20);
    cameraNode->lookAt(Ogre::Vector3(0, 2, 0), Ogre::Node::TS_WORLD);
    camera->setNearClipDistance(0.5f);
    camera->setFarClipDistance(10000.f);
    camera->setAspectRatio(1.f);
    return true;
}

void PreviewScene::Destroy()
{
    if (!sceneMgr) return;
    // Without the root the scene manager is gone too, so the pointers are only cleared; any
    // destroy call here would reach freed objects.
    if (!Ogre::Root::getSingletonPtr()) // the renderer went first and took the scene with it
    {
        sceneMgr = nullptr, camera = nullptr, cameraNode = nullptr, light = nullptr, lightNode = nullptr;
        itemNode = nullptr, item = nullptr;
        return;
    }
    LogO("D--P PreviewScene Destroy");
    Unload();
    sceneMgr->destroyCamera(camera);
    sceneMgr->destroySceneNode(cameraNode);
    sceneMgr->destroyLight(light);
    sceneMgr->destroySceneNode(lightNode);
    camera = nullptr, cameraNode = nullptr, light = nullptr, lightNode = nullptr;
    root->destroySceneManager(sceneMgr);
    sceneMgr = nullptr;
}

void PreviewScene::Unload()
{
    if (!itemNode && !item) return;
    LogO("=--P PreviewScene Unload");
    if (itemNode) sceneMgr->destroySceneNode(itemNode);
    if (item) sceneMgr->destroyEntity(item);
    itemNode = nullptr, item = nullptr;
}

bool PreviewScene::Load(const std::string& mesh, const std::string& material)
{
    if (!sceneMgr) return false;
    Unload();
    if (mesh.empty()) return false;
    LogO("+--P PreviewScene Load: " + mesh);
    try
    {
        // Entity names must be unique within a scene manager, so a running number is added to
        // each.
        item = sceneMgr->createEntity("PreviewItem" + std::to_string(++made), mesh,
                                      Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        if (!material.empty()) item->setMaterialName(material);
        std::vector<PreviewSubMesh> subs;
        for (unsigned i = 0; i < item->getNumSubEntities(); ++i)
        {
            const Ogre::SubMesh* sm = item->getSubEntity(i)->getSubMesh();
            PreviewSubMesh s;
            s.material = item->getSubEntity(i)->getMaterialName();
            // The first entry is the full mesh, the following ones its LOD levels; 36 indices make
            // 12 triangles.
            s.lodTris.push_back(sm->indexData ? sm->indexData->indexCount / 3 : 0);
            for (const Ogre::IndexData* lod : sm->mLodFaceList) s.lodTris.push_back(lod ? lod->indexCount / 3 : 0);
            subs.push_back(s);
        }
        texts = MakePreviewTexts(subs);
        itemNode = sceneMgr->getRootSceneNode()->createChildSceneNode();
        itemNode->attachObject(item);
    }
    catch (const Ogre::Exception&)
    {
        LogO("+--P PreviewScene can't create!");
        if (item) sceneMgr->destroyEntity(item);
        item = nullptr;
        return false;
    }
    const Ogre::AxisAlignedBox& box = item->getBoundingBox();
    // False here does not mean that nothing is loaded: the item and its node stay, but meshSize
    // and the camera are not set from this mesh.
    if (box.isNull() || box.isInfinite()) return false; // shown with its texts, the camera stays
    meshSize = box.getSize();
    FitCamera();
    return true;
}

void PreviewScene::FitCamera()
{
    const Ogre::AxisAlignedBox& box = item->getBoundingBox();
    const Ogre::Vector3 s = box.getSize(), c = box.getCenter();
    const float h = std::sqrt(s.x * s.x + s.z * s.z);
    // Uses the diagonal of the footprint, so the mesh fits at any turn. A box 4 wide, 2 high and 3
    // deep has h = 5, and at aspect 1 d = 5 / 0.86, about 5.8.
    const float d = std::max(h / camera->getAspectRatio(), s.y) / 0.86f;
    Ogre::Vector3 p = c;
    p.z += s.z * 0.5f + d + 1.f;
    p += Ogre::Vector3(0, s.y * 0.9f, d * 0.1f);
    p *= 0.85f;
    cameraNode->setPosition(p);
    // Aims at the vertical axis through the origin, not at the box centre, because the item turns
    // about that axis.
    cameraNode->lookAt(Ogre::Vector3(0, c.y * 0.8f, 0), Ogre::Node::TS_WORLD);
    yaw = 0.f;
}

void PreviewScene::Update(float dt)
{
    if (!itemNode) return;
    // Applied before yaw advances, so a mesh whose camera was just fitted starts at angle 0.
    itemNode->setOrientation(Ogre::Quaternion(Ogre::Radian(yaw), Ogre::Vector3::UNIT_Y));
    itemNode->_update(true, false);
    // At speed 1 this is 0.7 radians a second, a full turn in about 9 seconds.
    yaw += dt * 0.7f * (rotSpeed ? *rotSpeed : 1.f);
}
