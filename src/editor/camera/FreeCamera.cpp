/*
 * Moves a scene node by smoothed rates in fixed time steps, so the motion does not depend on the
 * frame rate. Each step turns keys and mouse into target rates, moves the stored rates a fraction
 * of the way towards them, and applies those to the node. Time and mouse motion left over from
 * short frames are carried in members until a step runs.
 */
#include "camera/FreeCamera.h"
#include <OgreMath.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <cmath>

void CameraSpeedMultipliers(bool shift, bool ctrl, bool alt, float& moveMul, float& rotMul)
{
    moveMul = 1.f, rotMul = 1.f;
    // Shift assigns and the other two multiply, so it has to come first. All three together give
    // 0.2 * 4 * 16 = 12.8 for moving and 0.4 * 2 * 6 = 4.8 for rotating.
    if (shift) moveMul = 0.2f, rotMul = 0.4f;
    if (ctrl) moveMul *= 4.f, rotMul *= 2.f;
    if (alt) moveMul *= 16.f, rotMul *= 6.f;
}

// Drops leftover time, motion and rates, so the camera does not glide on; speed, inertia and
// sizeScale stay.
void FreeCamera::Reset()
{
    accum = 0.f;
    mouseSmooth = motion = Ogre::Vector3::ZERO;
    yawRate = pitchRate = 0.f;
    moveRate = Ogre::Vector3::ZERO;
}

void FreeCamera::Update(float frameDt, const FreeCameraInput& in, Ogre::SceneNode& node)
{
    // The mouse motion of the frame goes into its first step; later steps only smooth.
    float mdx = in.mouseDx, mdy = in.mouseDy;
    Ogre::Vector3 move = in.move;
    float mouseYaw = 0.f, mousePitch = 0.f;
    motion += Ogre::Vector3(in.mouseDx, in.mouseDy, 0.f) * 0.13f;
    accum += std::max(0.f, frameDt);
    const bool stepped = accum > Step;
    // A 10 ms frame runs two steps and leaves 2 ms for the next one.
    while (accum > Step)
    {
        accum -= Step;
        // The fraction of the remaining difference covered per step: 0.16 at inertia 0, about
        // 0.052 at 0.4, 0.0004 at 1. Inertia must not exceed 1, as pow of a negative base is NaN
        // here.
        const float a = (std::pow(1.f - inertia, 2.2f) * 40.f + 0.1f) * Step;
        float mx = mdx * 0.13f, my = mdy * 0.13f;
        // Cleared so that later steps don't add the motion again; move, mouseYaw and mousePitch
        // live outside the loop and keep what the first step added.
        mdx = mdy = 0.f;
        mouseSmooth += (motion - mouseSmooth) * a;
        if (!in.mouseLook) mx = my = 0.f;
        if (in.middle) move.z += my * 1.6f;
        if (in.right) move.x += mx, move.y -= my;
        if (in.left) mouseYaw -= mx, mousePitch -= my;

        // Degrees per second times Step: at speed 0.9 a held key aims for 0.9 * 160 * 0.004 =
        // 0.576 degrees per step.
        const float yawT = Ogre::Math::DegreesToRadians((speed * 160.f * in.keyYaw + speed * 300.f * mouseYaw) *
                                                        in.rotMul * Step);
        const float pitchT = Ogre::Math::DegreesToRadians(
            (speed * 160.f * in.keyPitch + speed * 300.f * mousePitch) * in.rotMul * Step);
        yawRate += (yawT - yawRate) * a;
        pitchRate += (pitchT - pitchRate) * a;
        const Ogre::Vector3 moveT = move * (speed * sizeScale * in.moveMul * Step);
        moveRate += (moveT - moveRate) * a;

        // Yaw about the world axis and pitch about the node's own keep the horizon level; both in
        // local space would build up roll.
        node.yaw(Ogre::Radian(yawRate), Ogre::Node::TS_WORLD);
        node.pitch(Ogre::Radian(pitchRate), Ogre::Node::TS_LOCAL);
        node.translate(moveRate, Ogre::Node::TS_LOCAL);
    }
    if (stepped) motion = Ogre::Vector3::ZERO;
}
