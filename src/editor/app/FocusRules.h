#pragma once
// How far the focus key puts the camera from the item an item mode edits: the item's
// box cursor gives the place, its size the distance.
#include "app/EditMode.h"
#include "objects/EditCursors.h"
#include <OgreVector.h>

struct FocusRule
{
    EditMode mode;
    EditCursors::Kind cursor;
    float (*distance)(const Ogre::Vector3& boxSize);
};

// Null for the modes that focus on something else (road, terrain, preview camera).
const FocusRule* FocusRuleOf(EditMode mode);
