#pragma once
#include <string>
#include <vector>

// One resource location of "resources2.cfg": group, archive type, folder.
struct ResourceLocation
{
    std::string group, type, folder;
};

struct ResourcesCfg
{
    std::vector<ResourceLocation> locations;  // in file order, "Hlms" left out
    std::string templates;                    // "Templates" of section "Hlms", may be empty
};

// Reads the file; the renderer's exception when it is missing.
ResourcesCfg ReadResourcesCfg(const std::string& path);
// The templates root: "./" when empty, else with one trailing "/".
std::string TemplatesRoot(const std::string& templates);
