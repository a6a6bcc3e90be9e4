#pragma once
#include <string>

namespace Ogre
{
class Viewport;
}
namespace vl::render
{
// The renderer's shader generator for materials the game does not author
// (OGRE's own, plain ".material" scripts): GL3Plus has no fixed function.
// Init after the render system exists, before resource groups are loaded.
void InitRtss();
// Draw the viewport with generated shaders where a material has none.
void UseRtss(Ogre::Viewport* vp);
// Before a material's techniques are made anew: the generator's of the old ones go.
void ForgetRtss(const std::string& material, const std::string& group);
// Before the root is deleted.
void DestroyRtss();
}  // namespace vl::render
