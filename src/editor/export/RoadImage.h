#pragma once
namespace Ogre
{
class Image;
}
class SceneContainer;

// The loaded track's road density image, loaded when the vegetation has not; null when missing.
const Ogre::Image* RoadImage(SceneContainer& sc);
