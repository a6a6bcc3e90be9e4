// Any bytes as a .tire file, as surfaces.cfg and as a .susp file of a sim mode.
#include "FuzzInput.h"
#include "vehicle/CarTire.h"
#include "vehicle/SimData.h"
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    const std::string root = vl::fuzz::Folder() + "/data";
    // WriteInput opens files but makes no folders, so these must exist before the first write; the
    // static does it once per process.
    static const bool made = [&] {
        std::filesystem::create_directories(root + "/carsim/m/susp");
        std::filesystem::create_directories(root + "/carsim/m/tires");
        return true;
    }();
    (void)made;
    // The loaders take a root and a mode name, so the same bytes are laid out as the files of a
    // sim mode "m".
    vl::fuzz::WriteInput(data, size, "data/carsim/m/surfaces.cfg");
    vl::fuzz::WriteInput(data, size, "data/carsim/m/susp/in.susp");
    vl::fuzz::WriteInput(data, size, "data/carsim/m/tires/in.tire");
    SimData sim;
    CarTire tire;
    sim.LoadTireFile(tire, root + "/carsim/m/tires", "in.tire");
    sim.LoadSurfaces(root, vl::fuzz::Folder() + "/user", "m");
    sim.LoadSuspensions(root, "m");
    return 0;
}
