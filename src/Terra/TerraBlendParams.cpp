/*
 * Flattens a terrain record's layer settings into the fixed arrays of TerraBlendParams, one slot
 * per used layer up to four, next to the grid resolution and a unit-length vector of sample
 * spacing and height scale.
 */
#include "Terra.h"
#include "TerraMaps.h"
#include "common/scene/TerrainData.h"
#include <algorithm>

namespace Ogre
{
TerraBlendParams MakeBlendParams(const Terra& terra, const vl::TerrainData* record)
{
    TerraBlendParams p;
    p.heightMapResolution = Vector4(float(terra.getWidth()), float(terra.getDepth()), 1, 1);
    p.vScale = Vector3(terra.getXZSpacing().x, terra.getHeightScaleForShader(), terra.getXZSpacing().y)
                   .normalisedCopy();
    // Without a record the layer fields keep their defaults; only the two values above are filled.
    if (!record) return p;
    p.terrainWorldSize = record->fTerWorldSize;
    const int n = std::min<int>(4, int(record->layers.size()));
    p.layers = n;
    for (int i = 0; i < n; ++i)
    {
        const vl::TerrainLayer& l = record->layersAll[record->layers[size_t(i)]];
        p.hMin[i] = l.hMin, p.hMax[i] = l.hMax, p.hSmooth[i] = l.hSm;
        p.aMin[i] = l.angMin, p.aMax[i] = l.angMax, p.aSmooth[i] = l.angSm;
        p.nOnly[i] = l.nOnly ? 0.f : 1.f;
        // These settings belong to the pair of layers i and i + 1, so the last layer has none: n =
        // 3 fills slots 0 and 1.
        if (i < n - 1 && i < 3)
        {
            p.nNext[i] = l.noise;
            p.nPrev[i] = record->layersAll[record->layers[size_t(i + 1)]].nprev;
            p.nFreq[i] = l.nFreq[0], p.nOct[i] = float(l.nOct[0]);
            p.nPers[i] = l.nPers[0], p.nPow[i] = l.nPow[0];
        }
        if (n >= 3 && i < 2) p.nNext2[i] = l.nnext2;
        if (i < n - 2 && i < 2)
        {
            p.nFreq2[i] = l.nFreq[1], p.nOct2[i] = float(l.nOct[1]);
            p.nPers2[i] = l.nPers[1], p.nPow2[i] = l.nPow[1];
        }
    }
    return p;
}
}  // namespace Ogre
