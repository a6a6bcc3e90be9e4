/*
 * Sets up OGRE with one window, scene, camera and viewport, and gives tests solid materials, frame
 * rendering and screenshots. The constructor works in a fixed order: log, root, plugins, render
 * system, window, resources, then the scene. The destructor takes the shader generator down first
 * and the root last.
 */
#include "OgreWindow.h"
#include "render/Rtss.h"
#include <OgreCamera.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreRTShaderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

namespace RT = Ogre::RTShader;


OgreWindow::OgreWindow(int width, int height)
{
    // Root uses a log manager that already exists, so making it first sends the log to
    // roadview.log.
    if (!Ogre::LogManager::getSingletonPtr()) new Ogre::LogManager();
    Ogre::LogManager::getSingleton().createLog("roadview.log", true, false, false);
    root = new Ogre::Root("", "", "");
    root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/RenderSystem_GL3Plus");
    root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    Ogre::RenderSystem* rs = root->getAvailableRenderers().at(0);
    rs->setConfigOption("Full Screen", "No");
    root->setRenderSystem(rs);
    root->initialise(false);
    window = root->createRenderWindow("roadview", width, height, false);

    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    const std::string media = VL_OGRE_MEDIA_DIR;
    rgm.addResourceLocation(media + "/ShadowVolume", "FileSystem", "OgreInternal");
    rgm.addResourceLocation(media + "/RTShaderLib/GLSL", "FileSystem", "General");
    rgm.addResourceLocation(media + "/RTShaderLib/materials", "FileSystem", "General");
    vl::render::InitRtss(); // the game's own shader fallback
    rgm.initialiseAllResourceGroups();

    scene = root->createSceneManager();
    // The generator singleton must exist by now, so InitRtss has to run before this line.
    RT::ShaderGenerator::getSingleton().addSceneManager(scene);
    camera = scene->createCamera("cam");
    camera->setNearClipDistance(0.5f);
    camera->setFarClipDistance(2000.f);
    camera->setAutoAspectRatio(true);
    scene->getRootSceneNode()->createChildSceneNode()->attachObject(camera);
    viewport = window->addViewport(camera);
    viewport->setBackgroundColour(Ogre::ColourValue(0.55f, 0.7f, 0.9f));
    // GL3Plus has no fixed-function pipeline, so plain materials draw through the techniques
    // generated for this scheme.
    viewport->setMaterialScheme(RT::ShaderGenerator::DEFAULT_SCHEME_NAME);
}

OgreWindow::~OgreWindow()
{
    // The shader generator works on OGRE's managers, so it goes while the root still lives.
    vl::render::DestroyRtss();
    delete root;
}

void OgreWindow::SolidMaterial(const std::string& name, const Ogre::ColourValue& c)
{
    // create throws if the name is taken, so a material can be made only once under a name.
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().create(name, "General");
    Ogre::Pass* p = m->getTechnique(0)->getPass(0);
    p->setLightingEnabled(true);
    p->setDiffuse(c);
    p->setAmbient(c.r, c.g, c.b);
    if (c.a < 1.f)
    {
        p->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        // Without depth writes a see-through surface does not hide what is drawn behind it later.
        p->setDepthWriteEnabled(false);
    }
}

void OgreWindow::Render(int frames)
{
    for (int i = 0; i < frames; ++i) root->renderOneFrame();
}

bool OgreWindow::SaveShot(const std::string& path)
{
    window->writeContentsToFile(path);
    return true;
}
