/*
 * Brings up SDL, the renderer, its window, the scene manager and the input handler, then runs
 * frames and takes it all down again. The steps of initialize() build on each other:
 * chooseConfig() settles the render system, whose options shape the SDL window, whose handle the
 * render window draws into. update() passes the pending SDL events to the window state and the
 * input handler, then steps the base system and renders. A close request, a declined dialog or a
 * refused frame only sets quit; the teardown is left to deinitialize().
 */
#include "GraphicsSystem.h"
#include "GameState.h"
#include "NativeWindow.h"
#include "SdlInputHandler.h"
#include "Unattended.h"
#include "VideoMode.h"
#include "WindowSize.h"
#include "common/log/Log.h"
#include "render/HlmsManager.h"
#include "render/RenderFlight.h"
#include "render/Rtss.h"
#include "render/TexFilter.h"
#include <Bites/OgreBitesConfigDialog.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreConfigFile.h>
#include <OgreException.h>
#include <OgreLogManager.h>
#include <OgreOverlaySystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreStringConverter.h>
#include <OgreWindowEventUtilities.h>
#include <SDL.h>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

GraphicsSystem::GraphicsSystem(App* a, GameState* state, const GraphicsOptions& opt, std::string cfg,
                               std::string cache, std::string resources, std::string plugins)
    : BaseSystem(state), app(a), options(opt), configFolder(std::move(cfg)), cacheFolder(std::move(cache)),
      resourcePath(std::move(resources)), pluginsFolder(std::move(plugins))
{
}

// A root still set here means deinitialize() has not run. This only logs it; the log manager is a
// member and so still alive in the destructor's body.
GraphicsSystem::~GraphicsSystem()
{
    if (root)
        Ogre::LogManager::getSingleton().logMessage("WARNING: GraphicsSystem::deinitialize() not called!!!",
                                                    Ogre::LML_CRITICAL);
}

void GraphicsSystem::initialize(const std::string& windowTitle)
{
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "Cannot initialize SDL2!", "GraphicsSystem::initialize");
    // Set only once SDL_Init succeeded, so that deinitialize() knows whether SDL_Quit() is due.
    sdlStarted = true;
    // The renderer draws into an X11 window; ask before its plugin loads, since
    // a plugin that fails in the root's constructor takes its exception's code with it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11")
        OGRE_EXCEPT(Ogre::Exception::ERR_NOT_IMPLEMENTED, "Unexpected WM! (SDL2)", "GraphicsSystem::initialize");

    const std::string pluginsPath = pluginsFolder + "plugins.cfg";
    const std::string cfgPath = configPath();
    // Instances from 1 up get a log of their own: instance 2 writes Ogre2.log, instance 0 plain
    // Ogre.log. The editor's name ignores the instance.
    logPath = options.editor ? configFolder + "Ogre_ed.log"
                             : configFolder + "Ogre" + (options.instance >= 1 ? std::to_string(options.instance) : "") +
                                   ".log";

    // Made before the root, which would otherwise create a log manager itself. The flags make this
    // the default log, without debugger output but with a file.
    logManager = std::make_unique<Ogre::LogManager>();
    logManager->createLog(logPath, true, false, false);
    root = new Ogre::Root(pluginsPath, cfgPath, "");

    // Runs before chooseConfig(), so a value in the restored configuration file still replaces
    // this one.
    for (Ogre::RenderSystem* rs : root->getAvailableRenderers())
    {
        const auto& opts = rs->getConfigOptions();
        if (opts.find("sRGB Gamma Conversion") != opts.end()) rs->setConfigOption("sRGB Gamma Conversion", "Yes");
    }
    // After a declined dialog there is no window, scene manager or input handler, and the base
    // system is not initialized: the caller has to look at quit before it goes on.
    if (!chooseConfig())
    {
        quit = true;
        return;
    }
    // False keeps the root from opening a window by itself; createWindow() makes one inside the
    // SDL window.
    root->initialise(false, windowTitle);
    createWindow(windowTitle);
    logAnisotropyCap();

    // Comes before the resources because it registers the managers that parse font and overlay
    // scripts; setUpSceneManager() needs it as well.
    overlaySystem = new Ogre::OverlaySystem();
    addResourceLocations();
    prepareResources();
    setUpSceneManager();
    setUpCamera();
    setUpWorkspace();

    // The game state is passed three times because it is the mouse, keyboard and joystick listener
    // in one.
    inputHandler = std::make_unique<SdlInputHandler>(sdlWindow, gameState, gameState, gameState);
    BaseSystem::initialize();
}

