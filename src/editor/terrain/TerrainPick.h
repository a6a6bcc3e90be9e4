#pragma once
#include <functional>

// The first spot where a ray meets a height field: marched in steps, then halved
// down to a tenth of a step. heightAt gives false off the terrain.
struct TerrainRay
{
    float ox, oy, oz; // origin
    float dx, dy, dz; // unit direction
};
using TerrainHeightAt = std::function<bool(float x, float z, float& y)>;
bool PickTerrain(const TerrainRay& ray, float maxDistance, float step, const TerrainHeightAt& heightAt, float hit[3]);
