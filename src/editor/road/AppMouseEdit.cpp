// Mouse editing in road and start mode: what the held buttons do to the road points and
// the start positions while the mouse moves, and the right button's drag of the Height
// brush's height.
#include "app/App.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include <OgreCamera.h>
#include <OgreQuaternion.h>

float App::MoveSpeedMul() const
{
    float k = 1.f;
    if (shiftDown) k *= 0.2f;
    if (ctrlDown) k *= 4.f;
    if (altDown) k *= 16.f;
    return k;
}

// The camera's smoothed mouse motion: an edit glides on briefly after the mouse stops, as
// the camera does.
void App::MouseEdit()
{
    if (cameraMode || guiShown) return;
    const float mx = freeCam.mouseSmooth.x, my = freeCam.mouseSmooth.y;
    if (editMode == EditMode::Height && mouseRight)
    {
        if (my == 0.f) return;
        CurBrush().height -= my * 4.f * MoveSpeedMul(); // the mouse up raises it
        UpdateBrushPreview();                             // the window's slider and rows follow
        return;
    }
    if (!sc || !mCamera) return; // items need no road; road points and a start drop do
    if (editMode == EditMode::Road)
    {
        if (sc->road) MouseEditRoad(mx, my);
    }
    else if (editMode == EditMode::Start && scene)
    {
        const int i = secondPos ? 1 : 0;
        MouseEditPosRot(mx, my, scene->startPos[i], scene->startRot[i]);
    }
    else if (editMode == EditMode::Objects && (mouseLeft || mouseRight || mouseMiddle) && (mx != 0.f || my != 0.f))
        MouseEditObjects(mx, my);
    else if (editMode == EditMode::Particles && (mx != 0.f || my != 0.f))
        MouseEditEmitter(mx, my);
    else if (editMode == EditMode::Collects || editMode == EditMode::Fields || editMode == EditMode::Fluids)
        MouseEditItems(mx, my);
}

void App::MouseEditRoad(float mx, float my)
{
    SplineRoad& r = *sc->road;
    const float a = pSet->moveSpeed * MoveSpeedMul();
    const int n = r.getNumPoints();
    const float P = r.activePoint < 0 || r.activePoint >= n
                        ? 6.f
                        : mCamera->getDerivedPosition().distance(r.mP[size_t(r.activePoint)].pos) * 0.2f;
    Ogre::Vector3 R = mCamera->getDerivedRight(), F = mCamera->getDerivedDirection();
    R.y = F.y = 0.f;
    R.normalise(), F.normalise();
    if (altDown)
    {
        if (mouseLeft) r.AddYaw(mx * 10.f * a, 0.f, false);
        if (mouseRight) r.AddRoll(-10.f * my * a, 0.f);
    }
    else if (mouseLeft)
        r.MoveSelected(Ogre::Vector3(R.x * mx - F.x * my, 0.f, R.z * mx - F.z * my) * P * a);
    else if (mouseRight)
        r.MoveSelected(Ogre::Vector3(0.f, -my * P * a, 0.f));
    else if (mouseMiddle)
        r.AddWidth(a * mx);
}

// Simulation axes: a render position (x, y, z) is (x, -z, y).
bool App::MouseEditPosRot(float mx, float my, Ogre::Vector3& pos, Ogre::Vector4& rot)
{
    const Ogre::Vector3 render(pos.x, pos.z, -pos.y);
    const float D = mCamera->getDerivedPosition().distance(render) * 0.2f;
    const float k = MoveSpeedMul();
    Ogre::Vector3 R = mCamera->getDerivedRight(), F = mCamera->getDerivedDirection();
    R.y = F.y = 0.f;
    R.normalise(), F.normalise();
    if (!altDown)
    {
        if (mouseLeft && ctrlDown)
        {
            const SplineRoad* r = sc->road;
            if (!r || !r->hitValid) return false;
            pos = Ogre::Vector3(r->hitPos.x, -r->hitPos.z, r->hitPos.y + 0.6f); // dropped onto the terrain
            return true;
        }
        if (mouseLeft)
        {
            pos.x += (-R.z * my - F.z * mx) * D * k;
            pos.y += (-R.x * my - F.x * mx) * D * k;
            return mx != 0.f || my != 0.f;
        }
        if (mouseRight)
        {
            pos.z += -my * D * k;
            return my != 0.f;
        }
        return false;
    }
    // Bullet's order: x, y, z, w.
    const Ogre::Quaternion q0(rot.w, rot.x, rot.y, rot.z);
    Ogre::Quaternion q = q0;
    auto turn = [](float rad, const Ogre::Vector3& axis)
    {
        Ogre::Quaternion t(Ogre::Radian(rad), axis);
        t.normalise();
        return t;
    };
    if (mouseLeft)
    {
        const Ogre::Quaternion t = turn(2.f * mx, Ogre::Vector3::UNIT_Z);
        q = shiftDown ? t * q0 : q0 * t;
    }
    else if (mouseRight)
        q = shiftDown ? q0 * turn(2.f * mx, Ogre::Vector3::UNIT_X) : q0 * turn(-2.f * my, Ogre::Vector3::UNIT_Y);
    else if (mouseMiddle)
        q = Ogre::Quaternion::IDENTITY;
    else
        return false;
    rot = Ogre::Vector4(q.x, q.y, q.z, q.w);
    return true;
}
