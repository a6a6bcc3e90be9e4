/*
 * Finds which asset pack in the export folder holds each mesh and terrain texture, and answers
 * lookups from that. The listing fills two maps from file name to pack; the lookups read only
 * these, so the listing has to come first. Each hit also notes its pack as needed.
 */
#include "checks/WarnLevels.h"
#include "common/PathManager.h"
#include "common/settings/EditorSettings.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include <algorithm>
#include <cctype>
#include <set>

using namespace exporttext;

namespace
{
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
// Only s is lowered, so end must be given in lower case.
bool EndsWithNoCase(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && Lower(s.substr(s.size() - end.size())) == end;
}
} // namespace

void ExportRoR::ListAssetPacks()
{
    Ogre::Timer timer;
    Log(warn::Info, "Started List RoR packs..");
    // Emptied first, so that a repeated listing drops files that are gone.
    meshPacks.clear();
    texPacks.clear();
    std::set<std::string> packs;
    int meshes = 0, textures = 0;

    std::vector<std::string> entries;
    PathManager::DirList(pSet->rorPathExport, entries, "");
    std::sort(entries.begin(), entries.end()); // the same packs win on every machine
    for (const std::string& pack : entries)
    {
        if (Lower(pack.substr(0, 3)) != "vl-") continue;
        std::vector<std::string> files;
        PathManager::DirList(Join(pSet->rorPathExport, pack), files, "");
        // A folder without an .assetpack file, an empty one included, is not taken as a pack.
        if (std::none_of(files.begin(), files.end(), [](const std::string& f) { return EndsWithNoCase(f, ".assetpack"); }))
            continue;
        packs.insert(pack);
        const bool terrain = pack.find("terrain") != std::string::npos;
        // A later pack overwrites an earlier one: a mesh in both vl-a and vl-b is listed under
        // vl-b. The totals count both files, so they can exceed the map sizes.
        for (const std::string& f : files)
            if (EndsWithNoCase(f, ".mesh"))
                meshPacks[f] = pack, ++meshes;
            else if (terrain && EndsWithNoCase(f, ".png"))
                texPacks[f] = pack, ++textures;
    }
    Log(warn::Note, "Packs: " + std::to_string(packs.size()) + "  meshes: " + std::to_string(meshes) +
                        "  terrain tex: " + std::to_string(textures));
    Log(warn::Info, "Ended List RoR packs.");
    Log(warn::Info, "Time: " + Secs(timer) + " s\n");
}

// The file name must match exactly, letter case included, though the listing accepts extensions in
// either case. A miss logs a warning and leaves packsNeeded as it was.
bool ExportRoR::InPacks(const std::map<std::string, std::string>& packs, const std::string& file,
                        const std::string& kind)
{
    const auto it = packs.find(file);
    if (it == packs.end())
    {
        Log(warn::Warn, kind + " not found in packs: " + file);
        return false;
    }
    Log(warn::Dbg, kind + ":  " + file + "  in pack:  " + it->second);
    packsNeeded.insert(it->second);
    return true;
}

bool ExportRoR::MeshInPacks(const std::string& mesh) { return InPacks(meshPacks, mesh, "Mesh"); }
bool ExportRoR::TexInPacks(const std::string& tex) { return InPacks(texPacks, tex, "Terrain tex"); }
