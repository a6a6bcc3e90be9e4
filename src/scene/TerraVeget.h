/*
 * Answers VegetTerrain's queries by passing them on to an Ogre::Terra, which it neither owns nor
 * checks for null.
 */
#pragma once
#include "VegetPlacement.h"
#include "Terra/Terra.h"

// The game's terrain as the vegetation and the grass ask it.
class TerraVeget : public VegetTerrain
{
public:
    explicit TerraVeget(const Ogre::Terra* t) : t(t) {}
    bool IsInside(float x, float z) const override { return t->isInside(Ogre::Vector3(x, 0.f, z)); }
    float Slope(float x, float z, float step) const override { return t->slopeAngle(x, z, step); }
    bool SampleHeight(float x, float z, float& y) const override
    {
        // sampleHeight returns the height through p.y; y stays untouched on failure.
        Ogre::Vector3 p(x, 0.f, z);
        if (!t->sampleHeight(p)) return false;
        y = p.y;
        return true;
    }

private:
    const Ogre::Terra* t;
};
