#pragma once
// Drawing the scene as lines. OGRE 1.12 keeps the polygon mode per camera (no
// macroblocks): every camera that draws the scene takes it as it draws, so
// views made later (split screen, the next track) follow the setting too. The
// GUI, drawn by MyGUI straight through the render system, stays solid.
namespace Ogre
{
class SceneManager;
}

namespace vl::render
{
void SetWireframe(Ogre::SceneManager* mgr, bool on);
// The setting last given for this scene manager (off when never set).
bool Wireframe(const Ogre::SceneManager* mgr);
}
