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
enum class Source
{
    Good,       // the whole file reads
    Unreadable, // missing, or not XML at all
    CutShort    // a save that did not finish: it reads only by salvage of what stands before the cut
};
// How trackDir + "/scene.xml" reads. Only a Good one is copied from: what a salvage
// leaves out would come over as the defaults.
Source CheckSource(const std::string& trackDir);

void Copy(Kind kind, const vl::Scene& from, vl::Scene& to);
// Reads trackDir + "/scene.xml" and copies; false (nothing changed) when it is not Good.
bool CopyFromTrack(Kind kind, const std::string& trackDir, vl::Scene& to);
} // namespace scenecopy
