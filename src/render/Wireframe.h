#pragma once
// Drawing the scene as lines. OGRE 1.12 keeps the polygon mode per camera (no
// macroblocks), so every camera of the scene manager gets it; the GUI, drawn by
// MyGUI straight through the render system, stays solid.
namespace Ogre
{
class SceneManager;
}

namespace vl::render
{
void SetWireframe(Ogre::SceneManager* mgr, bool on);
}
