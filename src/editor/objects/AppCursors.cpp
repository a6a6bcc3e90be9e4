// Each frame the box cursors follow what the current mode edits, and the object that
// Insert would place stands under the mouse.
#include "app/App.h"
#include "common/AxisConvert.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <algorithm>

namespace
{
// The box around an item as it is drawn: its node's pose, its mesh's bounds.
bool ItemBox(const Ogre::SceneNode* node, const Ogre::MovableObject* item, Ogre::Vector3& pos,
             Ogre::Quaternion& rot, Ogre::Vector3& scale)
{
    if (!node || !item) return false;
    const Ogre::AxisAlignedBox& b = item->getBoundingBox();
    // Null and infinite bounds have no usable centre or size, so the caller gets false and must
    // not read the outputs.
    if (!b.isFinite()) return false;
    rot = node->_getDerivedOrientation();
    const Ogre::Vector3 s = node->_getDerivedScale();
    // The bounds' centre may lie off the node's origin, so it is scaled, then rotated, then added
    // to the node's position. A centre of (0, 1, 0) with scale 2 and no turn puts the box 2 above
    // the node.
    pos = node->_getDerivedPosition() + rot * (b.getCenter() * s);
    scale = b.getSize() * s;
    return true;
}

// Gems are shown only while they are edited: elsewhere they would stand in the way.
void ShowCollects(std::vector<vl::SceneCollectible>& list, bool shown)
{
    // The node is touched only when the item's state differs, so a frame without a mode change
    // costs just the comparison.
    for (vl::SceneCollectible& c : list)
        if (c.node && c.item && c.item->getVisible() != shown) c.node->setVisible(shown, true);
}
} // namespace

// Starts from nothing shown and puts back what the mode needs, so a lost pick or a changed mode
// leaves no cursor of the previous frame behind. It also pulls picked indices back into range
// after a list has become shorter.
void App::UpdateCursors()
{
    if (!scene) return;
    // Runs before the early return below, so gems follow the mode even while the camera moves or
    // the GUI is open.
    ShowCollects(scene->collects, editMode == EditMode::Collects);
    const bool shown = !cameraMode && !guiShown;
    auto hideAll = [&] {
        for (int k = 0; k < EditCursors::Kinds; ++k) cursors.Hide(EditCursors::Kind(k));
    };
    hideAll();
    // Must come before the return for a hidden state: the preview tests the same conditions itself
    // and has to be called to hide its node.
    UpdateNewObjectPreview();
    if (!shown) return;
    const Ogre::Quaternion none = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 p, s;
    Ogre::Quaternion q;
    switch (editMode)
    {
    case EditMode::Objects:
    {
        const int n = int(scene->objects.size());
        // Only too large an index is corrected: 7 in a list of 5 becomes 4, while -1 stays -1 and
        // means that no object is picked. An empty list leaves the index alone, and the range test
        // below rejects it.
        if (n > 0) pickedObject = std::min(pickedObject, n - 1);
        if (pickedObject >= 0 && pickedObject < n)
        {
            const vl::SceneObject& o = scene->objects[size_t(pickedObject)];
            if (ItemBox(o.node, o.item, p, q, s)) cursors.Place(EditCursors::Object, p, q, s);
        }
        break;
    }
    case EditMode::Particles:
        // Unlike the object pick, this raises -1 to 0 when there are emitters.
        ClampPickedEmitter();
        if (pSet->emitters && pickedEmitter >= 0 && pickedEmitter < int(scene->emitters.size()))
        {
            const vl::SceneEmitter& e = scene->emitters[size_t(pickedEmitter)];
            cursors.Place(EditCursors::Emitter, e.pos, none, e.size);
        }
        break;
    case EditMode::Collects:
    {
        const int n = int(scene->collects.size());
        if (n > 0) pickedCollect = std::min(pickedCollect, n - 1);
        if (pickedCollect >= 0 && pickedCollect < n)
        {
            const vl::SceneCollectible& c = scene->collects[size_t(pickedCollect)];
            // The node's scale is what is drawn; the record's single factor stands in when the gem
            // has no node.
            cursors.Place(EditCursors::Collect, c.pos, none, c.node ? c.node->getScale() : Ogre::Vector3(c.scale));
        }
        break;
    }
    case EditMode::Fields:
    {
        const int n = int(scene->fields.size());
        if (n > 0) pickedField = std::min(pickedField, n - 1);
        if (pickedField >= 0 && pickedField < n)
        {
            const vl::SceneField& f = scene->fields[size_t(pickedField)];
            if (ItemBox(f.node, f.item, p, q, s)) cursors.Place(EditCursors::Field, p, q, s);
            else cursors.Place(EditCursors::Field, f.pos, none, f.size);
        }
        // With no field picked the next one to be placed is used, so its teleport target can be
        // seen before it is inserted.
        const vl::SceneField& t = pickedField >= 0 && pickedField < n ? scene->fields[size_t(pickedField)] : newField;
        if (t.type == 2 && secondPos)
            cursors.Place(EditCursors::TeleportCar, axes::ToOgreVec(&t.pos2.x), axes::ToOgreQuat180(&t.dir2.x),
                          Ogre::Vector3(1.f, 1.f, 1.f));
        break;
    }
    case EditMode::Fluids:
    {
        const int n = int(scene->fluids.size());
        if (n == 0) break;
        // Fluids have no state of nothing picked once the list holds a box: -1 becomes 0.
        pickedFluid = std::clamp(pickedFluid, 0, n - 1);
        const vl::FluidBox& b = scene->fluids[size_t(pickedFluid)];
        cursors.Place(EditCursors::Fluid, b.pos, none, b.size);
        break;
    }
    case EditMode::Start:
        for (int i = 0; i < 2; ++i)
        {
            if (i == 1 && (!sc->road || sc->road->isLooped)) break; // a loop ends where it starts
            // The road gives the height and width of the start box; its x size is fixed at 1.
            const Ogre::Vector3 box = sc->road ? Ogre::Vector3(1.f, sc->road->stBox.y, sc->road->stBox.z)
                                               : Ogre::Vector3(1.f, 1.f, 1.f);
            const Ogre::Vector3 at = axes::ToOgreVec(&scene->startPos[i].x);
            const Ogre::Quaternion rot = axes::ToOgreQuat180(&scene->startRot[i].x);
            cursors.Place(i ? EditCursors::End : EditCursors::Start, at, rot, box);
            // The car marks which of the two poses is selected by secondPos.
            if (i == (secondPos ? 1 : 0)) cursors.Place(EditCursors::StartCar, at, rot, Ogre::Vector3(1.f, 1.f, 1.f));
        }
        break;
    default: break;
    }
}

