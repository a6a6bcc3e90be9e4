// Objects mode with a mouse button held: the selection, the picked object or the template
// of the next one is moved, turned or sized (keys 1, 2, 3 choose). A selection turns and
// spreads about its centre.
#include "app/App.h"
#include "common/scene/Scene.h"
#include "common/settings/EditorSettings.h"
#include <OgreCamera.h>
#include <OgreQuaternion.h>
#include <OgreSceneNode.h>

namespace
{
Ogre::Vector3 RenderPos(const vl::SceneObject& o) { return Ogre::Vector3(o.pos.x, o.pos.z, -o.pos.y); }
void SetRenderPos(vl::SceneObject& o, const Ogre::Vector3& r) { o.pos = Ogre::Vector3(r.x, -r.z, r.y); }
} // namespace

vl::SceneObject* App::ObjectTarget()
{
    const int n = scene ? int(scene->objects.size()) : 0;
    if (pickedObject >= 0 && pickedObject < n) return &scene->objects[size_t(pickedObject)];
    return pickedObject == -1 ? &newObject : nullptr;
}

Ogre::Vector3 App::SelectedObjectsCentre() const
{
    Ogre::Vector3 c(0, 0, 0);
    int n = 0;
    for (int i : selectedObjects.Items())
        if (i < int(scene->objects.size())) c += RenderPos(scene->objects[size_t(i)]), ++n;
    return n ? c / float(n) : c;
}

void App::MouseEditObjects(float mx, float my)
{
    if (!mCamera || !scene) return;
    std::vector<vl::SceneObject*> edited;
    for (int i : EditedObjects()) edited.push_back(&scene->objects[size_t(i)]);
    bool group = false; // a selection with an object still in the list
    for (int i : selectedObjects.Items()) group |= i < int(scene->objects.size());
    if (edited.empty() && pickedObject == -1) edited.push_back(&newObject);
    if (edited.empty()) return;

    const Ogre::Vector3 cam = mCamera->getDerivedPosition();
    Ogre::Vector3 right = mCamera->getDerivedRight(), fwd = mCamera->getDerivedDirection();
    right.y = 0.f, fwd.y = 0.f;
    right.normalise(), fwd.normalise();
    const float k = MoveSpeedMul(), s = pSet->moveSpeed;
    const Ogre::Vector3 centre = group ? SelectedObjectsCentre() : Ogre::Vector3::ZERO;
    for (vl::SceneObject* o : edited)
    {
        const bool real = o != &newObject;
        const float D = cam.distance(RenderPos(*o)) * 0.2f * s;
        if (objEditMode == 0)
        {
            if (mouseLeft && real)
            {
                const Ogre::Vector3 g = (right * mx - fwd * my) * D * k;
                o->pos.x += g.x, o->pos.y -= g.z;
            }
            else if (mouseRight)
                o->pos.z += -my * D * k; // the template's z: its height above the ground
        }
        else if (objEditMode == 1)
            TurnObject(*o, -mx * 20.f * k * s, group, centre);
        else
            ScaleObject(*o, (my + mx) * D * k * 0.01f + 1.f, group, centre);
        o->SetNodeFromPose();
    }
}

void App::TurnObject(vl::SceneObject& o, float degrees, bool group, const Ogre::Vector3& centre) const
{
    const Ogre::Degree a(degrees);
    // The simulation's axes: Z is up (render Y), Y is render -Z.
    const Ogre::Vector3 simAxis = mouseLeft ? Ogre::Vector3::UNIT_Z : mouseRight ? Ogre::Vector3::UNIT_Y : Ogre::Vector3::UNIT_X;
    if (group)
    {
        const Ogre::Vector3 renderAxis = mouseLeft    ? Ogre::Vector3::UNIT_Y
                                         : mouseRight ? Ogre::Vector3::NEGATIVE_UNIT_Z
                                                      : Ogre::Vector3::UNIT_X;
        SetRenderPos(o, centre + Ogre::Quaternion(a, renderAxis) * (RenderPos(o) - centre));
    }
    const Ogre::Quaternion q(a, simAxis), r(o.rot.w, o.rot.x, o.rot.y, o.rot.z);
    Ogre::Quaternion t = group || altDown ? q * r : r * q; // about the world's axis, else the object's own
    t.normalise();
    o.rot = vl::SimQuat(t.x, t.y, t.z, t.w);
}

void App::ScaleObject(vl::SceneObject& o, float f, bool group, const Ogre::Vector3& centre) const
{
    if (group)
    {
        Ogre::Vector3 p = RenderPos(o), d = p - centre;
        if (mouseLeft) p = centre + d * f;
        else if (mouseRight) p.y = centre.y + d.y * f;
        else p.x = centre.x + d.x * f;
        SetRenderPos(o, p);
    }
    if (o.dynamic) return; // its body keeps the size of its physics file
    if (mouseLeft) o.scale *= f;
    else if (mouseRight) o.scale.y *= f;
    else o.scale.z *= f;
    if (o.node) o.node->setScale(o.scale);
}
