/*
 * Changes detail settings of a terrain material description and numbers its textures so that equal
 * ones share an index.
 */
#include "Hlms/TerraDatablockDesc.h"
#include "common/log/Log.h"
#include "render/MaterialKinds.h"
#include <cassert>
#include <cstdio>
#include <vector>

namespace vl
{
void TerraDatablockDesc::setRoughness(int detail, float value, const std::string& materialName)
{
    assert(detail >= 0 && detail < 4);
    roughness[size_t(detail)] = value;
    if (value <= 1e-6f)
        LogO("WARNING: TERRA Datablock '" + render::NameHashText(materialName) +
             "' Very low roughness values can cause NaNs in the pixel shader!");
}

bool TerraDatablockDesc::setDetailMapOffsetScale(int detail, const std::array<float, 4>& v)
{
    assert(detail >= 0 && detail < 4);
    static const std::array<float, 4> none{0, 0, 1, 1};
    // True only when the value changes between the neutral 0, 0, 1, 1 and something else; going
    // from one scale to another gives false.
    const bool flush = (offsetScale[size_t(detail)] == none) != (v == none);
    offsetScale[size_t(detail)] = v;
    return flush;
}

std::array<uint8_t, TerraDatablockDesc::NUM_SLOTS> BakeTextureIndices(const TerraDatablockDesc& d)
{
    std::array<uint8_t, TerraDatablockDesc::NUM_SLOTS> idx;
    // NUM_SLOTS marks a slot without a texture. Slots A, empty, A, B give 0, NUM_SLOTS, 0, 1:
    // indices follow first use, and equality covers the whole Texture, not just its name.
    idx.fill(TerraDatablockDesc::NUM_SLOTS);
    std::vector<const TerraDatablockDesc::Texture*> set;
    for (size_t s = 0; s < d.textures.size(); ++s)
    {
        const auto& t = d.textures[s];
        if (t.name.empty()) continue;
        size_t k = 0;
        while (k < set.size() && !(*set[k] == t)) ++k;
        if (k == set.size()) set.push_back(&t);
        idx[s] = uint8_t(k);
    }
    return idx;
}
}  // namespace vl
