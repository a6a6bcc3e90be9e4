// Any bytes as the user's settings file: read into the settings object.
#include "FuzzInput.h"
#include "common/settings/PaintsIni.h"
#include "common/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    const std::string path = vl::fuzz::WriteInput(data, size, "game.cfg");
    Settings s;
    s.Load(path);
    PaintsIni paints; // paints.ini is the same kind of file
    paints.Load(path);
    return 0;
}
