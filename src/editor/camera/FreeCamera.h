#pragma once
#include <OgreVector.h>

namespace Ogre
{
class SceneNode;
}

// What moves the free camera in one frame: keys and mouse, already scaled by the
// modifiers' speed multipliers.
struct FreeCameraInput
{
    Ogre::Vector3 move{0.f, 0.f, 0.f};  // x right, y up, z back (keys D-A, E-Q, S-W)
    float keyYaw = 0.f, keyPitch = 0.f;  // Left - Right, Up - Down
    float moveMul = 1.f, rotMul = 1.f;   // Shift, Ctrl, Alt
    float mouseDx = 0.f, mouseDy = 0.f;  // pixels since the last frame
    bool mouseLook = false;              // camera mode with the GUI hidden
    bool left = false, right = false, middle = false;
};

// The editor's flying camera: fixed 4 ms steps with inertia, yaw around the world's
// up axis and pitch around its own, moves relative to where it looks.
class FreeCamera
{
public:
    static constexpr float Step = 0.004f;

    float speed = 0.9f;     // set.cam_speed
    float inertia = 0.4f;   // set.cam_inert, 0 none .. 1
    float sizeScale = 100.f; // the terrain's size x 0.15, 100 without terrain

    // Advances the node by frameDt seconds (already clamped by the caller).
    void Update(float frameDt, const FreeCameraInput& in, Ogre::SceneNode& node);
    void Reset();

    // Smoothed state, for tests and the mouse editing. mouseSmooth follows the frame's mouse
    // motion (pixels x 0.13) with the camera's inertia, held as its target over the frame's
    // steps: a drag keeps its whole amount, only spread over the next frames.
    Ogre::Vector3 mouseSmooth{0.f, 0.f, 0.f};
    float yawRate = 0.f, pitchRate = 0.f;  // radians per step
    Ogre::Vector3 moveRate{0.f, 0.f, 0.f}; // units per step

private:
    float accum = 0.f;
    Ogre::Vector3 motion{0.f, 0.f, 0.f}; // of frames too short for a step, kept for the next

};

// Shift 0.2 / 0.4, then Ctrl x4 / x2, then Alt x16 / x6: move and rotate multipliers.
void CameraSpeedMultipliers(bool shift, bool ctrl, bool alt, float& moveMul, float& rotMul);
