// Mouse moves of the picked gem, field or fluid box (the left button slides it over the
// ground as seen from the camera, the right button lifts it), and a teleport's target.
#include "app/App.h"
#include "common/FloatText.h"
#include "common/gui/TextFormat.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include <OgreCamera.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <cmath>

// Returns true if it has changed pos, which tells the caller to move the node or to rebuild. The
// position is changed in place and nothing else is touched.
bool App::MouseMoveItem(Ogre::Vector3& pos, float distanceFactor, float mx, float my) const
{
    if (!mCamera || (!mouseLeft && !mouseRight) || (mx == 0.f && my == 0.f)) return false;
    Ogre::Vector3 right = mCamera->getDerivedRight(), fwd = mCamera->getDerivedDirection();
    // Dropping the height before normalising keeps the slide level and its speed independent of
    // the camera's tilt.
    right.y = 0.f, fwd.y = 0.f;
    right.normalise(), fwd.normalise();
    // Scaled by distance so that near and far items follow the mouse alike: 50 away with factor
    // 0.2 and both speeds 1 gives d = 10, so mx = 0.1 moves the item by 1.
    const float d = mCamera->getDerivedPosition().distance(pos) * distanceFactor * pSet->moveSpeed * MoveSpeedMul();
    // A positive my brings the item towards the camera, or lowers it with the right button.
    if (mouseLeft) pos += (right * mx - fwd * my) * d;
    else pos.y += -my * d;
    return true;
}

void App::MouseEditItems(float mx, float my)
{
    if (!scene || !mCamera) return;
    const float k = MoveSpeedMul();
    if (editMode == EditMode::Collects && pickedCollect >= 0 && pickedCollect < int(scene->collects.size()))
    {
        vl::SceneCollectible& c = scene->collects[size_t(pickedCollect)];
        if (collectEditMode == 0)
        {
            // The move is tested first, so the record changes even when there is no node to follow
            // it.
            if (MouseMoveItem(c.pos, 0.2f, mx, my) && c.node) c.node->setPosition(c.pos);
        }
        else if (collectEditMode == 2)
        {
            const float D = mCamera->getDerivedPosition().distance(c.pos) * 0.2f * pSet->moveSpeed;
            // A factor around 1: mx + my = 0.5 with D = 10 and k = 1 multiplies the scale by 1.05.
            if (mouseLeft) c.scale *= (mx + my) * D * k * 0.01f + 1.f;
            if (c.node) c.node->setScale(Ogre::Vector3(c.scale));
        }
    }
    else if (editMode == EditMode::Fields && pickedField >= 0 && pickedField < int(scene->fields.size()))
    {
        vl::SceneField& f = scene->fields[size_t(pickedField)];
        // Teleports have two places; secondPos decides whether the mouse edits the target or the
        // field itself.
        if (f.type == 2 && secondPos && sc && sc->road) MouseEditPosRot(mx, my, f.pos2, f.dir2); // where the car comes out
        else MouseEditField(f, mx, my);
    }
    else if (editMode == EditMode::Fluids && pickedFluid >= 0 && pickedFluid < int(scene->fluids.size()))
        MouseEditFluid(scene->fluids[size_t(pickedFluid)], mx, my);
}

void App::MouseEditField(vl::SceneField& f, float mx, float my)
{
    const float k = MoveSpeedMul();
    if (fieldEditMode == 0)
    {
        if (MouseMoveItem(f.pos, 0.2f, mx, my) && f.node) f.node->setPosition(f.pos);
    }
    else if (fieldEditMode == 1)
    {
        if (mouseLeft) f.yaw += mx * 20.f * k;
        else if (mouseRight) f.pitch += mx * 20.f * k;
    }
    else
    {
        const float D = mCamera->getDerivedPosition().distance(f.pos) * 0.2f * pSet->moveSpeed;
        const float m = (my + mx) * D * k * 0.01f + 1.f;
        // Left scales the whole box, right its height and middle its z size, by the same factor.
        if (mouseLeft) f.size *= m;
        else if (mouseRight) f.size.y *= m;
        else if (mouseMiddle) f.size.z *= m;
        if (f.node) f.node->setScale(f.size);
    }
    // Comes last so that it works with the yaw and pitch just changed.
    f.UpdateEmitDir();
}

void App::MouseEditFluid(vl::FluidBox& b, float mx, float my)
{
    if (!altDown)
    {
        // The surfaces are built from the records, so a real move has to raise the flag; a still
        // mouse costs no rebuild.
        if (MouseMoveItem(b.pos, 0.06f, mx, my)) fluidsRefresh = true;
        return;
    }
    // Alt resizes; sizes stay above 0.2 so that the box is never lost
    const float D = mCamera->getDerivedPosition().distance(b.pos) * 0.06f * pSet->moveSpeed * MoveSpeedMul() * 0.3f;
    Ogre::Vector3 R = mCamera->getDerivedRight(), F = mCamera->getDerivedDirection();
    R.y = F.y = 0.f;
    R.normalise(), F.normalise();
    if (mouseLeft)
    {
        // The axis weights are taken without sign, so the same mouse move grows the box from
        // whichever side it is seen.
        b.size.x = std::max(0.2f, b.size.x + (std::abs(F.x) * my + std::abs(R.x) * mx) * D);
        b.size.z = std::max(0.2f, b.size.z + (std::abs(F.z) * my + std::abs(R.z) * mx) * D);
    }
    else if (mouseRight)
        b.size.y = std::max(0.2f, b.size.y - my * D);
    else
        return;
    fluidsRefresh = true;
}

std::string App::PosText(const Ogre::Vector3& p)
{
    return vl::FloatText(p.x) + " " + vl::FloatText(p.y) + " " + vl::FloatText(p.z);
}
