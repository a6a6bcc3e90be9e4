/*
 * Looks up, for an edit mode, which box cursor to focus on and how to turn its size into a camera
 * distance.
 */
#include "app/FocusRules.h"
#include <iterator>

namespace
{
float Tall(const Ogre::Vector3& s) { return s.y * 10.f; } // gems, fields, objects: ten heights
// A fluid box 10 by 20 gives (10 + 20) * 0.5 * 1.5 = 22.5; the start ignores its box.
const FocusRule Rules[] = {
    {EditMode::Start, EditCursors::Start, [](const Ogre::Vector3&) { return 20.f; }},
    {EditMode::Fluids, EditCursors::Fluid, [](const Ogre::Vector3& s) { return (s.x + s.z) * 0.5f * 1.5f; }},
    {EditMode::Objects, EditCursors::Object, Tall},
    {EditMode::Particles, EditCursors::Emitter, [](const Ogre::Vector3& s) { return (s.x + s.y + s.z) / 3.f + 10.f; }},
    {EditMode::Collects, EditCursors::Collect, Tall},
    {EditMode::Fields, EditCursors::Field, Tall},
};
} // namespace

const FocusRule* FocusRuleOf(EditMode mode)
{
    for (const FocusRule& r : Rules)
        if (r.mode == mode) return &r;
    return nullptr;
}
