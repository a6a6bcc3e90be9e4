#include "GrassReload.h"
#include "common/log/Log.h"
#include <OgreMesh.h>
#include <cassert>

void GrassReloader::loadResource(Ogre::Resource* r)
{
    auto* mesh = dynamic_cast<Ogre::Mesh*>(r);
    assert(mesh && "grass meshes only");
    // the first load follows the build, which has filled it
    if (!mesh || mesh->getNumSubMeshes() > 0) return;
    if (remake && remake(*mesh)) ++remade;
    else LogO("! Grass mesh not made again, its square is gone: " + mesh->getName());
}
