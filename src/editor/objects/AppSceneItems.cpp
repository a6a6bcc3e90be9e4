// Collects, fields and fluids modes: gems, force fields and fluid boxes placed where the
// mouse meets the ground, stepped through, put under the mouse and deleted.
#include "app/App.h"
#include "common/data/DataSets.h"
#include "common/data/FluidsXml.h"
#include "common/data/PresetsXml.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include <OgreSceneNode.h>
#include <SDL_scancode.h>
#include <algorithm>

namespace
{
// Home, End, Page Up and Page Down step the picked index of a list of count items.
bool StepPicked(int key, int count, int& picked)
{
    // True means the key was one of these, even if an empty list left nothing to step through, so
    // callers can return at once. In a list of four, Page Down goes from 3 to 0 and from -1,
    // nothing picked, to 0; Home on an empty list sets -1.
    switch (key)
    {
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_KP_7: picked = count > 0 ? 0 : -1; return true;
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_KP_1:
        if (count > 0) picked = count - 1;
        return true;
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9:
        if (count > 0) picked = (picked - 1 + count) % count;
        return true;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3:
        if (count > 0) picked = (picked + 1) % count;
        return true;
    default: return false;
    }
}
bool IsInsert(int key) { return key == SDL_SCANCODE_INSERT || key == SDL_SCANCODE_KP_0; }
bool IsDelete(int key)
{
    return key == SDL_SCANCODE_DELETE || key == SDL_SCANCODE_KP_5 || key == SDL_SCANCODE_KP_PERIOD;
}
} // namespace

// Leaves at untouched when it returns false. The key handlers use it as a condition in their
// chains, so without a ground hit the key falls through to the later branches and usually does
// nothing.
bool App::GroundUnderMouse(Ogre::Vector3& at) const
{
    if (!sc || !sc->road || !sc->road->hitValid) return false;
    // Render axes, with y up. Gems, fields and fluids store them as they are, unlike scene
    // objects, whose axes are swapped.
    at = sc->road->hitPos;
    return true;
}

// Changes the picked gem, or the next one when none is picked. The group stops at 0 and 9 instead
// of wrapping, and moves by one whatever the size of the step.
void App::StepCollectGroup(int step)
{
    const int n = int(scene->collects.size());
    vl::SceneCollectible& c = pickedCollect >= 0 && pickedCollect < n ? scene->collects[size_t(pickedCollect)] : newCollect;
    if ((step < 0 && c.group > 0) || (step > 0 && c.group < 9)) c.group += step > 0 ? 1 : -1;
}

// Steps through the presets' list with wrapping. The next gem only gets the new name; a picked gem
// is also taken down and made again.
void App::StepCollectName(int step)
{
    const vl::PresetsXml* pr = sc->data ? sc->data->presets.get() : nullptr;
    const int n = pr ? int(pr->col.list.size()) : 0;
    if (n == 0) return;
    const int count = int(scene->collects.size());
    const bool picked = pickedCollect >= 0 && pickedCollect < count;
    vl::SceneCollectible& c = picked ? scene->collects[size_t(pickedCollect)] : newCollect;
    const auto at = pr->col.map.find(c.name);
    // The map's numbers start at 1 and the list's at 0.
    const int cur = at == pr->col.map.end() ? 0 : at->second - 1; // not a preset: from the first
    // With five presets, a step of -1 from the first gives (-1 + 5 + 0) % 5 = 4, and a step of 1
    // from the last gives (1 + 5 + 4) % 5 = 0.
    const std::string name = pr->col.list[size_t(((step + n + cur) % n + n) % n)].name;
    if (!picked)
    {
        c.name = name;
        return;
    }
    sc->DestroyCollectible(size_t(pickedCollect)); // the gem's look is its preset's
    c.name = name;
    sc->CreateCollectible(pickedCollect, ~0);
}

void App::PickCollect()
{
    // A miss leaves -1, and the keys then edit the next gem.
    pickedCollect = -1;
    if (!scene || scene->collects.empty()) return;
    const auto& list = scene->collects;
    pickedCollect = NearestUnderMouse(
        [&list](const Ogre::MovableObject* m) {
            // Gems are told apart by the item's address. One without a node is passed over,
            // because its position is read from the node below.
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].item == m && list[i].node) return int(i);
            return -1;
        },
        [&list](int i) { return list[size_t(i)].node->_getDerivedPosition(); });
}

