/*
 * While an object lives, it listens to Ogre's resource groups and notes the default log's level at
 * each creation of a mesh whose name starts with 'g'.
 */
#pragma once
// The renderer's log detail each time a grass square's mesh ("g…") is made.
#include <OgreLog.h>
#include <OgreLogManager.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <set>

struct GrassMeshLogDetail : Ogre::ResourceGroupListener
{
    // The resource group manager must exist before this object and outlive it.
    GrassMeshLogDetail() { Ogre::ResourceGroupManager::getSingleton().addResourceGroupListener(this); }
    ~GrassMeshLogDetail() override { Ogre::ResourceGroupManager::getSingleton().removeResourceGroupListener(this); }
    void resourceCreated(const Ogre::ResourcePtr& r) override
    {
        if (r->getCreator() == Ogre::MeshManager::getSingletonPtr() && r->getName()[0] == 'g')
            details.insert(Ogre::LogManager::getSingleton().getDefaultLog()->getLogDetail());
    }
    // A set tells which levels occurred, not how often.
    std::set<Ogre::LoggingLevel> details;
};
