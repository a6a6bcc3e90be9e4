// Any bytes as a controller (key bindings) file, then saved again.
#include "FuzzInput.h"
#include "input/ControllerFile.h"
#include "input/InputControlSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    ICS::InputControlSystem ics(vl::fuzz::WriteInput(data, size, "input.xml"), nullptr, 4);
    ICS::saveControllerFile(ics, vl::fuzz::Folder() + "/saved.xml");
    return 0;
}
