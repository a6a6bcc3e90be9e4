// Any bytes as a material JSON text, for the lit materials and for the terrain's.
#include "Terra/Hlms/TerraJson.h"
#include "render/MaterialJson.h"
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    vl::render::ParseMaterialJson(text);
    std::string error;
    vl::ParseTerraJson(text, &error);
    return 0;
}
