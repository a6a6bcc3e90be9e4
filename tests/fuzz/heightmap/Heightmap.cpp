// Any bytes as a heightmap: read, then every sample must be a number.
#include "FuzzInput.h"
#include "Terra/HeightmapFile.h"
#include "common/scene/TerrainData.h"
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    vl::TerrainData td;
    if (!vl::ReadHeightmap(vl::fuzz::WriteInput(data, size, "heightmap.f32"), td)) return 0;
    for (float h : td.hfHeight)
        if (!std::isfinite(h)) std::abort();
    return 0;
}
