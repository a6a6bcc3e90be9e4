#include "OgreCommon/TrackGraphicsSystem.h"
#include "OgreCommon/ResourcesCfg.h"
#include "Terra/Hlms/HlmsTerra.h"
#include "common/CmdLineArgs.h"
#include "common/settings/SettingsCom.h"
#include "render/HlmsManager.h"
#include "render/HlmsPbs.h"
#include <OgreRenderSystem.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>

GraphicsOptions GraphicsOptionsOf(const SettingsCom* s)
{
    GraphicsOptions o;
    if (s)
    {
        o.mouseCapture = s->mouse_capture;
        o.alwaysAskConfig = s->ogre_dialog;
        o.cacheHlms = s->cache_hlms;
        o.cacheShaders = s->cache_shaders;
        o.debugShaders = s->debug_shaders;
        o.debugProperties = s->debug_properties;
    }
    if (HasCmdLineArg("c") || HasCmdLineArg("cfg")) o.alwaysAskConfig = true;
    return o;
}

TrackGraphicsSystem::TrackGraphicsSystem(App* app, GameState* state, const GraphicsOptions& options, std::string cfg,
                                         std::string cache, std::string resources, std::string plugins)
    : GraphicsSystem(app, state, options, std::move(cfg), std::move(cache), std::move(resources), std::move(plugins))
{
}

std::string TrackGraphicsSystem::dataRoot() const
{
    return resourcePath + TemplatesRoot(ReadResourcesCfg(resourcePath + "resources2.cfg").templates);
}

void TrackGraphicsSystem::addResourceLocations()
{
    GraphicsSystem::addResourceLocations();
    const std::string data = dataRoot();
    // The layer textures the terrain generator writes, named by the tracks' scene files.
    addFolder(data + "textures/terrain", "General");
    // Sky dome textures from their generator.
    addFolder(data + "textures/sky", "General");
    // The SSAO compositor with its materials and programs.
    addFolder(data + "materials/Ssao", "General");
    // The blurs of the exponential shadow maps.
    addFolder(data + "materials/Esm", "General");
    // The shader generator of classic materials (trails, particles) includes its
    // unified header from here once any shadow technique is set.
    addFolder(std::string(VL_OGRE_MEDIA_DIR) + "/ShadowVolume", Ogre::RGN_INTERNAL);
}

void TrackGraphicsSystem::registerMaterialSystems()
{
    GraphicsSystem::registerMaterialSystems();
    std::string folder;
    std::vector<std::string> libraries;
    vl::HlmsTerra::defaultShaderPaths(getRoot()->getRenderSystem()->getName(), folder, libraries);
    hlmsTerra = registerHlms(std::make_unique<vl::HlmsTerra>(), dataRoot(), folder, libraries);
}
