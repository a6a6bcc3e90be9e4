/*
 * Puts a placed object's simulation pose on its scene node and makes copies without live handles.
 */
#include "common/AxisConvert.h"
#include "common/scene/SceneItems.h"
#include <OgreSceneNode.h>

void vl::SceneObject::SetNodeFromPose()
{
    if (!node) return;
    node->setPosition(axes::ToOgreVec(&pos.x));
    node->setOrientation(axes::ToOgreQuat90(&rot.x));
    node->_update(true, false);  // the grid and shadows read the new transform this frame
}

vl::SceneObject vl::SceneObject::Plain() const
{
    // Starts from defaults, so node, bodies and startTransform stay null.
    SceneObject o;
    o.pos = pos, o.rot = rot, o.scale = scale;
    o.name = name, o.material = material;
    o.isStatic = isStatic, o.shadow = shadow;
    return o;
}
