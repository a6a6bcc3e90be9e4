/*
 * Maps types 0 to 2 to fixed name pairs and any other value, negatives included, to the default.
 */
#include "FieldLook.h"

vl::FieldLook vl::FieldLookOf(int type)
{
    switch (type)
    {
    case 0:
        return {"checkpoint_lastlap", "FieldGravity"};
    case 1:
        return {"checkpoint_lap", "FieldAccel"};
    case 2:
        return {"checkpoint_finish", "FieldTeleport"};
    default:
        return {"checkpoint_normal", "FieldDamp"};
    }
}
