#pragma once
#include "TrackSurface.h"
#include <cstdint>
#include <vector>

// How ray hits on the track pick a surface; filled by the track loader.
// Surface ids index `surfaces`; -1 or an id beyond it gives the default surface.
struct TrackSurfaceMap
{
    const std::vector<TrackSurface>* surfaces = nullptr;
    std::vector<int> roadLayerSurf;    // surface id of each road layer (materials 0..3)
    bool road1mtr = false;             // every road material uses road layer 0
    int terrainFirstSurf = -1;         // surface of the first terrain layer (untagged shapes)
    std::vector<int> terrainLayerSurf; // surface id for each blend map value
    int blendSize = 0;                 // side N of the blend map, 0 before it exists
    std::vector<int8_t> blend;         // N * N dominant layer per cell
    float terrainWorldSize = 0.f;      // side of the terrain (m)

    const TrackSurface* Surface(int id) const
    {
        if (!surfaces || id < 0 || id >= int(surfaces->size())) return &DefaultSurface();
        return &(*surfaces)[size_t(id)];
    }
    int RoadLayer(int i) const
    {
        return i >= 0 && i < int(roadLayerSurf.size()) ? roadLayerSurf[size_t(i)] : -1;
    }
};
