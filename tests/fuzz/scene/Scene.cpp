// Any bytes as scene.xml.
#include "FuzzInput.h"
#include "common/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    vl::Scene scene;
    // The run passes once the read returns; the scene's contents are not checked.
    scene.LoadXml(vl::fuzz::WriteInput(data, size, "scene.xml"));
    return 0;
}
