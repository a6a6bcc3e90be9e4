#pragma once
#include <string>
#include <vector>

namespace vl::render
{
// One shadow map of a shadow node: the lights it serves, its technique and
// per split its resolution and place in the shadow atlas.
struct ShadowMapRec
{
    bool directional = false, point = false, spot = false;
    bool pssm = false;  // else focused
    int splits = 1;
    struct Split
    {
        int width, height, atlasX, atlasY;
    };
    std::vector<Split> res;
};

// What a shadow node is made with besides its maps.
struct ShadowNodeDef
{
    std::string name;
    bool esm = false;
    int pointCubeSize = 0;
    float pssmLambda = 0.95f, splitPadding = 1.f, splitBlend = 0.125f, splitFade = 0.313f;
    int stableSplits = 0;
    int firstQueue = 0, lastQueue = 0;  // game queue ids
    std::vector<ShadowMapRec> maps;
};

// Map size S of graph_shadow.size 0..5: 256 .. 8192.
int ShadowMapSize(int sizeIndex);
// The standard node: the sun (PSSM with 2..4 splits when count > 1, else
// focused) and, with car lights on, two maps for point and spot lights.
ShadowNodeDef StandardShadowNode(int sizeIndex, int count, bool carLights);
// The two ESM nodes (compute or pixel-shader filtering).
ShadowNodeDef EsmShadowNode(int sizeIndex, bool compute);
// Filter of the material systems: 5 (exponential) for ESM, else the setting.
int ShadowFilter(int shadowType, int filterSetting);
}  // namespace vl::render
