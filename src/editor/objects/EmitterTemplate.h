#pragma once
// The emitter the next Insert places: the window shows it while nothing is picked.
#include "common/scene/SceneItems.h"
#include <string>

inline vl::SceneEmitter EmitterTemplate(const std::string& particles, const Ogre::Vector3& pos = Ogre::Vector3::ZERO)
{
    vl::SceneEmitter e;
    e.name = particles, e.pos = pos, e.size = Ogre::Vector3(2, 1, 2);
    e.yaw = 0.f, e.pitch = -90.f, e.parWidth = e.parHeight = 1.f;
    e.rate = 10.f, e.parScale = 1.f, e.upTime = 2.f, e.isStatic = false;
    return e;
}
