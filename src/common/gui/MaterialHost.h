#pragma once
#include <string>

namespace vl
{
struct MaterialTweak;
}

// The material editor's side in the program's renderer: every hook is the program's to
// answer. A name that is no loaded lit material gives false (or an empty text).
class MaterialHost
{
public:
    virtual ~MaterialHost() = default;

    virtual bool GetMaterial(const std::string& name, vl::MaterialTweak& out) const = 0;
    virtual void SetMaterial(const std::string& name, const vl::MaterialTweak& values) = 0;
    virtual std::string MaterialInfo(const std::string& name) const = 0; // coloured description
    virtual bool SaveMaterial(const std::string& name, const std::string& file) = 0;
    virtual bool SaveAllMaterials(const std::string& file) = 0;
    virtual void ReloadMaterialShaders() = 0;
};
