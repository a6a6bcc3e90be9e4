#pragma once

namespace vl::render
{
// Type numbers of the material systems, as the cache files name them.
enum HlmsType
{
    HLMS_PBS = 1,    // lit, physically based
    HLMS_UNLIT = 3,  // unlit, GUI, HUD and effects
    HLMS_TERRA = 7,  // the terrain's own
    HLMS_MAX = 8
};
}  // namespace vl::render