// Needs a scene and its container, which it uses without a test. The stepping keys are handled
// first; after that the first branch that matches wins, so the order of the tests matters.
void App::CollectKeyPress(int key)
{
    auto& list = scene->collects;
    const int count = int(list.size());
    Ogre::Vector3 h;
    if (StepPicked(key, count, pickedCollect)) return;
    if (key == SDL_SCANCODE_O || key == SDL_SCANCODE_LEFTBRACKET) StepCollectGroup(-1);
    else if (key == SDL_SCANCODE_P || key == SDL_SCANCODE_RIGHTBRACKET) StepCollectGroup(1);
    else if (key == SDL_SCANCODE_9 || key == SDL_SCANCODE_MINUS) StepCollectName(-1);
    else if (key == SDL_SCANCODE_0 || key == SDL_SCANCODE_EQUALS) StepCollectName(1);
    else if (IsInsert(key) && GroundUnderMouse(h))
    {
        vl::SceneCollectible c;
        // Only the settings are copied, not the whole template, so the new gem doesn't take over
        // the template's node or item.
        c.name = newCollect.name, c.group = newCollect.group, c.scale = newCollect.scale;
        // The template's y is a height above the ground: ground at 12.5 and a height of 0.7 put
        // the gem at 13.2.
        c.pos = Ogre::Vector3(h.x, h.y + newCollect.pos.y, h.z);
        list.push_back(c);
        // The gem must be in the list before this call, which finds it by index. From here on
        // count is out of date, so the size is read again.
        sc->CreateCollectible(int(list.size()) - 1, ~0);
        pickedCollect = int(list.size()) - 1;
        LogO("Collectible added: " + c.name + " at " + PosText(c.pos));
    }
    else if (IsDelete(key) && pickedCollect >= 0 && pickedCollect < count)
    {
        // Destroyed before it is erased, while the index still points at it.
        sc->DestroyCollectible(size_t(pickedCollect));
        list.erase(list.begin() + pickedCollect);
        // Deleting the last of three moves the pick from 2 to 1; deleting the only one leaves -1.
        pickedCollect = std::min(pickedCollect, int(list.size()) - 1);
    }
    else if (key == SDL_SCANCODE_1 && !shiftDown)
        collectEditMode = 0;
    else if (key == SDL_SCANCODE_3 && !shiftDown)
        collectEditMode = 2;
    else if (key == SDL_SCANCODE_1 && shiftDown && pickedCollect < 0)
        newCollect.pos.y = 0.f; // the next gem sits on the ground
    else if (key == SDL_SCANCODE_1 && shiftDown && pickedCollect < count && GroundUnderMouse(h))
    {
        // The index can't be negative here, as the branch before took that case.
        vl::SceneCollectible& c = list[size_t(pickedCollect)];
        c.pos = Ogre::Vector3(h.x, h.y + newCollect.pos.y, h.z);
        if (c.node) c.node->setPosition(c.pos);
    }
    else if (key == SDL_SCANCODE_3 && shiftDown && pickedCollect < count)
    {
        // With nothing picked the next gem's scale is reset instead.
        vl::SceneCollectible& c = pickedCollect >= 0 ? list[size_t(pickedCollect)] : newCollect;
        c.scale = 1.f;
        if (c.node) c.node->setScale(1.f, 1.f, 1.f);
    }
    else if (key == SDL_SCANCODE_SPACE)
        PickCollect();
}

