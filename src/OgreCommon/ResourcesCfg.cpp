/*
 * Splits a resource config into folder locations and one template path, and turns that path into a
 * prefix for folder names.
 */
#include "ResourcesCfg.h"
#include <OgreConfigFile.h>

ResourcesCfg ReadResourcesCfg(const std::string& path)
{
    Ogre::ConfigFile cf;
    cf.load(path, "\t:=", true);
    ResourcesCfg res;
    for (const auto& [section, settings] : cf.getSettingsBySection())
    {
        if (section == "Hlms")
        {
            auto it = settings.find("Templates");
            // Without the key the path stays empty, which TemplatesRoot turns into "./".
            if (it != settings.end()) res.templates = it->second;
            continue;
        }
        for (const auto& [type, folder] : settings) res.locations.push_back({section, type, folder});
    }
    return res;
}

std::string TemplatesRoot(const std::string& templates)
{
    // Tested first, since back() needs at least one character.
    if (templates.empty()) return "./";
    return templates.back() == '/' ? templates : templates + "/";
}
