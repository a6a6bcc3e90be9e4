/*
 * Lends out the container's road image, loading it on demand; the container keeps ownership.
 */
#include "export/RoadImage.h"
#include "common/scene/SceneContainer.h"
#include <OgreImage.h>

const Ogre::Image* RoadImage(SceneContainer& sc)
{
    if (!sc.imgRoad && sc.app) sc.LoadRoadDens();
    return sc.imgRoad && sc.imgRoadSize > 0 ? sc.imgRoad.get() : nullptr;
}
