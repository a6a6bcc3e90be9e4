/*
 * Keeps two things for terrain materials: descriptions by name, and the list of linked terrains.
 * CreateTerraDatablock stores a description and builds its material at once, while LoadJson only
 * stores descriptions for GetDesc to find. Each linked terrain carries its own position in the
 * list, so unlinking needs no search, but both must change together.
 */
#include "Hlms/HlmsTerra.h"
#include "Hlms/TerraJson.h"
#include "Hlms/TerraMaterial.h"
#include "Terra.h"
#include "common/log/Log.h"
#include <OgreException.h>
#include <OgreMaterialManager.h>

namespace vl
{
HlmsTerra::HlmsTerra() : render::Hlms(render::HLMS_TERRA, "Terra", "Terra") {}

void HlmsTerra::defaultShaderPaths(const std::string& renderSystemName, std::string& dataFolder,
                                   std::vector<std::string>& libraries)
{
    std::string syntax = "GLSL";
    if (renderSystemName == "Direct3D11 Rendering Subsystem") syntax = "HLSL";
    else if (renderSystemName == "Metal Rendering Subsystem") syntax = "Metal";
    // the shared atmosphere and shadow pieces are the libraries
    libraries = {"materials/Common/" + syntax};
    dataFolder = "materials/Terra/" + syntax;
}

Ogre::MaterialPtr HlmsTerra::CreateTerraDatablock(const std::string& name, const TerraDatablockDesc& desc,
                                                  const Ogre::Terra& terra, const std::string& group)
{
    descs[name] = desc;
    return CreateTerraMaterial(name, desc, terra, group, this);
}

bool HlmsTerra::DestroyTerraDatablock(const std::string& name, const std::string& group)
{
    // A description read by LoadJson may have no material yet, so having either one counts as
    // known.
    const bool known = descs.erase(name) > 0;
    auto& mm = Ogre::MaterialManager::getSingleton();
    if (!mm.resourceExists(name, group)) return known;
    mm.remove(name, group);
    return true;
}

const TerraDatablockDesc* HlmsTerra::GetDesc(const std::string& name) const
{
    // The pointer leads into the map: it survives other insertions but not the erasing of this
    // name.
    auto it = descs.find(name);
    return it == descs.end() ? nullptr : &it->second;
}

void HlmsTerra::_linkTerra(Ogre::Terra* terra)
{
    assert(terra && terra->mHlmsTerraIndex == Ogre::Terra::kNotLinked);
    terra->mHlmsTerraIndex = uint32_t(linked.size());
    linked.push_back(terra);
}

void HlmsTerra::_unlinkTerra(Ogre::Terra* terra)
{
    const uint32_t i = terra->mHlmsTerraIndex;
    // Checked before anything is changed, so a stale index cannot remove another terrain.
    if (i >= linked.size() || linked[i] != terra)
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR,
                    "A Terra instance had it's mHlmsTerraIndex out of date!!! (or the instance wasn't being "
                    "tracked by this HlmsTerra)",
                    "HlmsTerra::_unlinkTerra");
    // The last terrain fills the gap, so order is not kept: removing A from A, B, C leaves C, B,
    // and C's index becomes 0.
    if (i + 1 != linked.size())
    {
        linked[i] = linked.back();
        linked[i]->mHlmsTerraIndex = i;
    }
    linked.pop_back();
    terra->mHlmsTerraIndex = Ogre::Terra::kNotLinked;
}

int HlmsTerra::LoadJson(const std::string& text, const std::string& sourceName, const std::string&)
{
    std::string error;
    const std::vector<TerraJsonMaterial> mats = ParseTerraJson(text, &error);
    // On an error nothing is stored, not even materials parsed before it.
    if (!error.empty())
    {
        LogO("!Error: Terra materials of " + sourceName + ": " + error);
        return 0;
    }
    // A name already present gets the newer description, but a material built from the old one is
    // not rebuilt here.
    for (const TerraJsonMaterial& m : mats) descs[m.name] = m.desc;
    return int(mats.size());
}
}  // namespace vl
