/*
 * Starts OGRE and MyGUI in a real window, builds a small road scene and layers the HUD over it.
 * Each player view has a camera and a viewport at a low Z-order, and one full-window viewport
 * above them draws the HUD and the GUI. A visibility bit keeps the two apart: the HUD viewport
 * accepts objects carrying it, the players' viewports reject it. The constructor's order matters,
 * from log to root, window, resources, scene and GUI, and the destructor takes the GUI down before
 * the root. SetViews can be called repeatedly to change the split, but it replaces the cameras.
 */
#include "HudScene.h"
#include "render/Rtss.h"
#include "common/PathManager.h"
#include "game/hud/HudLayout.h"
#include <MyGUI.h>
#include <MyGUI_OgrePlatform.h>
#include <MyGUI_OgreRenderManager.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRTShaderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

namespace RT = Ogre::RTShader;
// Must stay the same bit that HUD geometry is created with; the tests pass 0x2000 to their
// renderables as well.
constexpr uint32_t HudFlag = 0x2000;


HudScene::HudScene(const std::string& d, int w, int h) : dir(d), width(w), height(h)
{
    // Made before the root, which would otherwise create a log manager of its own. As a member it
    // also outlives the root deleted in the destructor.
    logs = std::make_unique<Ogre::LogManager>();
    logs->createLog(dir + "/ogre.log", true, false, false);
    root = new Ogre::Root("", "", "");
    root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/RenderSystem_GL3Plus");
    root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    root->setRenderSystem(root->getRenderSystemByName("OpenGL 3+ Rendering Subsystem"));
    // No automatic window: it is created next with the requested size. It has to come before the
    // resources are loaded, since it brings the GL context they need.
    root->initialise(false);
    window = root->createRenderWindow("hud", unsigned(w), unsigned(h), false);

    const std::string data = std::string(VL_SOURCE_DIR) + "/data";
    PathManager::DataDir = data;
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    rgm.addResourceLocation(data + "/gui", "FileSystem", "Essential");
    rgm.addResourceLocation("/usr/share/fonts/truetype/dejavu", "FileSystem", "Essential");
    rgm.addResourceLocation(data + "/textures", "FileSystem", "General");
    const std::string media = VL_OGRE_MEDIA_DIR;
    rgm.addResourceLocation(media + "/ShadowVolume", "FileSystem", "OgreInternal");
    rgm.addResourceLocation(media + "/RTShaderLib/GLSL", "FileSystem", "General");
    rgm.addResourceLocation(media + "/RTShaderLib/materials", "FileSystem", "General");
    // Has to run before the groups are initialised and before the scene manager is registered with
    // the shader generator below.
    vl::render::InitRtss(); // the game's own shader fallback
    // Scripts are parsed here, so all resource locations must have been added by now.
    rgm.initialiseAllResourceGroups();

    // Scene objects stay out of the HUD's viewport; HUD geometry out of the players'.
    Ogre::MovableObject::setDefaultVisibilityFlags(~HudFlag);
    scene = root->createSceneManager();
    RT::ShaderGenerator::getSingleton().addSceneManager(scene);
    // Objects take the default visibility flags when they are created, so the scene is built after
    // these are set.
    BuildScene();

    hudCam = scene->createCamera("hudCam");
    scene->getRootSceneNode()->createChildSceneNode()->attachObject(hudCam);
    // Z-order 100 puts it above the players' viewports, which use their index from 0.
    Ogre::Viewport* top = window->addViewport(hudCam, 100);
    // Clearing here would wipe the player pictures already drawn beneath.
    top->setClearEveryFrame(false);
    top->setVisibilityMask(HudFlag);
    top->setShadowsEnabled(false);

    platform = new MyGUI::OgrePlatform();
    MyGUI::LogManager::getInstance().setSTDOutputEnabled(false);
    // The platform needs the window, the scene and the loaded resource groups, and the Gui object
    // needs the platform.
    platform->initialise(window, scene, "Essential", dir + "/MyGUI.log");
    gui = new MyGUI::Gui();
    gui->initialise("core.xml");
    MyGUI::LanguageManager::getInstance().setCurrentLanguage("en");
    SetViews({HudViewRect{}});
}

// Users go before what they use: GUI, platform, shader generator, then the root. The default
// visibility flags are static in OGRE, so they are put back for whatever scene the process creates
// next.
HudScene::~HudScene()
{
    gui->shutdown();
    delete gui;
    platform->shutdown();
    delete platform;
    vl::render::DestroyRtss();
    delete root;
    Ogre::MovableObject::setDefaultVisibilityFlags(0xFFFFFFFF);
}

// Diffuse and ambient get the same colour, so faces turned from the sun keep their hue and only
// darken.
void HudScene::SolidMaterial(const std::string& name, const Ogre::ColourValue& c)
{
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().create(name, "General");
    Ogre::Pass* p = m->getTechnique(0)->getPass(0);
    p->setLightingEnabled(true);
    p->setDiffuse(c);
    p->setAmbient(c.r, c.g, c.b);
}

