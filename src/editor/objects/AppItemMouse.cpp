// Mouse moves of the picked gem, field or fluid box (the left button slides it over the
// ground as seen from the camera, the right button lifts it), and the item windows' rows.
#include "app/App.h"
#include "common/FloatText.h"
#include "common/gui/TextFormat.h"
#include "common/scene/Scene.h"
#include "common/settings/EditorSettings.h"
#include <OgreCamera.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <cmath>

bool App::MouseMoveItem(Ogre::Vector3& pos, float distanceFactor, float mx, float my) const
{
    if (!mCamera || (!mouseLeft && !mouseRight) || (mx == 0.f && my == 0.f)) return false;
    Ogre::Vector3 right = mCamera->getDerivedRight(), fwd = mCamera->getDerivedDirection();
    right.y = 0.f, fwd.y = 0.f;
    right.normalise(), fwd.normalise();
    const float d = mCamera->getDerivedPosition().distance(pos) * distanceFactor * pSet->moveSpeed * MoveSpeedMul();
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
            if (MouseMoveItem(c.pos, 0.2f, mx, my) && c.node) c.node->setPosition(c.pos);
        }
        else if (collectEditMode == 2)
        {
            const float D = mCamera->getDerivedPosition().distance(c.pos) * 0.2f * pSet->moveSpeed;
            if (mouseLeft) c.scale *= (mx + my) * D * k * 0.01f + 1.f;
            if (c.node) c.node->setScale(Ogre::Vector3(c.scale));
        }
    }
    else if (editMode == EditMode::Fields && pickedField >= 0 && pickedField < int(scene->fields.size()))
        MouseEditField(scene->fields[size_t(pickedField)], mx, my);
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
        if (mouseLeft) f.size *= m;
        else if (mouseRight) f.size.y *= m;
        else if (mouseMiddle) f.size.z *= m;
        if (f.node) f.node->setScale(f.size);
    }
    f.UpdateEmitDir();
}

void App::MouseEditFluid(vl::FluidBox& b, float mx, float my)
{
    if (!altDown)
    {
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

void App::ShowItemWindows()
{
    itemWnd.Bind(mGui);
    if (!scene) return;
    auto F = [](float v, int p, int w) { return vl::FloatToStr(v, int8_t(p), int8_t(w)); };
    auto V3 = [&](const Ogre::Vector3& v, int p, int w) { return F(v.x, p, w) + " " + F(v.y, p, w) + " " + F(v.z, p, w); };
    switch (editMode)
    {
    case EditMode::Objects:
    {
        const int n = int(scene->objects.size());
        const bool picked = pickedObject >= 0 && pickedObject < n;
        const vl::SceneObject& o = picked ? scene->objects[size_t(pickedObject)] : newObject;
        itemWnd.Show(ItemWindows::Objects,
                     {ItemWindows::Header(picked ? pickedObject : -1, n, selectedObjects.Size()), o.name,
                      "#60FF60" + F(o.pos.x, 1, 4) + " " + F(o.pos.z, 1, 4) + " " + F(-o.pos.y, 1, 4),
                      "", V3(o.scale, 1, 4),
                      std::string("Simulation:  ") + (objectsSimulate ? "Yes" : "No"), o.material,
                      o.isStatic ? "static" : ""});
        break;
    }
    case EditMode::Collects:
    {
        const int n = int(scene->collects.size());
        const bool picked = pickedCollect >= 0 && pickedCollect < n;
        const vl::SceneCollectible& c = picked ? scene->collects[size_t(pickedCollect)] : newCollect;
        itemWnd.Show(ItemWindows::Collects, {ItemWindows::Header(picked ? pickedCollect : -1, n), c.name,
                                             "#60FF60" + V3(c.pos, 1, 4), "", F(c.scale, 2, 4),
                                             "Group  " + std::to_string(c.group)});
        break;
    }
    case EditMode::Fields:
    {
        static const char* const Types[4] = {"Gravity", "Accel", "Teleport", "Damp"};
        const int n = int(scene->fields.size());
        const bool picked = pickedField >= 0 && pickedField < n;
        const vl::SceneField& f = picked ? scene->fields[size_t(pickedField)] : newField;
        itemWnd.Show(ItemWindows::Fields, {ItemWindows::Header(picked ? pickedField : -1, n),
                                           f.type >= 0 && f.type < 4 ? Types[f.type] : "",
                                           "#60FF60" + V3(f.pos, 1, 4), "", V3(f.size, 2, 4),
                                           f.type == 2 ? "" : "scale  " + F(f.force, 2, 4)});
        break;
    }
    case EditMode::Fluids:
    {
        const int n = int(scene->fluids.size());
        if (n == 0)
        {
            itemWnd.Show(ItemWindows::Fluids, {"None"});
            break;
        }
        const vl::FluidBox& b = scene->fluids[size_t(std::clamp(pickedFluid, 0, n - 1))];
        itemWnd.Show(ItemWindows::Fluids, {ItemWindows::Header(std::clamp(pickedFluid, 0, n - 1), n), b.name,
                                           V3(b.pos, 1, 4), V3(b.size, 1, 4),
                                           "Tile  " + F(b.tile.x, 3, 5) + " " + F(b.tile.y, 3, 5),
                                           std::to_string(b.hq)});
        break;
    }
    case EditMode::Particles:
    {
        static const char* const Actions[3] = {"move", "rotate", "scale"};
        const int n = int(scene->emitters.size());
        const bool picked = pickedEmitter >= 0 && pickedEmitter < n;
        if (!picked)
        {
            itemWnd.Show(ItemWindows::Emitters, {ItemWindows::Header(-1, n), newEmitterParticles});
            break;
        }
        const vl::SceneEmitter& e = scene->emitters[size_t(pickedEmitter)];
        itemWnd.Show(ItemWindows::Emitters,
                     {ItemWindows::Header(pickedEmitter, n), e.name, "#60FF60" + V3(e.pos, 1, 4), V3(e.size, 2, 4),
                      "yaw " + F(e.yaw, 0, 3) + "  pitch " + F(e.pitch, 0, 3), "rate  " + F(e.rate, 1, 4),
                      e.isStatic ? "static" : "", std::string("Mouse:  ") + Actions[std::clamp(emitEditMode, 0, 2)]});
        break;
    }
    default: break;
    }
}
