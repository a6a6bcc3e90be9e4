#include "TreeLod.h"
#include <OgreCamera.h>
#include <OgreMovableObject.h>

TreeLodStrategy::TreeLodStrategy() : Ogre::DistanceLodStrategyBase("vl_tree_box_distance") {}

Ogre::Real TreeLodStrategy::getSquaredDepth(const Ogre::MovableObject* object, const Ogre::Camera* camera) const
{
    return Ogre::DistanceLodBoxStrategy::getSingleton().getSquaredDepth(object, camera);
}

Ogre::Real TreeLodStrategy::getValueImpl(const Ogre::MovableObject* object, const Ogre::Camera* camera) const
{
    // OGRE's value is the squared distance over the bias once; once more makes it the
    // distance over the bias, squared
    return Ogre::DistanceLodStrategyBase::getValueImpl(object, camera) * camera->_getLodBiasInverse();
}

TreeLodStrategy& TreeLodStrategy::Get()
{
    static TreeLodStrategy one;
    return one;
}