void HudScene::BuildScene()
{
    SolidMaterial("test/grass", Ogre::ColourValue(0.28f, 0.45f, 0.22f));
    SolidMaterial("test/road", Ogre::ColourValue(0.22f, 0.22f, 0.24f));
    SolidMaterial("test/kerb", Ogre::ColourValue(0.85f, 0.2f, 0.15f));
    SolidMaterial("test/car", Ogre::ColourValue(0.1f, 0.35f, 0.85f));
    scene->setAmbientLight(Ogre::ColourValue(0.45f, 0.45f, 0.5f));
    Ogre::Light* sun = scene->createLight("sun");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    Ogre::SceneNode* sunNode = scene->getRootSceneNode()->createChildSceneNode();
    sunNode->attachObject(sun);
    sunNode->setDirection(Ogre::Vector3(-0.4f, -1.f, -0.3f).normalisedCopy());
    sun->setDiffuseColour(0.9f, 0.88f, 0.8f);

    auto& mm = Ogre::MeshManager::getSingleton();
    mm.createPlane("test/ground", "General", Ogre::Plane(Ogre::Vector3::UNIT_Y, 0), 2000, 2000, 4, 4, true, 1,
                   1, 1, Ogre::Vector3::UNIT_Z);
    // Raised by 0.05 so the road does not flicker against the grass plane at height 0.
    mm.createPlane("test/roadPlane", "General", Ogre::Plane(Ogre::Vector3::UNIT_Y, 0.05f), 14, 2000, 1, 8,
                   true, 1, 1, 1, Ogre::Vector3::UNIT_Z);
    // Gives each object a node of its own, so position and scale stay independent.
    auto add = [this](const std::string& mesh, const std::string& mtr, const Ogre::Vector3& pos,
                      const Ogre::Vector3& scale)
    {
        Ogre::Entity* e = scene->createEntity(mesh);
        e->setMaterialName(mtr);
        Ogre::SceneNode* n = scene->getRootSceneNode()->createChildSceneNode(pos);
        n->setScale(scale);
        n->attachObject(e);
    };
    add("test/ground", "test/grass", Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_SCALE);
    add("test/roadPlane", "test/road", Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_SCALE);
    // OGRE's prefab cube is 100 units wide, so the kerbs are 0.8 wide and 10 long. Centred at 7.4,
    // they begin at 7.0, the edge of the 14 wide road; 30 of them at steps of 10 join up from z =
    // 40 to -250.
    for (int i = 0; i < 30; ++i)
        for (float side : {-7.4f, 7.4f})
            add("Prefab_Cube", (i % 2) ? "test/kerb" : "test/road",
                Ogre::Vector3(side, 0.1f, -10.f * i + 40.f), Ogre::Vector3(0.008f, 0.004f, 0.1f));
    // Scaled to 2 by 1.2 by 4.5 units and placed 20 ahead of the cameras, which look towards
    // negative z.
    add("Prefab_Cube", "test/car", Ogre::Vector3(-2.f, 0.7f, -20.f), Ogre::Vector3(0.02f, 0.012f, 0.045f));
}

// Viewports are removed from the lowest Z-order up until one is left, the HUD's at 100. That one
// has to exist already. Camera pointers taken from cams before the call are invalid afterwards.
void HudScene::SetViews(const std::vector<HudViewRect>& views)
{
    while (window->getNumViewports() > 1) window->removeViewport(window->getViewport(0)->getZOrder());
    // After the viewports, which still refer to these cameras.
    for (Ogre::Camera* c : cams) scene->destroyCamera(c);
    cams.clear();
    for (size_t i = 0; i < views.size(); ++i)
    {
        const HudViewRect& v = views[i];
        Ogre::Camera* c = scene->createCamera("player" + std::to_string(i));
        c->setNearClipDistance(0.3f);
        c->setFarClipDistance(3000.f);
        c->setAutoAspectRatio(true);
        c->setFOVy(Ogre::Degree(55.f));
        // Players stand 2 units apart and look at the same point, so split views show the same
        // scene from slightly different places.
        Ogre::SceneNode* n =
            scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(2.f * float(i), 2.2f, 0.f));
        n->attachObject(c);
        n->lookAt(Ogre::Vector3(0, 0.5f, -60.f), Ogre::Node::TS_WORLD);
        Ogre::Viewport* vp = window->addViewport(c, int(i), v.left, v.top, v.width, v.height);
        vp->setBackgroundColour(Ogre::ColourValue(0.52f, 0.66f, 0.86f));
        vp->setVisibilityMask(~HudFlag);
        // The scene's materials bring no shaders, and the GL3+ renderer needs some; under this
        // scheme the shader generator supplies them.
        vp->setMaterialScheme(RT::ShaderGenerator::DEFAULT_SCHEME_NAME);
        vp->setOverlaysEnabled(false);
        cams.push_back(c);
    }
    // The GUI draws in the viewport on top, the last one.
    platform->getRenderManagerPtr()->setActiveViewport(window->getNumViewports() - 1);
}

void HudScene::Render(int frames)
{
    for (int i = 0; i < frames; ++i) root->renderOneFrame();
}

void HudScene::Save(const std::string& path)
{
    window->writeContentsToFile(path);
}

void HudScene::Resize(int w, int h)
{
    // The window changes first, then OGRE is told, and the GUI comes last because it reads the
    // size from the window.
    width = w, height = h;
    window->resize(unsigned(w), unsigned(h));
    window->windowMovedOrResized();
    MyGUI::OgreRenderManager::getInstance().setRenderWindow(window); // reads the new size
}
