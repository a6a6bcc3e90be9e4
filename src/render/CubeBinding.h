#pragma once
#include <OgreResource.h>
#include <OgreTexture.h>
#include <vector>

namespace vl::render
{
class HlmsPbs;

// Keeps the reflection cubemap in the reflection unit of the materials that show it:
// those the material system marks reflective and their copies (a car's own paint).
// A call looks only at the materials made since the last one (the material manager
// numbers them in creation order) and at those found before, so a cube render walks
// the reflecting materials, not every material of the game.
class CubeBinding
{
public:
    // Puts tex where a found material holds another texture (also one of the same
    // name: a cube made anew at another size is a new texture).
    void Bind(const HlmsPbs& pbs, const Ogre::TexturePtr& tex);
    void Reset();  // the next Bind looks at every material again

private:
    Ogre::ResourceHandle seen = 0;  // materials up to this number were looked at
    bool any = false;               // seen is valid
    std::vector<Ogre::ResourceHandle> holders;
};
}  // namespace vl::render
