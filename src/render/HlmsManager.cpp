/*
 * Reads material files and hands each description to the system registered for its type, then
 * offers the same text to every system for a section of its own. Errors are logged and cost only
 * the file or material concerned, so loading goes on. Systems have to be registered before files
 * are loaded.
 */
#include "HlmsManager.h"
#include "MaterialJson.h"
#include "common/log/Log.h"
#include <OgreResourceGroupManager.h>
#include <cassert>

namespace vl::render
{
Hlms* HlmsManager::RegisterHlms(std::unique_ptr<Hlms> hlms)
{
    assert(hlms && hlms->GetType() < HLMS_MAX);
    auto& slot = systems[hlms->GetType()];
    // Destroys a system registered earlier for this type, so raw pointers to that one end here.
    slot = std::move(hlms);
    return slot.get();
}

int HlmsManager::LoadMaterialJson(const std::string& text, const std::string& sourceName,
                                  const std::string& group)
{
    MaterialJsonResult res = ParseMaterialJson(text);
    if (!res.error.empty())
    {
        LogO("!Error: Can't load material file " + sourceName + ": " + res.error);
        return 0;
    }
    for (const auto& w : res.warnings) LogO("!Warning: " + sourceName + ": " + w);
    int made = 0;
    for (const auto& m : res.materials)
    {
        // Null for a type without a system; a type outside the array makes at() throw.
        Hlms* hlms = GetHlms(m.type);
        if (!hlms)
        {
            LogO("!Warning: " + sourceName + ": no material system for " + m.name);
            continue;
        }
        hlms->CreateDatablock(m.name, m.desc, group);
        ++made;
    }
    // This pass runs even when the text gave no ordinary materials, and its count is added to
    // theirs.
    for (const auto& hlms : systems)  // sections of their own ("Terra")
        if (hlms) made += hlms->LoadJson(text, sourceName, group);
    return made;
}

int HlmsManager::LoadMaterialFiles(const std::string& group)
{
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    int made = 0;
    auto names = rgm.findResourceNames(group, "*.material.json");
    for (const auto& name : *names)
        made += LoadMaterialJson(rgm.openResource(name, group)->getAsString(), name, group);
    return made;
}
}  // namespace vl::render
