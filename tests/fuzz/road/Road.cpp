// Any bytes as road.xml: read, then the full rebuild the track load does.
#include "FuzzInput.h"
#include "common/road/SplineRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    SplineRoad road;
    if (!road.LoadFile(vl::fuzz::WriteInput(data, size, "road.xml"))) return 0;
    road.RequestRebuild(true);
    road.RebuildRoad();
    return 0;
}
