#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vl::render
{
// One named shader parameter of a job's parameter block.
struct ShaderParam
{
    std::string name;
    bool automatic = false;
    bool dirty = false;
    std::vector<float> values;
};

struct ShaderParams
{
    std::vector<ShaderParam> params;
    uint32_t changeCounter = 0;  // goes up whenever the block changed
    void setDirty() { ++changeCounter; }
};

// A GPU job's settings: integer properties that select the shader variant and
// blocks of parameters. OGRE 1.12 has no compute jobs; the blur and map jobs
// run as fragment passes that read these settings.
class ComputeJob
{
public:
    ComputeJob(std::string name, std::string shaderProfile = "glsl")
        : name(std::move(name)), shaderProfile(std::move(shaderProfile))
    {
    }
    const std::string& getName() const { return name; }
    const std::string& getShaderProfile() const { return shaderProfile; }

    int32_t getProperty(const std::string& key, int32_t def = 0) const
    {
        auto it = properties.find(key);
        return it == properties.end() ? def : it->second;
    }
    void setProperty(const std::string& key, int32_t v)
    {
        properties[key] = v;
        ++propertySets;
    }
    int propertySetCount() const { return propertySets; }  // how often a variant was asked for
    ShaderParams& getShaderParams(const std::string& block) { return blocks[block]; }

private:
    std::string name, shaderProfile;
    std::map<std::string, int32_t> properties;
    std::map<std::string, ShaderParams> blocks;
    int propertySets = 0;
};
}  // namespace vl::render
