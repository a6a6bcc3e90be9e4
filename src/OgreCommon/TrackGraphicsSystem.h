#pragma once
#include "OgreCommon/GraphicsSystem.h"

class SettingsCom;

// The graphics system of both programs that show a track: adds the terrain's
// material system and the track materials' folders to the generic one.
class TrackGraphicsSystem : public GraphicsSystem
{
public:
    TrackGraphicsSystem(App* app, GameState* state, const GraphicsOptions& options, std::string configFolder,
                        std::string cacheFolder, std::string resourcePath, std::string pluginsFolder);

protected:
    void addResourceLocations() override;
    void registerMaterialSystems() override;

private:
    std::string dataRoot() const;  // the templates root of resources2.cfg, ending in "/"
};

// The options of the graphics system from the shared settings (null: defaults) and the command line.
GraphicsOptions GraphicsOptionsOf(const SettingsCom* settings);
