/*
 * Opens a hidden GL3Plus window and fills it with a sunlit scene that a test can add its models to
 * and draw. The constructor does all the setup in one fixed order: log, Root and plugins, window,
 * resource folders, shader programs, materials, then the scene and its viewport. Render draws
 * frames on demand, and Pbs hands out the lit material system so a test can work on it. The
 * destructor takes things down in the reverse direction, scene first and Root last.
 */
#pragma once
// A window with the game's material systems and data for car model tests:
// GL3Plus, the lit and unlit programs, the car materials, particles and a ground.
#include "common/PathManager.h"
#include "render/Hlms.h"
#include "render/HlmsManager.h"
#include "render/HlmsPbs.h"
#include "render/HlmsUnlit.h"
#include "render/Rtss.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreLogManager.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <memory>
#include <string>

struct CarWindow
{
    // Root uses a LogManager that already exists instead of making its own, so this one has to
    // come first. As the first member it is also destroyed last, after everything that may still
    // log.
    std::unique_ptr<Ogre::LogManager> logs = std::make_unique<Ogre::LogManager>();
    std::unique_ptr<Ogre::Root> root;
    std::unique_ptr<vl::render::HlmsManager> hlms;
    // This pointer and the ones below belong to Ogre's Root or scene manager; nothing here deletes
    // them.
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* sm = nullptr;
    Ogre::Camera* cam = nullptr;
    Ogre::SceneNode* camNode = nullptr;
    Ogre::Viewport* vp = nullptr;

    CarWindow(const std::string& logPath, int w, int h)
    {
        logs->createLog(logPath, true, false, false);
        root = std::make_unique<Ogre::Root>("", "", "");
        const std::string plugins = VL_OGRE_PLUGIN_DIR;
        root->loadPlugin(plugins + "/RenderSystem_GL3Plus");
        root->loadPlugin(plugins + "/Codec_STBI");
        root->loadPlugin(plugins + "/Plugin_ParticleFX");
        // GL3Plus is the only render system plugin loaded above, so it is entry 0; at() throws if
        // the list is empty.
        Ogre::RenderSystem* rs = root->getAvailableRenderers().at(0);
        rs->setConfigOption("Full Screen", "No");
        root->setRenderSystem(rs);
        // False means no automatic window, so the one below can be made with the hidden option.
        root->initialise(false);
        Ogre::NameValuePairList opts;
        opts["hidden"] = "true";
        // The first window brings the GL context, which has to exist before programs and textures
        // are made.
        window = root->createRenderWindow("cars", w, h, false, &opts);

        const std::string data = std::string(VL_SOURCE_DIR) + "/data";
        PathManager::DataDir = data;
        auto& rg = Ogre::ResourceGroupManager::getSingleton();
        const std::string media = VL_OGRE_MEDIA_DIR;
        for (const std::string& f : {data + "/materials", data + "/textures", data + "/materials/Pbs/GLSL",
                                     data + "/materials/Unlit/GLSL", data + "/materials/Common/GLSL",
                                     media + "/RTShaderLib/GLSL", media + "/RTShaderLib/materials"})
            rg.addResourceLocation(f, "FileSystem", Ogre::RGN_DEFAULT);
        rg.addResourceLocation(media + "/ShadowVolume", "FileSystem", Ogre::RGN_INTERNAL);
        vl::render::InitRtss();
        hlms = std::make_unique<vl::render::HlmsManager>();
        // Sets up one Hlms and then gives it away: h is empty after the move, so folders and
        // programs come first.
        auto reg = [&](std::unique_ptr<vl::render::Hlms> h, const std::string& main)
        {
            h->SetShaderFolders(data + main, {"materials/Common/GLSL"});
            h->CreatePrograms(Ogre::RGN_DEFAULT);
            hlms->RegisterHlms(std::move(h));
        };
        reg(std::make_unique<vl::render::HlmsUnlit>(), "/materials/Unlit/GLSL");
        reg(std::make_unique<vl::render::HlmsPbs>(), "/materials/Pbs/GLSL");
        vl::render::CreateFallbackTextures();
        rg.initialiseAllResourceGroups();
        hlms->LoadMaterialFiles(Ogre::RGN_DEFAULT);

        sm = root->createSceneManager();
        sm->setAmbientLight(Ogre::ColourValue(0.45f, 0.5f, 0.58f));
        Ogre::Light* sun = sm->createLight("sun");
        sun->setType(Ogre::Light::LT_DIRECTIONAL);
        sun->setDiffuseColour(1.f, 0.95f, 0.86f);
        Ogre::SceneNode* sn = sm->getRootSceneNode()->createChildSceneNode();
        // The light has no direction of its own; it shines where its node points, here down and
        // slightly to the side.
        sn->setDirection(Ogre::Vector3(-0.4f, -0.8f, -0.3f).normalisedCopy(), Ogre::Node::TS_WORLD);
        sn->attachObject(sun);

        // The ground is 600 units wide with 120 texture repeats, so one repeat covers 600 / 120 =
        // 5 units.
        Ogre::MeshManager::getSingleton().createPlane("carGround", Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Y, 0.f),
                                                      600.f, 600.f, 8, 8, true, 1, 120.f, 120.f, Ogre::Vector3::UNIT_Z);
        Ogre::Entity* g = sm->createEntity("carGround");
        g->setMaterialName("vl/TestGround");
        sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, -0.57f, 0))->attachObject(g);

        cam = sm->createCamera("carCam");
        cam->setNearClipDistance(0.1f);
        cam->setFarClipDistance(1000.f);
        cam->setAutoAspectRatio(true);
        camNode = sm->getRootSceneNode()->createChildSceneNode();
        camNode->attachObject(cam);
        vp = window->addViewport(cam);
        vp->setBackgroundColour(Ogre::ColourValue(0.55f, 0.68f, 0.85f));
        // Needs the viewport, so it can't move up to InitRtss.
        vl::render::UseRtss(vp);
    }

    // The scene manager goes first because Root has to be alive to destroy it, and the material
    // systems go before Root too.
    ~CarWindow()
    {
        if (sm) root->destroySceneManager(sm);
        vl::render::DestroyRtss();
        hlms.reset();
        root.reset();
    }

    // The cast is unchecked and relies on the HlmsPbs registered in the constructor. Don't keep
    // the pointer beyond this object's life.
    vl::render::HlmsPbs* Pbs() const { return static_cast<vl::render::HlmsPbs*>(hlms->GetHlms(vl::render::HLMS_PBS)); }

    void Render(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) root->renderOneFrame();
    }
};
