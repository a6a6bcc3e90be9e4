#pragma once
// The graphics of a game settings file turned down, for tests whose checks do not depend
// on the picture (HUD layout, menus, input): no vegetation, car reflections made once,
// a near view distance, plain texture filtering. Software GL draws each frame for less.
// Tests about the looks keep the shipped defaults.
#include "common/config/CfgFile.h"
#include <filesystem>
#include <string>
#include <utility>

namespace lowgfx
{
// The keys and values, as the game's settings file names them.
inline const std::pair<const char*, const char*> Keys[] = {
    {"graph_veget.trees", "0"},         {"graph_veget.bushes", "0"},     {"graph_veget.grass", "0"},
    {"graph_veget.hor_trees", "0"},     {"graph_veget.hor_bushes", "0"}, {"graph_veget.limit", "0"},
    {"graph_reflect.skip_frames", "600"}, {"graph_reflect.faces_once", "0"}, {"graph_reflect.ibl", "0"},
    {"graph_detail.view_dist", "5000"}, {"graph_detail.horizons", "0"}, {"graph_detail.lod_bias", "0.2"},
    {"graph_detail.anisotropy", "0"},   {"graph_detail.tex_filter", "1"}, {"graph_detail.road_dist", "0.9"},
};

// Sets the keys above in `cfg`, which holds the game's settings; false when one is not
// there (a key the game no longer reads) or could not be set.
inline bool Apply(CfgFile& cfg)
{
    for (const auto& [key, value] : Keys)
    {
        std::string was;
        if (!cfg.Get(key, was) || !cfg.Set(key, std::string(value))) return false;
    }
    return true;
}

// The same for a settings file on disk, as a race home's game.cfg.
inline bool ApplyToFile(const std::filesystem::path& file)
{
    CfgFile cfg;
    return cfg.Load(file.string()) && Apply(cfg) && cfg.Write(file.string());
}
} // namespace lowgfx
