#pragma once
#include <string>

namespace vl
{
class Scene;
}

// The copy tools of the editor's tools page: one kind of content of another track's
// scene description into the loaded one. The source is read and checked first: a source
// that cannot be read changes nothing (false).
namespace scenecopy
{
enum class Kind
{
    Sun,       // sky, rain, fog, height fog and the sun's light
    TerLayers, // the six texture layers of the first terrain, the wheel particles
    Veget      // vegetation and grass densities, the grass and vegetation layers
};
void Copy(Kind kind, const vl::Scene& from, vl::Scene& to);
// Reads trackDir + "/scene.xml" and copies; false (nothing changed) when it can't be read.
bool CopyFromTrack(Kind kind, const std::string& trackDir, vl::Scene& to);
} // namespace scenecopy
