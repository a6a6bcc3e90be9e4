#pragma once
#include <OgreDistanceLodStrategy.h>

// The tree batches' detail levels go by the distance to a square's box over the view's
// mesh bias, not over its square root as OGRE's distance strategies do: a split view of
// half the window's height (bias 0.5) draws a tree as large as a whole window does twice
// as far away, so it takes the coarser levels at half the distances.
class TreeLodStrategy : public Ogre::DistanceLodStrategyBase
{
public:
    TreeLodStrategy();
    Ogre::Real getSquaredDepth(const Ogre::MovableObject* object, const Ogre::Camera* camera) const override;
    // The one every batch uses.
    static TreeLodStrategy& Get();

protected:
    Ogre::Real getValueImpl(const Ogre::MovableObject* object, const Ogre::Camera* camera) const override;
};
