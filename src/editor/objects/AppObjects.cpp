// Objects mode: objects placed where the mouse meets the ground, picked by their item,
// selected, copied and pasted, deleted, and simulated in the editor's physics world.
#include "app/App.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSceneQuery.h>
#include <SDL_scancode.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>

namespace
{
// The mesh names of a folder's ".mesh" files, sorted.
std::vector<std::string> MeshNames(const std::string& dir)
{
    std::vector<std::string> files, names;
    PathManager::DirList(dir, files, "mesh");
    for (const std::string& f : files) names.push_back(f.substr(0, f.size() - 5));
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

void App::LoadObjectNames()
{
    if (objectNames.empty()) objectNames = MeshNames(PathManager::DataDir + "/models/objects");
}

void App::SelectNewObject(int index)
{
    LoadObjectNames();
    if (objectNames.empty()) return;
    const int n = int(objectNames.size());
    newObjectIndex = (index % n + n) % n;
    newObject.name = objectNames[size_t(newObjectIndex)];
    newObject.dynamic = PathManager::FileExists(PathManager::DataDir + "/models/objects/" + newObject.name + ".bullet");
    if (newObject.dynamic) newObject.scale = Ogre::Vector3(1, 1, 1);
}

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
        o.pos = Ogre::Vector3(h.x, -h.z, newObject.pos.z + h.y);
    }
    scene->objects.push_back(o);
    if (!sc->CreateObject(scene->objects.size() - 1))
    {
        LogO("no object! " + o.name + ".mesh can't be made");
        sc->DestroyObject(scene->objects.size() - 1);
        scene->objects.pop_back();
        return false;
    }
    LogO("Object added: " + o.name + " at " + PosText(o.pos));
    return true;
}

void App::DeleteObject(int index)
{
    if (!sc || !scene || index < 0 || index >= int(scene->objects.size())) return;
    sc->DestroyObject(size_t(index));
    scene->objects.erase(scene->objects.begin() + index);
    selectedObjects.Erased(index);
    pickedObject = std::min(pickedObject, int(scene->objects.size()) - 1);
}

void App::CopySelectedObjects()
{
    if (!scene || selectedObjects.Empty()) return;
    copiedObjects.clear();
    for (int i : selectedObjects.Items())
        if (i < int(scene->objects.size())) copiedObjects.push_back(scene->objects[size_t(i)].Plain());
    ShowStatus("#{Copy}", 0.6f, 0.8f, 1.f);
}

void App::PasteObjects()
{
    if (!scene || copiedObjects.empty()) return;
    selectedObjects.Clear();
    const vl::SceneObject keep = newObject.Plain();
    for (const vl::SceneObject& c : copiedObjects)
    {
        newObject = c.Plain();
        if (AddNewObject(false)) selectedObjects.Add(int(scene->objects.size()) - 1);
    }
    newObject = keep;
}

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
    pickedObject = -1;
    if (!sc || !scene || scene->objects.empty() || !mCamera || !mWindow || mWindow->getWidth() == 0) return;
    const Ogre::Ray ray = mCamera->getCameraToViewportRay(float(mouseX) / float(mWindow->getWidth()),
                                                          float(mouseY) / float(mWindow->getHeight()));
    Ogre::RaySceneQuery* q = mSceneMgr->createRayQuery(ray);
    q->setSortByDistance(true);
    const Ogre::Vector3 c = mCamera->getDerivedPosition(), d = ray.getDirection();
    float best = 100000.f;
    for (const Ogre::RaySceneQueryResultEntry& e : q->execute())
    {
        // The item itself says which object it is: names may repeat across loads.
        const int i = sc->ObjectOfItem(e.movable);
        if (i < 0 || !scene->objects[size_t(i)].node) continue;
        const Ogre::Vector3 p = scene->objects[size_t(i)].node->_getDerivedPosition();
        const float dist = (c - p).crossProduct(d).length() / d.length();
        if (dist < best) best = dist, pickedObject = i;
    }
    mSceneMgr->destroyQuery(q);
}

void App::ToggleObjectsSimulate()
{
    if (!sc) return;
    sc->DestroyObjects(false); // their bodies and collision leave the world with them
    sc->CreateObjects();       // anew where they stand, or where the simulation left them
    LogO(std::string("Objects simulation ") + (objectsSimulate ? "on" : "off"));
}

void App::UpdatePhysicsObjects(float dt)
{
    if (!objectsSimulate || editMode != EditMode::Objects || !scene) return;
    physics.Step(dt);
    for (vl::SceneObject& o : scene->objects)
    {
        if (!o.rigidBody) continue;
        const btTransform& t = o.rigidBody->getWorldTransform();
        const btQuaternion r = t.getRotation();
        o.pos = Ogre::Vector3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
        o.rot = {r.x(), r.y(), r.z(), r.w()};
        o.SetNodeFromPose();
    }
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
        if (!selectedObjects.Empty() || pickedObject >= 0)
            for (int i : EditedObjects()) scene->objects[size_t(i)].isStatic = !scene->objects[size_t(i)].isStatic;
        else
            newObject.isStatic = !newObject.isStatic;
        break;
    case SDL_SCANCODE_BACKSPACE:
        if (altDown) selectedObjects.All(count);
        else if (ctrlDown) selectedObjects.Clear();
        else if (pickedObject >= 0) selectedObjects.Toggle(pickedObject);
        break;
    case SDL_SCANCODE_SPACE: PickObject(); break;
    case SDL_SCANCODE_C:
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
