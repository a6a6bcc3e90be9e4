#pragma once
#include "checks/TerrainHeights.h"

class SceneContainer;

// The heights of the terrains the editor built for the loaded track.
class SceneTerrainHeights : public TerrainHeights
{
public:
    explicit SceneTerrainHeights(const SceneContainer* sc) : sc(sc) {}
    bool AnyLoaded() const override;
    float Height(float x, float z) const override;
    float FirstHeight(float x, float z) const override;

private:
    const SceneContainer* sc; // not owned
};
