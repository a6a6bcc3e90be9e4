/*
 * Sets up graphics for the game: it turns settings and command line into start options, then adds
 * the terrain's shader folders and material system to those of the base class. Both overrides call
 * the base version first and build on what it has registered.
 */
#include "GameGraphicsSystem.h"
#include "App.h"
#include "OgreCommon/ResourcesCfg.h"
#include "common/CmdLineArgs.h"
#include "common/LoadSettings.h"
#include "common/Settings.h"
#include "render/HlmsManager.h"
#include "render/HlmsPbs.h"

// Without settings the defaults of GraphicsOptions stay. The command line is looked at last and
// can only switch the configuration dialog on, not off.
GraphicsOptions GraphicsOptionsOf(const App& app)
{
    GraphicsOptions o;
    if (const Settings* s = app.pSet)
    {
        o.mouseCapture = s->mouse_capture;
        o.alwaysAskConfig = s->ogre_dialog;
        o.cacheHlms = s->cache_hlms;
        o.cacheShaders = s->cache_shaders;
        o.debugShaders = s->debug_shaders;
        o.debugProperties = s->debug_properties;
        o.instance = s->instance;
    }
    if (HasCmdLineArg("c") || HasCmdLineArg("cfg")) o.alwaysAskConfig = true;
    return o;
}

// The options are read from app before the base class is built, so app must not be null and its
// settings must be loaded by then to have an effect.
GameGraphicsSystem::GameGraphicsSystem(App* app, GameState* state, std::string cfg, std::string cache,
                                       std::string resources, std::string plugins)
    : GraphicsSystem(app, state, GraphicsOptionsOf(*app), std::move(cfg), std::move(cache), std::move(resources),
                     std::move(plugins))
{
}

void GameGraphicsSystem::addResourceLocations()
{
    GraphicsSystem::addResourceLocations();
    // Without the resource path in front: with "./" both name the same folder.
    const std::string templates = TemplatesRoot(ReadResourcesCfg(resourcePath + "resources2.cfg").templates);
    // Names are joined without a separator, so the templates path has to end with one.
    for (const char* f : {"materials/Terrain", "materials/Terrain/GLSL", "materials/Pbs"})
        addFolder(templates + f, "General");
}

void GameGraphicsSystem::registerMaterialSystems()
{
    // Has to come first: hlmsPbs is used below to add the terrain's pieces.
    GraphicsSystem::registerMaterialSystems();
    const std::string templates = resourcePath + TemplatesRoot(ReadResourcesCfg(resourcePath + "resources2.cfg").templates);
    // Only GLSL exists on this renderer.
    hlmsTerra = registerHlms(std::make_unique<vl::render::HlmsTerraBase>(), templates, "materials/Terrain/GLSL",
                             {"materials/Common/GLSL", "materials/Pbs/GLSL"});
    // The terrain's shadow pieces for lit materials.
    std::vector<std::string> libs = hlmsPbs->GetLibraryFolders();
    libs.push_back("materials/Terrain/GLSL/PbsTerraShadows");
    // Hands over the whole list, made from the current folders plus the new one; passing only the
    // new folder would leave out the libraries already in use.
    hlmsPbs->SetShaderFolders(hlmsPbs->GetDataFolder(), libs);
    // back() is the folder pushed above, so nothing may be added to libs in between.
    addFolder(templates + libs.back(), "General");
}
