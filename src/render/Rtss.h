#pragma once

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
// Before the root is deleted.
void DestroyRtss();
}  // namespace vl::render