// The saved configuration, else the shipped defaults, else (only when someone
// can answer) the renderer's dialog. With nobody to answer, never wait.
std::string GraphicsSystem::configPath() const
{
    return configFolder + (options.editor ? "ogre_ed.cfg" : "ogre.cfg");
}

bool GraphicsSystem::chooseConfig()
{
    const std::string cfgPath = configPath();
    const bool canAsk = !IsUnattended();
    // alwaysAskConfig skips the files only when someone can answer; an unattended run tries them
    // regardless.
    if (!options.alwaysAskConfig || !canAsk)
    {
        if (root->restoreConfig() && root->getRenderSystem()) return true;
        std::error_code ec;
        // The shipped defaults replace the file that could not be restored, because the root reads
        // its configuration from that path. A failed copy sets ec instead of throwing, and the
        // next fallback takes over.
        fs::copy_file(pluginsFolder + "ogre-default.cfg", cfgPath, fs::copy_options::overwrite_existing, ec);
        if (!ec && root->restoreConfig() && root->getRenderSystem()) return true;
    }
    if (canAsk)
        if (Ogre::ConfigDialog* dialog = OgreBites::getNativeConfigDialog())
        {
            // False makes initialize() quit; an accepted choice is saved for the next start to
            // restore.
            if (!root->showConfigDialog(dialog)) return false;
            root->saveConfig();
            return true;
        }
    // No dialog: the first render system with its own defaults, windowed 1280 x 720.
    const auto& renderers = root->getAvailableRenderers();
    if (renderers.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "No render system in " + pluginsFolder + "plugins.cfg",
                    "GraphicsSystem::initialize");
    Ogre::RenderSystem* rs = renderers.front();
    // Prefers the OpenGL 3+ renderer; the first in the list stays if none has that name.
    for (auto* r : renderers)
        if (r->getName().find("OpenGL 3+") != std::string::npos) rs = r;
    // A render system may throw on an option or value it does not know; that setting is then
    // skipped and the others still apply.
    auto trySet = [rs](const char* key, const char* value) {
        try
        {
            rs->setConfigOption(key, value);
        }
        catch (const Ogre::Exception&)
        {
        }
    };
    trySet("Full Screen", "No");
    trySet("Video Mode", "1280 x 720");
    root->setRenderSystem(rs);
    LogO("Renderer configuration: defaults of " + rs->getName());
    return true;
}

void GraphicsSystem::createWindow(const std::string& title)
{
    Ogre::RenderSystem* rs = root->getRenderSystem();
    const Ogre::ConfigOptionMap& opts = rs->getConfigOptions();
    // Gives an empty string for an option this render system does not have.
    auto opt = [&opts](const char* key) {
        auto it = opts.find(key);
        return it == opts.end() ? std::string() : it->second.currentValue;
    };
    const VideoMode mode = ParseVideoMode(opt("Video Mode"));
    const bool fullscreen = Ogre::StringConverter::parseBool(opt("Full Screen"));

    const int pos = fullscreen ? int(SDL_WINDOWPOS_UNDEFINED) : int(SDL_WINDOWPOS_CENTERED);
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    sdlWindow = SDL_CreateWindow(title.c_str(), pos, pos, mode.width, mode.height, flags);
    if (!sdlWindow)
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, std::string("Cannot create window: ") + SDL_GetError(),
                    "GraphicsSystem::initialize");

    Ogre::NameValuePairList params;
    // The render window lives inside the SDL window, so the SDL window has to outlive it;
    // deinitialize() keeps that order.
    params["externalWindowHandle"] = NativeWindowHandle(sdlWindow);
    params["title"] = title;
    params["gamma"] = opt("sRGB Gamma Conversion");
    if (opts.count("VSync Method")) params["vsync_method"] = opt("VSync Method");
    params["FSAA"] = opt("FSAA");
    params["vsync"] = opt("VSync");
    params["reverse_depth"] = "Yes";
    adjustWindowParams(params);
    renderWindow = root->createRenderWindow(title, mode.width, mode.height, fullscreen, &params);
}

