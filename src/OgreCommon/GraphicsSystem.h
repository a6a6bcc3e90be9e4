#pragma once
#include "BaseSystem.h"
#include <OgreCommon.h>
#include <atomic>
#include <memory>
#include <string>

namespace Ogre
{
class Root;
class RenderWindow;
class SceneManager;
class OverlaySystem;
class LogManager;
}  // namespace Ogre
namespace vl::render
{
class Hlms;
class HlmsManager;
class RenderFlight;
}  // namespace vl::render
struct SDL_Window;
class SdlInputHandler;
class App;

// What the graphics system takes from the application's settings.
struct GraphicsOptions
{
    bool mouseCapture = true;      // misc.mouse_capture
    bool alwaysAskConfig = false;  // misc.ogredialog, or "c" / "cfg" on the command line
    bool cacheHlms = true;         // misc.cache_hlms
    bool cacheShaders = true;      // misc.cache_shaders
    bool debugShaders = false;     // misc.debug_shaders
    bool debugProperties = false;  // misc.debug_properties
    int instance = 0;              // extra local instance number, 0 for the first
    bool editor = false;           // the editor's own "ogre_ed.cfg" and "Ogre_ed.log"
};

// The frame both programs run in: SDL, the renderer, its window, resources,
// material systems and the scene manager; pumps events and renders frames.
class GraphicsSystem : public BaseSystem
{
public:
    // Folders end with "/": renderer config and log, caches, resources2.cfg, plugins.cfg.
    GraphicsSystem(App* app, GameState* state, const GraphicsOptions& options, std::string configFolder,
                   std::string cacheFolder, std::string resourcePath, std::string pluginsFolder);
    ~GraphicsSystem() override;

    void initialize(const std::string& windowTitle);
    void deinitialize() override;
    void update(float timeSinceLast);

    bool getQuit() const { return quit; }
    void setQuit() { quit = true; }
    void setAlwaysAskForConfig(bool ask) { options.alwaysAskConfig = ask; }
    bool isWindowVisible() const { return windowVisible; }
    bool isWindowFocused() const { return windowFocused; }

    Ogre::Root* getRoot() const { return root; }
    Ogre::RenderWindow* getRenderWindow() const { return renderWindow; }
    Ogre::SceneManager* getSceneManager() const { return sceneManager; }
    Ogre::OverlaySystem* getOverlaySystem() const { return overlaySystem; }
    SDL_Window* getSdlWindow() const { return sdlWindow; }
    SdlInputHandler* getInputHandler() const { return inputHandler.get(); }
    vl::render::HlmsManager* getHlmsManager() const { return hlmsManager.get(); }
    vl::render::Hlms* getHlmsTerra() const { return hlmsTerra; }
    vl::render::Hlms* getHlmsPbs() const { return hlmsPbs; }
    bool getMouseCapture() const { return options.mouseCapture; }
    const std::string& getConfigFolder() const { return configFolder; }
    const std::string& getCacheFolder() const { return cacheFolder; }
    const std::string& getLogPath() const { return logPath; }

protected:
    virtual void addResourceLocations();
    virtual void registerMaterialSystems();
    virtual void prepareResources();
    void logAnisotropyCap();  // software GL samples with anisotropy 1: see AnisotropyCap
    virtual void setUpSceneManager();
    virtual void setUpCamera() {}
    virtual void setUpWorkspace() {}  // the application makes its own views
    virtual void adjustWindowParams(Ogre::NameValuePairList& params) {}

    void readTextureCache();
    void writeTextureCache();
    void readShaderCaches();
    void writeShaderCaches();

    // Registers one material system with its GLSL folders under the templates root.
    vl::render::Hlms* registerHlms(std::unique_ptr<vl::render::Hlms> hlms, const std::string& root,
                                   const std::string& main, const std::vector<std::string>& libraries);
    // Adds a read-only folder to a group; a folder that does not exist is logged and left out.
    void addFolder(const std::string& folder, const std::string& group);

    App* app;  // not owned; its settings gave the options
    GraphicsOptions options;
    std::string configFolder, cacheFolder, resourcePath, pluginsFolder, logPath;
    vl::render::Hlms* hlmsTerra = nullptr;  // owned by the manager
    vl::render::Hlms* hlmsUnlit = nullptr;
    vl::render::Hlms* hlmsPbs = nullptr;

private:
    bool chooseConfig();  // false: the dialog was cancelled
    std::string configPath() const;  // the renderer's configuration file
    void createWindow(const std::string& title);

    SDL_Window* sdlWindow = nullptr;
    std::unique_ptr<SdlInputHandler> inputHandler;
    std::unique_ptr<Ogre::LogManager> logManager;  // made before the root, so OGRE logs only to the file
    Ogre::Root* root = nullptr;                    // owned
    Ogre::RenderWindow* renderWindow = nullptr;    // owned by the root
    Ogre::SceneManager* sceneManager = nullptr;    // owned by the root
    Ogre::OverlaySystem* overlaySystem = nullptr;  // owned
    std::unique_ptr<vl::render::HlmsManager> hlmsManager;
    std::unique_ptr<vl::render::RenderFlight> renderFlight;  // software GL: passes queued at once
    std::atomic<bool> quit{false};
    bool windowVisible = true, windowFocused = true;
    bool sdlStarted = false;
};
