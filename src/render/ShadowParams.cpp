/*
 * Describes shadow maps and their atlas places as plain data, without touching the renderer. Both
 * node builders derive their layouts from ShadowMapSize, using the full size S and its half H.
 */
#include "ShadowParams.h"
#include <algorithm>

namespace vl::render
{
// Index 2 gives 1024; indices out of range are clamped, so 9 gives 8192 as 5 does.
int ShadowMapSize(int sizeIndex) { return 256 << std::clamp(sizeIndex, 0, 5); }

ShadowNodeDef StandardShadowNode(int sizeIndex, int count, bool carLights)
{
    const int S = ShadowMapSize(sizeIndex), H = S / 2;
    ShadowNodeDef n;
    n.name = "ShadowMapFromCodeShadowNode";
    n.pointCubeSize = H;
    n.firstQueue = 5, n.lastQueue = 209;
    ShadowMapRec sun;
    sun.directional = true;
    sun.pssm = count > 1;
    sun.splits = sun.pssm ? std::clamp(count, 2, 4) : 1;
    // For S = 1024, split 0 fills the top, splits 1 and 2 share the row at y 1024, and split 3
    // starts at x 1024 beside them, widening the atlas to 1536.
    const ShadowMapRec::Split at[4] = {{S, S, 0, 0}, {H, H, 0, S}, {H, H, H, S}, {H, H, S, S}};
    for (int i = 0; i < sun.splits; ++i) sun.res.push_back(at[i]);
    n.maps.push_back(sun);
    if (carLights)
        for (int y : {S + H, 2 * S + H})
        {
            ShadowMapRec m;
            m.point = m.spot = true;
            m.res.push_back({S, S, 0, y});
            n.maps.push_back(m);
        }
    return n;
}

ShadowNodeDef EsmShadowNode(int sizeIndex, bool compute)
{
    const int S = ShadowMapSize(sizeIndex), H = S / 2;
    ShadowNodeDef n;
    n.name = compute ? "ShadowMapFromCodeEsmShadowNodeCompute" : "ShadowMapFromCodeEsmShadowNodePixelShader";
    n.esm = true;
    n.pointCubeSize = 1024;
    n.firstQueue = 0, n.lastQueue = 255;
    ShadowMapRec sun;
    sun.directional = sun.pssm = true;
    sun.splits = 3;
    // Splits 0 and 2 share the top row, with the larger split 1 below. The two maps added next
    // fill the row at S + H, so the atlas is S wide and 2 * S high.
    sun.res = {{H, H, 0, 0}, {S, S, 0, H}, {H, H, H, 0}};
    n.maps.push_back(sun);
    for (int x : {0, H})
    {
        ShadowMapRec m;
        m.directional = m.point = m.spot = true;
        m.res.push_back({H, H, x, S + H});
        n.maps.push_back(m);
    }
    return n;
}

int ShadowFilter(int shadowType, int filterSetting) { return shadowType == 2 ? 5 : filterSetting; }
}  // namespace vl::render
