// Any bytes as each data table: presets, fluids, cars, collisions and reverbs.
#include "FuzzInput.h"
#include "common/data/CarsXml.h"
#include "common/data/CollisionsXml.h"
#include "common/data/FluidsXml.h"
#include "common/data/PresetsXml.h"
#include "common/data/ReverbsXml.h"

// Each reader opens the same file afresh into its own new object, so nothing one table keeps from
// an input reaches the next table or the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    const std::string path = vl::fuzz::WriteInput(data, size, "table.xml");
    vl::PresetsXml presets;
    presets.LoadXml(path);
    // A small fixed map, so the fluids reader needs no surfaces file.
    const vl::SurfaceMap surfaces{{"asphalt", 1}, {"mud", 2}, {"water", 3}};
    vl::FluidsXml fluids;
    fluids.LoadXml(path, &surfaces);
    vl::CarsXml cars;
    cars.LoadXml(path);
    vl::CollisionsXml coll;
    coll.LoadFile(path);
    vl::ReverbsXml reverbs;
    reverbs.LoadXml(path);
    return 0;
}
