/*
 * Starts Ogre with a hidden OpenGL window, registers the two material systems, loads the test and
 * water materials and builds a small scene under one directional sun. The constructor does all of
 * this in a fixed order, since programs must exist before materials load and materials before
 * objects name them. Tests then add their own objects, call Frame to draw and Save to write the
 * window into the output folder. The destructor takes the parts down in its own order, with the
 * root last.
 */
#pragma once
// A hidden window with the game's material systems and a small lit scene
// (textured ground, metal sphere, painted boxes, a glowing marker), for the
// view, shadow, water and fog tests and the frame benchmark.
#include "render/Hlms.h"
#include "render/HlmsManager.h"
#include "render/HlmsPbs.h"
#include "render/HlmsUnlit.h"
#include "render/RenderQueue.h"
#include "render/Rtss.h"
#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

struct RenderScene
{
    // Declared first so that it exists before the root, which then uses this log manager instead
    // of making its own, and so that it outlives the root.
    std::unique_ptr<Ogre::LogManager> logs = std::make_unique<Ogre::LogManager>();
    std::unique_ptr<Ogre::Root> root;
    std::unique_ptr<vl::render::HlmsManager> hlms;
    // Owned by the root, as is the scene manager; both pointers are dead once the root is reset.
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* sm = nullptr;
    std::string dir;

    // A folder of this process under the build's test folder.
    static std::string OutDir(const std::string& test)
    {
        // The process id keeps test processes that run at the same time from writing over each
        // other's pictures.
        const std::string d = std::string(VL_BIN_DIR) + "/../tests/render_shots/" + test + "_" + std::to_string(getpid());
        std::filesystem::create_directories(d);
        return d;
    }

    RenderScene(const std::string& out, int w, int h) : dir(out)
    {
        // This becomes the default log with debugger output off and file output suppressed, so no
        // ogre.log appears in the folder.
        logs->createLog(out + "/ogre.log", true, false, true);
        root = std::make_unique<Ogre::Root>("", "", "");
        root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/RenderSystem_GL3Plus");
        root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
        root->setRenderSystem(root->getRenderSystemByName("OpenGL 3+ Rendering Subsystem"));
        // False means no automatic window; the window is made by hand below so that it can be
        // hidden.
        root->initialise(false);
        Ogre::NameValuePairList p;
        p["hidden"] = "true";
        window = root->createRenderWindow("render", unsigned(w), unsigned(h), false, &p);
        auto& rgm = Ogre::ResourceGroupManager::getSingleton();
        const std::string data = std::string(VL_SOURCE_DIR) + "/data/";
        // Folders that don't exist are skipped, and the locations must be added before the
        // resource groups are initialised.
        for (const char* f : {"materials/Pbs/GLSL", "materials/Unlit/GLSL", "materials/Common/GLSL", "materials/Ssao", "materials/Esm",
                              "textures"})
            if (std::filesystem::is_directory(data + f)) rgm.addResourceLocation(data + f, "FileSystem", Ogre::RGN_DEFAULT);
        vl::render::InitRtss();
        hlms = std::make_unique<vl::render::HlmsManager>();
        for (auto* h : {static_cast<vl::render::Hlms*>(hlms->RegisterHlms(std::make_unique<vl::render::HlmsPbs>())),
                        hlms->RegisterHlms(std::make_unique<vl::render::HlmsUnlit>())})
            h->CreatePrograms(Ogre::RGN_DEFAULT);
        vl::render::CreateFallbackTextures();
        rgm.initialiseAllResourceGroups();
        for (const char* file : {"test_scene.material.json", "water.material.json"})
        {
            std::ifstream f(data + "materials/" + file);
            std::stringstream ss;
            ss << f.rdbuf();
            hlms->LoadMaterialJson(ss.str(), file, Ogre::RGN_DEFAULT);
        }
        sm = root->createSceneManager();
        BuildScene();
    }

    ~RenderScene()
    {
        // The material systems and the shader system are released while the root is still alive.
        hlms.reset();
        vl::render::DestroyRtss();
        root.reset();
    }

    Ogre::Entity* Add(Ogre::SceneManager::PrefabType type, const char* material, const Ogre::Vector3& pos, float scale)
    {
        Ogre::Entity* e = sm->createEntity(type);
        e->setMaterialName(material);
        e->setRenderQueueGroup(vl::render::RenderQueue(70));
        Ogre::SceneNode* n = sm->getRootSceneNode()->createChildSceneNode(pos);
        n->setScale(Ogre::Vector3(scale));
        n->attachObject(e);
        return e;
    }

    void BuildScene()
    {
        sm->setAmbientLight(Ogre::ColourValue(0.35f, 0.4f, 0.5f));
        Ogre::Light* sun = sm->createLight("sun");
        sun->setType(Ogre::Light::LT_DIRECTIONAL);
        sun->setDiffuseColour(1.0f, 0.93f, 0.82f);
        Ogre::SceneNode* sunNode = sm->getRootSceneNode()->createChildSceneNode();
        // The light travels towards -x and -z, so shadows fall on that side. For each unit of
        // height a shadow reaches 0.5 / 0.8 = 0.625 units along -x.
        sunNode->setDirection(Ogre::Vector3(-0.5f, -0.8f, -0.35f).normalisedCopy(), Ogre::Node::TS_WORLD);
        sunNode->attachObject(sun);

        Ogre::MeshManager::getSingleton().createPlane("ground", Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Y, 0.f),
                                                      3000.f, 3000.f, 16, 16, true, 1, 200.f, 200.f, Ogre::Vector3::UNIT_Z);
        Ogre::Entity* ground = sm->createEntity("ground");
        ground->setMaterialName("vl/TestGround");
        // The ground still receives shadows; it is only left out as a caster.
        ground->setCastShadows(false);
        sm->getRootSceneNode()->createChildSceneNode()->attachObject(ground);
        // Ogre's prefab sphere has radius 50 and its cube has edges of 100. Scaled by 1.2 the
        // sphere has radius 60 and touches the ground from y = 60; the cubes at 0.6 are 60 high
        // and stand on it from y = 30.
        Add(Ogre::SceneManager::PT_SPHERE, "vl/TestMetal", {0.f, 60.f, 0.f}, 1.2f);
        Add(Ogre::SceneManager::PT_CUBE, "vl/TestPaint", {-170.f, 30.f, 60.f}, 0.6f);
        Add(Ogre::SceneManager::PT_CUBE, "vl/TestPaint", {170.f, 30.f, -60.f}, 0.6f);
        // Radius 10 at y = 150, so it floats 20 units clear of the metal sphere's top at y = 120.
        Add(Ogre::SceneManager::PT_SPHERE, "vl/TestGlow", {0.f, 150.f, 0.f}, 0.2f);
    }

    void Frame() { root->renderOneFrame(); }
    void Save(const std::string& name) { window->writeContentsToFile(dir + "/" + name); }
};
