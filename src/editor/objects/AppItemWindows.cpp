// The rows of the item mode windows: the picked item, or the next one, and its values.
// The row of what the mouse edits (move, turn, size) is coloured.
#include "app/App.h"
#include "common/AxisConvert.h"
#include "common/gui/TextFormat.h"
#include "common/scene/Scene.h"
#include "objects/EmitterTemplate.h"
#include <MyGUI_LanguageManager.h>
#include <OgreParticleSystem.h>
#include <OgreSceneNode.h>
#include <algorithm>

namespace
{
// Replaces #{...} tags with the texts of the current language and leaves other characters as they
// are.
std::string Tag(const std::string& s) { return MyGUI::LanguageManager::getInstance().replaceTags(s).asUTF8(); }
// Both format numbers pass through int8_t, so they have to stay within its range.
std::string F(float v, int p, int w) { return vl::FloatToStr(v, int8_t(p), int8_t(w)); }
std::string V3(const Ogre::Vector3& v, int p, int w) { return F(v.x, p, w) + " " + F(v.y, p, w) + " " + F(v.z, p, w); }
// Colours of the position, rotation and scale rows while the mouse edits them.
std::string Edited(int mode, int row)
{
    // MyGUI reads #RRGGBB inside a text as the colour of what follows, so the result has to stand
    // before the row's values. A mode that matches no row adds nothing.
    static const char* const Colours[3] = {"#60FF60", "#FFA0A0", "#60F0FF"};
    return mode == row ? Colours[row] : "";
}
// Yaw, pitch and roll in degrees of how the object stands: its node's (the next object's:
// its preview's), else its stored rotation.
std::string TurnText(const vl::SceneObject& o, const Ogre::SceneNode* node)
{
    // The node comes first because it holds the pose as drawn; the stored rotation needs its axes
    // converted before angles can be taken from it.
    const Ogre::Quaternion q = node ? node->getOrientation() : axes::ToOgreQuat90(&o.rot.x);
    return "y " + F(q.getYaw().valueDegrees(), 0, 3) + " p " + F(q.getPitch().valueDegrees(), 0, 3) + " r " +
           F(q.getRoll().valueDegrees(), 0, 3);
}
} // namespace