// Works on the picked field, or on the template for the next one when none is picked. Like the gem
// keys it needs a scene and its container, and the first matching branch wins.
void App::FieldKeyPress(int key)
{
    auto& list = scene->fields;
    const int count = int(list.size());
    Ogre::Vector3 h;
    if (StepPicked(key, count, pickedField)) return;
    if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)
    {
        secondPos = !secondPos; // a teleport field's target is edited instead of the field
        return;
    }
    if (IsInsert(key) && GroundUnderMouse(h))
    {
        vl::SceneField f;
        // Only the settings are taken from the template, so the new field gets its own node from
        // CreateField.
        f.type = newField.type, f.size = newField.size, f.force = newField.force;
        f.yaw = newField.yaw, f.pitch = newField.pitch;
        f.pos = Ogre::Vector3(h.x, h.y + newField.pos.y, h.z);
        list.push_back(f);
        sc->CreateField(int(list.size()) - 1);
        pickedField = int(list.size()) - 1;
        LogO("Field added: type " + std::to_string(f.type) + " at " + PosText(f.pos));
    }
    else if (IsDelete(key) && pickedField >= 0 && pickedField < count)
    {
        sc->DestroyField(size_t(pickedField));
        list.erase(list.begin() + pickedField);
        pickedField = std::min(pickedField, int(list.size()) - 1);
    }
    else if (key == SDL_SCANCODE_9 || key == SDL_SCANCODE_MINUS || key == SDL_SCANCODE_0 || key == SDL_SCANCODE_EQUALS)
    {
        const int step = key == SDL_SCANCODE_0 || key == SDL_SCANCODE_EQUALS ? 1 : -1;
        if (pickedField < 0 || pickedField >= count)
        {
            // Four types, 0 to 3, in a ring: adding 4 keeps the sum from going negative, so a step
            // back from 0 gives 3.
            newField.type = (newField.type + step + 4) % 4; // the next field's type
            return;
        }
        // the field's type, rebuilt at once
        sc->DestroyField(size_t(pickedField));
        vl::SceneField& f = list[size_t(pickedField)];
        f.type = (f.type + step + 4) % 4;
        sc->CreateField(pickedField);
    }
    else if ((key == SDL_SCANCODE_1 || key == SDL_SCANCODE_2 || key == SDL_SCANCODE_3) && !shiftDown && !altDown)
        fieldEditMode = key - SDL_SCANCODE_1;
    else if ((key == SDL_SCANCODE_2 || key == SDL_SCANCODE_3) && (shiftDown || altDown) && pickedField >= -1 &&
             pickedField < count)
    {
        // the picked field, else the next one: its turn, its size or its force back to the start
        vl::SceneField& f = pickedField >= 0 ? list[size_t(pickedField)] : newField;
        // Ctrl together with Shift sets the pitch to 90 instead of 0. For key 3, Alt is tested
        // before Shift, so with both held the force is reset and the size stays.
        if (key == SDL_SCANCODE_2 && shiftDown) f.yaw = 0.f, f.pitch = ctrlDown ? 90.f : 0.f;
        else if (key == SDL_SCANCODE_3 && altDown) f.force = 1.f;
        else if (key == SDL_SCANCODE_3)
        {
            f.size = Ogre::Vector3(1, 1, 1);
            if (f.node) f.node->setScale(f.size);
        }
        // Comes after the changes, since it has to see the new yaw and pitch.
        f.UpdateEmitDir();
    }
    else if (key == SDL_SCANCODE_1 && shiftDown && pickedField < 0)
        newField.pos.y = 0.f; // the next field sits on the ground
    else if (key == SDL_SCANCODE_1 && shiftDown && pickedField < count && GroundUnderMouse(h))
    {
        vl::SceneField& f = list[size_t(pickedField)];
        // The template's height isn't added here, unlike when a field is inserted.
        f.pos = h; // exactly on the ground
        if (f.node) f.node->setPosition(f.pos);
        f.UpdateEmitDir();
    }
}

// Edits only the list of boxes and sets fluidsRefresh to ask for the fluids to be made anew, so a
// new branch that changes a box must set it too.
void App::FluidKeyPress(int key)
{
    auto& list = scene->fluids;
    const int count = int(list.size());
    Ogre::Vector3 h;
    // Tested before the empty-list return below, or the first fluid could never be added.
    if (IsInsert(key) && GroundUnderMouse(h))
    {
        vl::FluidBox b;
        b.pos = h, b.size = Ogre::Vector3(50, 20, 50), b.tile = Ogre::Vector2(0.01f, 0.01f);
        b.name = newFluidName, b.hq = 2;
        list.push_back(b);
        // The new box has been given a name but no id, and the type keys below count from the id.
        scene->UpdateFluidsId();
        pickedFluid = int(list.size()) - 1;
        fluidsRefresh = true;
        LogO("Fluid added: " + b.name + " at " + PosText(b.pos));
        return;
    }
    if (count == 0) return;
    if (StepPicked(key, count, pickedFluid)) return;
    if (IsDelete(key))
    {
        // The picked index may lie outside the list, so it is limited to it: -1 deletes the first
        // box. The return on an empty list above guarantees that count is at least 1.
        list.erase(list.begin() + (count == 1 ? 0 : std::clamp(pickedFluid, 0, count - 1)));
        // Stays at 0 when the last box goes, where the gem and field lists would go to -1.
        pickedFluid = std::max(0, std::min(pickedFluid, int(list.size()) - 1));
        fluidsRefresh = true;
        return;
    }
    vl::FluidBox& b = list[size_t(std::clamp(pickedFluid, 0, count - 1))];
    const int types = scene->pFluidsXml ? int(scene->pFluidsXml->fls.size()) : 0;
    if (key == SDL_SCANCODE_1 && shiftDown && GroundUnderMouse(h))
        b.pos = h, fluidsRefresh = true;
    else if (key == SDL_SCANCODE_1 && !shiftDown && b.hq > 0)
        --b.hq, fluidsRefresh = true;
    else if (key == SDL_SCANCODE_2 && b.hq < 2)
        ++b.hq, fluidsRefresh = true;
    else if ((key == SDL_SCANCODE_9 || key == SDL_SCANCODE_MINUS || key == SDL_SCANCODE_0 || key == SDL_SCANCODE_EQUALS) &&
             types > 0)
    {
        const bool up = key == SDL_SCANCODE_0 || key == SDL_SCANCODE_EQUALS;
        // With six types, a step up from 5 gives 0 and a step down from 0 gives 5.
        b.id = up ? (b.id + 1) % types : (b.id - 1 + types) % types;
        // The name is stored along with the id, so both keep naming the same fluid.
        b.name = scene->pFluidsXml->fls[size_t(b.id)].name;
        fluidsRefresh = true;
    }
}
