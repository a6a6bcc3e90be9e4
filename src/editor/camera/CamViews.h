#pragma once
#include <OgreVector.h>
#include <string>

// The fixed views of the options page's camera buttons: where the camera goes for a
// terrain of half size h (render axes), and the top view of the whole terrain.
namespace camviews
{
struct Pose
{
    Ogre::Vector3 pos, dir; // dir need not be of unit length
};

// The top view's height frames a square of side 2h in the camera's 45 degree view.
Pose TopPose(float h);
// The view of a button ("CamView1".."CamView4", "CamTop", "CamLeft", "CamRight",
// "CamFront", "CamBack"); start and startYaw (radians) place "CamView4" behind the start.
// False for any other name.
bool ButtonPose(const std::string& button, float h, const Ogre::Vector3& start, float startYaw, Pose& out);
} // namespace camviews