// Builds the rows anew from the records on each call, so edits by mouse, keys or wheel need not
// report here. Out-of-range picks are not corrected: those cases show the values of the next item,
// and the header gets -1.
void App::ShowItemWindows()
{
    itemWnd.Bind(mGui);
    if (!scene) return;
    switch (editMode)
    {
    case EditMode::Objects:
    {
        const int n = int(scene->objects.size());
        const bool picked = pickedObject >= 0 && pickedObject < n;
        const vl::SceneObject& o = picked ? scene->objects[size_t(pickedObject)] : newObject;
        // While nothing is picked, the name comes from the list entry at newObjectIndex; the
        // template's own name is used when that index is outside the list.
        const std::string mesh = picked || newObjectIndex < 0 || newObjectIndex >= int(objectNames.size())
                                     ? o.name : objectNames[size_t(newObjectIndex)];
        // The position is turned from stored to render axes, the reverse of what the new object's
        // preview does: stored (10, -20, 6.5) is shown as 10, 6.5, 20, with the height in the
        // middle. V3 would show it in the stored order.
        itemWnd.Show(ItemWindows::Objects,
                     {ItemWindows::Header(picked ? pickedObject : -1, n, selectedObjects.Size()), mesh,
                      Edited(objEditMode, 0) + F(o.pos.x, 1, 4) + " " + F(o.pos.z, 1, 4) + " " + F(-o.pos.y, 1, 4),
                      Edited(objEditMode, 1) + TurnText(o, picked ? o.node : preview.node),
                      Edited(objEditMode, 2) + V3(o.scale, 1, 4),
                      Tag("#{Simulation}:  ") + Tag(objectsSimulate ? "#{Yes}" : "#{No}"), o.material,
                      o.isStatic ? Tag("#{ObjStatic}") : ""});
        // Row 5 is the simulation text, counted from 0 in the list above; adding a row before it
        // means changing this number.
        itemWnd.SetColour(ItemWindows::Objects, 5, objectsSimulate ? ItemWindows::Colour{1.f, 0.9f, 1.f}
                                                                   : ItemWindows::Colour{0.8f, 0.8f, 0.83f});
        break;
    }
    case EditMode::Collects:
    {
        const int n = int(scene->collects.size());
        const bool picked = pickedCollect >= 0 && pickedCollect < n;
        const vl::SceneCollectible& c = picked ? scene->collects[size_t(pickedCollect)] : newCollect;
        // The empty fourth text keeps the turn row's place, so the scale stays in the row after
        // it. MouseEditItems has no turning for gems.
        itemWnd.Show(ItemWindows::Collects,
                     {ItemWindows::Header(picked ? pickedCollect : -1, n), Tag("#{CarType}  ") + c.name,
                      Edited(collectEditMode, 0) + V3(c.pos, 1, 4), "", Edited(collectEditMode, 2) + F(c.scale, 2, 4),
                      Tag("#{Group}  ") + std::to_string(c.group)});
        break;
    }
    case EditMode::Fields:
    {
        // Indexed by the field's type; a type outside 0 to 3 shows no name.
        static const char* const Types[4] = {"Gravity", "Accel", "Teleport", "Damp"};
        const int n = int(scene->fields.size());
        const bool picked = pickedField >= 0 && pickedField < n;
        const vl::SceneField& f = picked ? scene->fields[size_t(pickedField)] : newField;
        const bool target = f.type == 2 && secondPos; // the rows show the teleport's target
        // Yaw and pitch are shown for type 1 alone; other types leave the row empty unless a
        // teleport's target fills it below.
        std::string turn = f.type == 1 ? Edited(fieldEditMode, 1) + F(f.yaw, 1, 3) + " " + F(f.pitch, 1, 3) : "";
        // Replaces the text above with the target's dir2, so that the row matches what the mouse
        // turns while secondPos is set.
        if (target) turn = Edited(fieldEditMode, 1) + F(f.dir2.x, 1, 3) + " " + F(f.dir2.y, 1, 3) + " " + F(f.dir2.z, 1, 3);
        // Position and turn switch to the target together, while the size shown remains the
        // field's own. A teleport has no factor row text and instead names the selected end.
        itemWnd.Show(ItemWindows::Fields,
                     {ItemWindows::Header(picked ? pickedField : -1, n),
                      Tag("#{CarType}  ") + (f.type >= 0 && f.type < 4 ? Types[f.type] : ""),
                      Edited(fieldEditMode, 0) + V3(target ? f.pos2 : f.pos, 1, 4), turn,
                      Edited(fieldEditMode, 2) + V3(f.size, 2, 4),
                      f.type == 2 ? "" : Tag("#{scale}  ") + F(f.force, 2, 4),
                      f.type == 2 ? Tag(secondPos ? "#{FogEnd}" : "#{FogStart}") + "  Enter" : ""});
        break;
    }
    case EditMode::Fluids:
    {
        const int n = int(scene->fluids.size());
        if (n == 0)
        {
            // Leaves before the clamp below, whose upper bound would be -1 for an empty list.
            itemWnd.Show(ItemWindows::Fluids, {Tag("#{None}")});
            break;
        }
        // Indexed by b.hq; a value outside 0 to 2 is shown as a bare number.
        static const std::string Quality[3] = {Tag("#{Diffuse}"), Tag("#{WaterRefraction}"), Tag("#{WaterReflection}")};
        // A clamped local index: pickedFluid itself is not changed here. People count from 1, so
        // index 0 of 3 reads 1 / 3.
        const int i = std::clamp(pickedFluid, 0, n - 1);
        const vl::FluidBox& b = scene->fluids[size_t(i)];
        itemWnd.Show(ItemWindows::Fluids, {Tag("#{Road_Cur}     ") + std::to_string(i + 1) + " / " + std::to_string(n),
                                           b.name, V3(b.pos, 1, 4), V3(b.size, 1, 4),
                                           Tag("#{Tile}  ") + F(b.tile.x, 3, 5) + " " + F(b.tile.y, 3, 5),
                                           std::to_string(b.hq) + " " + (b.hq >= 0 && b.hq < 3 ? Quality[b.hq] : "")});
        break;
    }
    case EditMode::Particles:
    {
        const int n = int(scene->emitters.size());
        const bool picked = pickedEmitter >= 0 && pickedEmitter < n;
        // A named local, because e may refer to it until the rows are built.
        const vl::SceneEmitter next = EmitterTemplate(newEmitterParticles); // shown while nothing is picked
        const vl::SceneEmitter& e = picked ? scene->emitters[size_t(pickedEmitter)] : next;
        // Counts the particles alive now; an emitter without a system, such as one waiting for the
        // rebuild, shows 0.
        const size_t live = e.particleSystem ? e.particleSystem->getNumParticles() : 0;
        // The row order matches the edit modes: position is 0, turn 1 and size 2, the same numbers
        // that the keys 1 to 3 set in emitEditMode.
        itemWnd.Show(ItemWindows::Emitters,
                     {ItemWindows::Header(picked ? pickedEmitter : -1, n), e.name, Edited(emitEditMode, 0) + V3(e.pos, 1, 4),
                      Edited(emitEditMode, 1) + " " + F(e.yaw, 0, 3) + " " + F(e.pitch, 0, 3),
                      Edited(emitEditMode, 2) + V3(e.size, 1, 4),
                      Tag("#{Size}: ") + F(e.parScale, 2, 4) + " * " + F(e.parWidth, 1, 3),
                      Tag("#{Density}: ") + F(e.rate, 0, 3),
                      Tag("#{Count}: ") + std::to_string(live) + (e.isStatic ? Tag("  #{ObjStatic}") : "")});
        break;
    }
    default: break;
    }
}
