#include "common/log/Log.h"
#include "common/log/VectorText.h"
#include "common/road/SplineMath.h"
#include "common/scene/SceneItems.h"
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>

void vl::SceneField::UpdateEmitDir()
{
    const Ogre::Vector3 d = DirFromAngles(yaw, pitch);
    dir = {d.x, -d.z, d.y}; // simulation axes, z up; the car dynamics need it with or without particles
    if (!particleSystem) return;
    if (particleSystem->getNumEmitters() > 0) particleSystem->getEmitter(0)->setDirection(d);
    LogO("Field dir " + vl::VectorText(d));
}
