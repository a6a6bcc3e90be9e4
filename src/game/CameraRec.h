#pragma once
#include <string>

namespace Ogre
{
class SceneNode;
class Camera;
}

// What a player's follow camera moves: the camera's node when it has one, else the camera.
struct CameraRec
{
    Ogre::SceneNode* node = nullptr;
    Ogre::Camera* camera = nullptr;
    std::string name;
};
