#pragma once
#include <string>

namespace vl::render
{
class Hlms;

// "textureData.json": name, size and format of every texture in memory, so a
// later run can tell what it will load. A JSON text; read back for the log.
std::string ExportTextureMetadata();
// Number of entries of a metadata text; -1 when it is not one.
int ImportTextureMetadata(const std::string& text);

// "hlmsCacheN.bin": the datablock names of one material system, so a later
// run can build their programs before the first frame needs them.
std::string ExportHlmsCache(const Hlms& hlms);
// Compiles the programs the cache names; false when the text is no cache of
// this system (the caller logs it and goes on).
bool ImportHlmsCache(Hlms& hlms, const std::string& data);
}  // namespace vl::render