void App::UpdateNewObjectPreview()
{
    const SplineRoad* r = sc ? sc->road : nullptr;
    // The preview needs a valid road hit for its place and exactly -1 as the pick, since a picked
    // object is edited instead of a new one being placed.
    const bool show = r && r->hitValid && !cameraMode && !guiShown && pickedObject == -1 &&
                      editMode == EditMode::Objects && !newObject.name.empty();
    if (!show)
    {
        if (preview.node) preview.node->setVisible(false);
        return;
    }
    // Compared with the names of the last attempt, so the entity is made again only after the mesh
    // or the material has changed.
    if (preview.mesh != newObject.name || preview.material != newObject.material) MakeNewObjectPreview();
    if (!preview.node) return;
    // Works on a local copy that borrows the preview's node: the pose set below moves the preview
    // and leaves the template's own position as it was.
    vl::SceneObject o = newObject.Plain();
    o.node = preview.node;
    const Ogre::Vector3 h = r->hitPos; // render axes; the template's z is its height above the ground
    // Converts render axes to the stored ones, where z is up. A hit at (10, 5, 20) with a template
    // height of 1.5 is stored as (10, -20, 6.5).
    o.pos = Ogre::Vector3(h.x, -h.z, h.y + newObject.pos.z);
    o.SetNodeFromPose();
    preview.node->setScale(newObject.scale);
    preview.node->setVisible(true);
}

void App::MakeNewObjectPreview()
{
    // Has to precede the next line, because destroying also clears the two remembered names.
    DestroyNewObjectPreview();
    // Remembered before the attempt, so a missing mesh is tried and logged once and not again in
    // each frame.
    preview.mesh = newObject.name, preview.material = newObject.material;
    try
    {
        // The growing counter gives each entity a name of its own.
        preview.item = mSceneMgr->createEntity("edPreview" + std::to_string(++preview.made), newObject.name + ".mesh");
    }
    catch (const Ogre::Exception&)
    {
        LogO("!New object preview: no " + newObject.name + ".mesh");
        return;
    }
    // An empty name keeps the materials that the mesh brings along.
    if (!newObject.material.empty()) preview.item->setMaterialName(newObject.material);
    preview.item->setVisibilityFlags(EditCursors::MarkerFlag);
    preview.item->setQueryFlags(0); // the ground under it is picked, never the preview
    preview.node = mSceneMgr->getRootSceneNode()->createChildSceneNode();
    preview.node->attachObject(preview.item);
}

void App::DestroyNewObjectPreview()
{
    if (!mSceneMgr) return;
    // The node goes first and lets go of the item, which it doesn't own; the item then needs its
    // own destruction. Either may be null after a failed creation.
    if (preview.node) mSceneMgr->destroySceneNode(preview.node);
    if (preview.item) mSceneMgr->destroyEntity(preview.item);
    preview.node = nullptr, preview.item = nullptr;
    preview.mesh.clear(), preview.material.clear();
}
