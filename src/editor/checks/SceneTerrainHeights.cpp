/*
 * Answers height queries from the terrains of a scene container, which may be null. A 0 can be
 * real ground or a missing terrain, so callers ask AnyLoaded first.
 */
#include "checks/SceneTerrainHeights.h"
#include "Terra/Terra.h"
#include "common/scene/SceneContainer.h"

namespace
{
const Ogre::Terra* FirstTerrain(const SceneContainer* sc)
{
    // Null entries are passed over.
    if (sc)
        for (const Ogre::Terra* t : sc->terrains)
            if (t) return t;
    return nullptr;
}
} // namespace

bool SceneTerrainHeights::AnyLoaded() const { return FirstTerrain(sc) != nullptr; }

float SceneTerrainHeights::Height(float x, float z) const { return sc ? sc->TerrainHeight(x, z) : 0.f; }

float SceneTerrainHeights::FirstHeight(float x, float z) const
{
    const Ogre::Terra* t = FirstTerrain(sc);
    return t ? t->heightAtXZ(x, z) : 0.f;
}
