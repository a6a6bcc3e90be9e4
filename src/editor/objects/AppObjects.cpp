// Objects mode: objects placed where the mouse meets the ground, picked by their item,
// selected, copied and pasted, deleted, and simulated in the editor's physics world.
#include "app/App.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include <OgreSubEntity.h>
#include "common/settings/EditorSettings.h"
#include "render/SelectionGlow.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSceneQuery.h>
#include <MyGUI_Gui.h>
#include <MyGUI_LanguageManager.h>
#include <SDL_scancode.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>

namespace
{
// The mesh names of a folder's ".mesh" files, sorted.
std::vector<std::string> MeshNames(const std::string& dir)
{
    // DirList fills files with the names that end in "mesh", and the loop cuts the last five
    // characters, so "rock1.mesh" becomes "rock1".
    std::vector<std::string> files, names;
    PathManager::DirList(dir, files, "mesh");
    for (const std::string& f : files) names.push_back(f.substr(0, f.size() - 5));
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Walks the folder table in its own order and sorts names only within a folder, so each folder's
// meshes stay together under its heading. MakeObjectListRows turns the result into the names and
// the grouped rows that LoadObjectNames stores.
ObjectListRows App::ScanObjectFolders() const
{
    // The folders of "models" with object meshes, and the heading over each; a folder the
    // data lacks is left out with its heading.
    struct Folder
    {
        const char *dir, *heading;
    };
    static const Folder folders[] = {{"objects", ""},         {"objects2", ""},
                                     {"obstacles", "#C0D0E0---- Obstacle"}, {"rocks", "#FFB060---- #{ObjRocks}"},
                                     {"rockshex", ""},        {"objectsC", "#C0C8C0---- City"},
                                     {"objects0", "#E0E0A0---- 0 A.D."}};
    std::vector<ObjectFolderMeshes> list;
    for (const Folder& f : folders)
    {
        const std::string dir = PathManager::DataDir + "/models/" + f.dir;
        if (!PathManager::FileExists(dir)) continue;
        list.push_back({MyGUI::LanguageManager::getInstance().replaceTags(f.heading).asUTF8(), MeshNames(dir)});
    }
    // The ".bullet" file is looked for in models/objects whichever folder the mesh came from.
    // SelectNewObject makes the same test, so keep the two alike, or the list and the placed
    // object would disagree.
    return MakeObjectListRows(list, [](const std::string& n) {
        return PathManager::FileExists(PathManager::DataDir + "/models/objects/" + n + ".bullet");
    });
}

// Scans the disk once and keeps the result, so mesh files added later don't show up. A scan that
// finds nothing leaves the list empty, and the next call scans again.
void App::LoadObjectNames()
{
    if (!objectNames.empty()) return;
    ObjectListRows rows = ScanObjectFolders();
    objectNames = std::move(rows.names);
    categoryObjects = std::move(rows.grouped);
}

// Makes a mesh of the list the template's, wrapping at both ends, and works out from its ".bullet"
// file whether it is dynamic.
void App::SelectNewObject(int index)
{
    LoadObjectNames();
    if (objectNames.empty()) return;
    const int n = int(objectNames.size());
    // The remainder of a negative number is negative in C++, hence the second step: with 10 names,
    // index -1 gives (-1 + 10) % 10 = 9, and index 10 gives 0.
    newObjectIndex = (index % n + n) % n;
    newObject.name = objectNames[size_t(newObjectIndex)];
    newObject.dynamic = PathManager::FileExists(PathManager::DataDir + "/models/objects/" + newObject.name + ".bullet");
    // ScaleObject leaves dynamic objects at their size, so a scale left over from a static
    // template must not carry over.
    if (newObject.dynamic) newObject.scale = Ogre::Vector3(1, 1, 1);
}

// Appends a copy of the template to the scene. With atCursor it goes to the ground under the
// mouse, and false comes back when there is no ground hit; without it the template's own position
// is used, which PasteObjects relies on. If the mesh can't be made, the list is left as it was.
bool App::AddNewObject(bool atCursor)
{
    if (!sc || !scene) return false;
    if (newObject.name.empty()) SelectNewObject(newObjectIndex);
    vl::SceneObject o = newObject.Plain();
    if (atCursor)
    {
        const SplineRoad* r = sc->road;
        if (!r || !r->hitValid) return false;
        const Ogre::Vector3 h = r->hitPos; // render axes
        // From render axes to the simulation's, where z is up: a hit at (10, 2, -30) with a
        // template height of 0.5 gives (10, 30, 2.5).
        o.pos = Ogre::Vector3(h.x, -h.z, newObject.pos.z + h.y);
    }
    // The object goes into the list first because CreateObject takes an index. Growing the vector
    // can move its elements, so don't hold a reference to a scene object across this call.
    scene->objects.push_back(o);
    if (!sc->CreateObject(scene->objects.size() - 1))
    {
        LogO("no object! " + o.name + ".mesh can't be made");
        // Whatever was partly made is destroyed while the index still names this object, and only
        // then is the entry dropped.
        sc->DestroyObject(scene->objects.size() - 1);
        scene->objects.pop_back();
        return false;
    }
    LogO("Object added: " + o.name + " at " + PosText(o.pos));
    return true;
}

// The scene items go first, while the index is still right. Erasing then moves every later object
// down by one, so the selection has to be told and the picked index limited.
void App::DeleteObject(int index)
{
    if (!sc || !scene || index < 0 || index >= int(scene->objects.size())) return;
    sc->DestroyObject(size_t(index));
    scene->objects.erase(scene->objects.begin() + index);
    selectedObjects.Erased(index);
    // Deleting the last of five objects while it is picked moves the pick from 4 to 3; deleting
    // the only object leaves -1, which stands for the template.
    pickedObject = std::min(pickedObject, int(scene->objects.size()) - 1);
    UpdateObjectsGlow();
}

// Sets or clears the glow on every object from the selection, so it has to run after each change
// of the selection, of the indices or of the items. Only the first sub-entity is marked.
void App::UpdateObjectsGlow()
{
    if (!scene) return;
    for (size_t i = 0; i < scene->objects.size(); ++i)
    {
        // The cast gives null for an object without an item as well as for an item that isn't an
        // entity.
        auto* ent = dynamic_cast<Ogre::Entity*>(scene->objects[i].item);
        if (ent && ent->getNumSubEntities() > 0)
            vl::render::SetRenderableSelected(ent->getSubEntity(0), selectedObjects.Has(int(i)));
    }
}

void App::CopySelectedObjects()
{
    if (!scene || selectedObjects.Empty()) return;
    // Reached only with a selection, so a copy with nothing selected keeps the earlier copies. The
    // copies are values, not indices, and can still be pasted after the originals are deleted.
    copiedObjects.clear();
    for (int i : selectedObjects.Items())
        if (i < int(scene->objects.size())) copiedObjects.push_back(scene->objects[size_t(i)].Plain());
    ShowStatus("#{Copy}", 0.6f, 0.8f, 1.f);
}

// Pastes at the copied positions, so the new objects stand exactly on their originals if those
// haven't moved, and leaves them selected, ready to be moved as a group.
void App::PasteObjects()
{
    if (!scene || copiedObjects.empty()) return;
    selectedObjects.Clear();
    // AddNewObject builds from the template, so the template carries each copy in turn and gets
    // its own values back at the end.
    const vl::SceneObject keep = newObject.Plain();
    for (const vl::SceneObject& c : copiedObjects)
    {
        newObject = c.Plain();
        // A successful add is the last in the list, hence size - 1; a copy whose mesh can't be
        // made is not selected.
        if (AddNewObject(false)) selectedObjects.Add(int(scene->objects.size()) - 1);
    }
    newObject = keep;
    UpdateObjectsGlow();
}

// The indices an edit applies to: the selection, or the picked object when no selected index is
// within the list. The template is never among them, so a caller that gets an empty result must
// deal with newObject itself.
std::vector<int> App::EditedObjects() const
{
    std::vector<int> edited;
    const int n = scene ? int(scene->objects.size()) : 0;
    for (int i : selectedObjects.Items())
        if (i < n) edited.push_back(i);
    if (edited.empty() && pickedObject >= 0 && pickedObject < n) edited.push_back(pickedObject);
    return edited;
}

void App::PickObject()
{
    // Cleared first, so a click on nothing leaves -1 and later edits go to the template.
    pickedObject = -1;
    if (!sc || !scene || scene->objects.empty()) return;
    // The item itself says which object it is: names may repeat across loads.
    pickedObject = NearestUnderMouse(
        [this](const Ogre::MovableObject* m) {
            const int i = sc->ObjectOfItem(m);
            // An object without a node is refused here because the second function reads its
            // node's position.
            return i >= 0 && scene->objects[size_t(i)].node ? i : -1;
        },
        [this](int i) { return scene->objects[size_t(i)].node->_getDerivedPosition(); });
}

// Of the items the mouse ray hits, takes the one whose centre lies closest to the ray, not the
// first one hit, so a large object in front doesn't hide a small one aimed at. indexOf gives a
// negative number for items that don't count; centre is asked only about indices that indexOf
// returned.
int App::NearestUnderMouse(const std::function<int(const Ogre::MovableObject*)>& indexOf,
                           const std::function<Ogre::Vector3(int)>& centre)
{
    // A window of zero width or height would make the divisions below meaningless.
    if (!mCamera || !mWindow || mWindow->getWidth() == 0 || mWindow->getHeight() == 0) return -1;
    const Ogre::Ray ray = mCamera->getCameraToViewportRay(float(mouseX) / float(mWindow->getWidth()),
                                                          float(mouseY) / float(mWindow->getHeight()));
    Ogre::RaySceneQuery* q = mSceneMgr->createRayQuery(ray);
    q->setSortByDistance(true);
    const Ogre::Vector3 c = mCamera->getDerivedPosition(), d = ray.getDirection();
    // Also a limit: a centre this far or farther from the ray is never picked.
    float best = 100000.f;
    int nearest = -1;
    for (const Ogre::RaySceneQueryResultEntry& e : q->execute())
    {
        const int i = indexOf(e.movable);
        if (i < 0) continue;
        // Distance from a point to a line: with the camera at the origin looking along (0, 0, -1),
        // a centre at (3, 4, -50) gives a cross product of length 5, so it lies 5 units off the
        // ray.
        const float dist = (c - centre(i)).crossProduct(d).length() / d.length();
        // The hits come sorted by distance, so on a tie the strict comparison keeps the one nearer
        // the camera.
        if (dist < best) best = dist, nearest = i;
    }
    // The results belong to the query, so it is destroyed only after the loop, and the loop must
    // not return early.
    mSceneMgr->destroyQuery(q);
    return nearest;
}

// Expects objectsSimulate to hold the new state already. Everything is destroyed and made again,
// so bodies, items and nodes from before the call must not be used after it.
void App::ToggleObjectsSimulate()
{
    if (!sc || !scene) return;
    // With false, findWidget gives null instead of throwing when the window doesn't exist.
    if (auto* pan = MyGUI::Gui::getInstance().findWidget<MyGUI::Widget>("objPan", false))
        pan->setVisible(objectsSimulate); // the objects window tells that they move
    // Has to come before DestroyObjects, as it reads the bodies and their start transforms.
    if (!objectsSimulate) // where each body started and where the simulation left it
        for (const vl::SceneObject& o : scene->objects)
            if (o.rigidBody && o.startTransform)
            {
                const btVector3& s = o.startTransform->getOrigin();
                LogO("Object simulated: " + o.name + " from " + PosText(Ogre::Vector3(s.x(), s.y(), s.z())) + " to " +
                     PosText(o.pos));
            }
    sc->DestroyObjects(false); // their bodies and collision leave the world with them
    if (sc->road) sc->road->RebuildRoad(false, true, objectsSimulate); // the road collides while they move
    sc->CreateObjects();       // anew where they stand, or where the simulation left them
    if (objectsSimulate)
        for (vl::SceneObject& o : scene->objects)
            if (o.rigidBody) o.rigidBody->activate(true); // files keep their bodies asleep: a lifted one would hang
    UpdateObjectsGlow();       // new items: the selection glows again
    LogO(std::string("Objects simulation ") + (objectsSimulate ? "on" : "off"));
}

void App::UpdatePhysicsObjects(float dt)
{
    if (!objectsSimulate || editMode != EditMode::Objects || !scene) return;
    // The world steps first, so the poses copied below are those of this frame. Nothing moves
    // while another edit mode is active.
    physics.Step(dt);
    for (vl::SceneObject& o : scene->objects)
    {
        if (!o.rigidBody) continue;
        const btTransform& t = o.rigidBody->getWorldTransform();
        const btQuaternion r = t.getRotation();
        // The pose is written into the scene object itself, so switching the simulation off leaves
        // the objects where they came to rest. No axes are swapped, since pos is in the physics
        // world's axes.
        o.pos = Ogre::Vector3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
        o.rot = {r.x(), r.y(), r.z(), r.w()};
        o.SetNodeFromPose();
    }
}

// Without a selection the change goes to the picked object, else to the template; with one, to
// each of the edited objects.
void App::CycleObjectsMaterial(int step)
{
    if (!scene) return;
    if (selectedObjects.Empty())
    {
        const int n = int(scene->objects.size());
        CycleObjectMaterial(step, pickedObject >= 0 && pickedObject < n ? scene->objects[size_t(pickedObject)] : newObject);
        return;
    }
    for (int i : EditedObjects()) CycleObjectMaterial(step, scene->objects[size_t(i)]);
}

void App::CycleObjectMaterial(int step, vl::SceneObject& o)
{
    const vl::PresetsXml* presets = sc && sc->data ? sc->data->presets.get() : nullptr;
    const vl::PObj* p = presets ? presets->GetCol(o.name) : nullptr;
    if (!p || !p->mats || p->mats->mats.size() < 2) return; // the mesh has no other looks
    const std::vector<std::string>& mats = p->mats->mats;
    // without a material of its own the object wears its mesh's; the next object's look is its preview's
    auto* ent = dynamic_cast<Ogre::Entity*>(&o == &newObject ? preview.item : o.item);
    const std::string cur = !o.material.empty() ? o.material
                            : ent && ent->getNumSubEntities() > 0 ? ent->getSubEntity(0)->getMaterialName()
                                                                  : std::string();
    const auto at = std::find(mats.begin(), mats.end(), cur);
    const int n = int(mats.size());
    // With three materials, one step back from the first gives ((0 - 1) % 3 + 3) % 3 = 2. A look
    // that isn't in the list starts at the first material, whichever way the step goes.
    const int k = at == mats.end() ? 0 : ((int(at - mats.begin()) + step) % n + n) % n;
    o.material = mats[size_t(k)];
    // Only a placed object's item is changed here; for the template just the name is stored.
    if (ent && &o != &newObject && !o.material.empty()) ent->setMaterialName(o.material, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    LogO("Object material: " + o.name + " " + o.material);
}

void App::ObjectKeyPress(int key)
{
    if (!scene || !sc) return;
    const int count = int(scene->objects.size());
    switch (key)
    {
    case SDL_SCANCODE_9:
    case SDL_SCANCODE_MINUS: SelectNewObject(newObjectIndex - 1); break;
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_EQUALS: SelectNewObject(newObjectIndex + 1); break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        // Each object flips its own flag, so a mixed selection stays mixed.
        if (!selectedObjects.Empty() || pickedObject >= 0)
            for (int i : EditedObjects()) scene->objects[size_t(i)].isStatic = !scene->objects[size_t(i)].isStatic;
        else
            newObject.isStatic = !newObject.isStatic;
        break;
    case SDL_SCANCODE_BACKSPACE:
        // Alt is tested before Ctrl, so with both held everything is selected.
        if (altDown) selectedObjects.All(count);
        else if (ctrlDown) selectedObjects.Clear();
        else if (pickedObject >= 0) selectedObjects.Toggle(pickedObject);
        UpdateObjectsGlow();
        break;
    case SDL_SCANCODE_O:
    case SDL_SCANCODE_LEFTBRACKET: CycleObjectsMaterial(-1); break;
    case SDL_SCANCODE_P:
    case SDL_SCANCODE_RIGHTBRACKET: CycleObjectsMaterial(1); break;
    case SDL_SCANCODE_SPACE: PickObject(); break;
    case SDL_SCANCODE_C:
        // The flag is flipped before the call because ToggleObjectsSimulate acts on the new state.
        objectsSimulate = !objectsSimulate;
        ToggleObjectsSimulate();
        break;
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0:
        if (ctrlDown) CopySelectedObjects();
        else if (shiftDown) PasteObjects();
        else AddNewObject(true);
        break;
    case SDL_SCANCODE_1:
        if (!shiftDown)
        {
            objEditMode = 0;
            break;
        }
        if (pickedObject >= 0 && pickedObject < count && sc->road && sc->road->hitValid)
        {
            // the picked object onto the ground under the mouse
            vl::SceneObject& o = scene->objects[size_t(pickedObject)];
            const Ogre::Vector3 h = sc->road->hitPos;
            // The same sum as in AddNewObject, so the template's height above the ground applies
            // to a moved object too.
            o.pos = Ogre::Vector3(h.x, -h.z, newObject.pos.z + h.y);
            o.SetNodeFromPose();
        }
        else if (pickedObject < 0)
            newObject.pos.z = 0.f;
        break;
    case SDL_SCANCODE_2:
        if (!shiftDown) objEditMode = 1;
        else if (vl::SceneObject* o = ObjectTarget()) o->rot = vl::SceneObject().rot, o->SetNodeFromPose();
        break;
    case SDL_SCANCODE_3:
        if (!shiftDown) objEditMode = 2;
        else if (vl::SceneObject* o = ObjectTarget())
        {
            // Shift puts the size back to 1, and Ctrl with it to a half, the same on all three
            // axes.
            o->scale = Ogre::Vector3(ctrlDown ? 0.5f : 1.f);
            if (o->node) o->node->setScale(o->scale);
        }
        break;
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_KP_7: pickedObject = count > 0 ? 0 : -1; break;
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_KP_1:
        if (count > 0) pickedObject = count - 1;
        break;
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9:
        // Adding count before the remainder lets the first object step back to the last: with
        // five, (0 - 1 + 5) % 5 = 4.
        if (count > 0) pickedObject = (pickedObject - 1 + count) % count;
        break;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3:
        if (count > 0) pickedObject = (pickedObject + 1) % count;
        break;
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_5:
    case SDL_SCANCODE_KP_PERIOD:
        if (pickedObject >= 0 && count > 0) DeleteObject(pickedObject);
        break;
    default: break;
    }
}