void GraphicsSystem::logAnisotropyCap()
{
    if (!vl::render::SoftwareSampling()) return;
    const Ogre::RenderSystemCapabilities* caps = root->getRenderSystem()->getCapabilities();
    LogO("Anisotropic filtering off on " + caps->getDeviceName() + ": its sampling stalls there");
}

void GraphicsSystem::setUpSceneManager()
{
    sceneManager = root->createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME, "ExampleSMInstance");
    // The scene manager keeps only a pointer, so deinitialize() removes the listener before it
    // deletes the overlay system.
    sceneManager->addRenderQueueListener(overlaySystem);
    sceneManager->setShadowDirectionalLightExtrusionDistance(1000.f);
    sceneManager->setShadowFarDistance(1000.f);
    renderFlight = std::make_unique<vl::render::RenderFlight>(sceneManager, renderWindow);
}

void GraphicsSystem::update(float timeSinceLast)
{
    Ogre::WindowEventUtilities::messagePump();
    SDL_Event evt;
    // Empties the queue before the frame is stepped. The input handler gets each event, including
    // the quit and window events already handled here.
    while (SDL_PollEvent(&evt))
    {
        if (evt.type == SDL_QUIT) quit = true;
        else if (evt.type == SDL_WINDOWEVENT && renderWindow)
            switch (evt.window.event)
            {
            case SDL_WINDOWEVENT_SHOWN:
                renderWindow->setVisible(true);
                windowVisible = true;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                renderWindow->setVisible(false);
                windowVisible = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                // Skips an empty size, so the render window keeps its last one. SDL can send both
                // events for one resize, so the same size may arrive twice.
                if (evt.window.data1 > 0 && evt.window.data2 > 0)
                    FollowWindowSize(*renderWindow, evt.window.data1, evt.window.data2);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: windowFocused = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: windowFocused = false; break;
            default: break;
            }
        if (inputHandler) inputHandler->HandleEvent(evt);
    }
    BaseSystem::update(timeSinceLast);
    // Ogre returns false when a frame listener asks to stop.
    if (!root->renderOneFrame()) quit = true;
}

void GraphicsSystem::deinitialize()
{
    // The base system and the caches come first, while the root and its render system still exist.
    BaseSystem::deinitialize();
    writeTextureCache();
    writeShaderCaches();
    // Null when initialize() stopped at the configuration dialog; the overlay system is null then
    // too, and deleting it does nothing.
    if (sceneManager) sceneManager->removeRenderQueueListener(overlaySystem);
    delete overlaySystem;
    overlaySystem = nullptr;
    inputHandler.reset();
    hlmsUnlit = hlmsPbs = hlmsTerra = nullptr;
    hlmsManager.reset();
    vl::render::DestroyRtss();
    // Was built on the scene manager and the render window, so it goes before the root that takes
    // both.
    renderFlight.reset();
    delete root;  // takes the window and the scene manager with it
    root = nullptr;
    renderWindow = nullptr;
    sceneManager = nullptr;
    // Outlives the root, which still logs while it shuts down and does not own a log manager it
    // found already made.
    logManager.reset();
    if (sdlWindow)
    {
        // Leaving fullscreen first gives the desktop its video mode back before the window is
        // gone.
        SDL_SetWindowFullscreen(sdlWindow, 0);
        SDL_DestroyWindow(sdlWindow);
        sdlWindow = nullptr;
    }
    if (sdlStarted) SDL_Quit();
    sdlStarted = false;
}
