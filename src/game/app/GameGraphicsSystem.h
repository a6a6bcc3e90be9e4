#pragma once
#include "OgreCommon/GraphicsSystem.h"

// The game's graphics system: adds the terrain's material system and the
// game's material folders to the generic one.
class GameGraphicsSystem : public GraphicsSystem
{
public:
    GameGraphicsSystem(App* app, GameState* state, std::string configFolder, std::string cacheFolder,
                       std::string resourcePath, std::string pluginsFolder);

protected:
    void addResourceLocations() override;
    void registerMaterialSystems() override;

private:
    std::string dataRoot() const;  // the templates root of resources2.cfg, ending in "/"
};

// The options of the graphics system from the application's settings and the command line.
GraphicsOptions GraphicsOptionsOf(const App& app);
