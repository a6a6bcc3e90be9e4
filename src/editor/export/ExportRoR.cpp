/*
 * Runs the export of one track from start to finish and holds the helpers its steps share. The
 * steps communicate through members, so their order matters: CheckExportDir sets trk and path,
 * ExportTerrain sets hmin and half for StrPos, and the steps leave flags and needed packs for
 * WriteDescriptor at the end. A failed check ends the export before a step runs, whereas trouble
 * inside a step is logged.
 */
#include "export/ExportRoR.h"
#include "checks/WarnLevels.h"
#include "common/PathManager.h"
#include "common/data/DataSets.h"
#include "common/data/PlainName.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneHost.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "export/ExportText.h"
#include <cassert>
#include <filesystem>

namespace fs = std::filesystem;
using namespace exporttext;

ExportRoR::ExportRoR(EditorSettings* settings, SceneContainer* scene, ExportLog* exportLog)
    : pSet(settings), scn(scene), log(exportLog)
{
    assert(pSet && scn && log);
    TakeScene();
}

// Fetches the borrowed pointers again, since the container may have replaced its scene or tables
// since the last export. rorPar and pre point into sc and data and are null along with them.
void ExportRoR::TakeScene()
{
    sc = scn->scn.get();
    rorPar = sc ? &sc->rorExport : nullptr;
    data = scn->data.get();
    pre = data ? data->presets.get() : nullptr;
}

void ExportRoR::ExportTrack()
{
    TakeScene();
    log->Clear();
    // Packs left from the previous track would otherwise be listed in this one's descriptor.
    packsNeeded.clear();
    Ogre::Timer timer;
    log->Status("RoR Export..", 1.f, 0.5f, 1.f);
    Log(warn::Info, "Export to RoR started..");
    // The steps use sc without testing it, so a missing scene has to stop here.
    if (!sc || !CheckExportDir()) return;

    // Listed only once the folder is known good, and again for another folder.
    if (!packsListed || packsListedFor != pSet->rorPathExport)
    {
        ListAssetPacks();
        packsListed = true;
        packsListedFor = pSet->rorPathExport;
    }

    ExportTerrain();
    ExportWaterSky();
    ExportObjects();
    ExportVeget();
    ExportRoads();

    CopyDataFile(OldData("tracks", trk, "preview/view.jpg"), Join(path, trk + "-mini.jpg"));

    WriteDescriptor();
    Log(warn::Info, "\nExport to RoR end.");
    Log(warn::Info, "Time Total: " + Secs(timer) + " s");
}

bool ExportRoR::CheckExportDir()
{
    // A reference, so the separator added below also stays in the settings, and packsListedFor is
    // compared with the same form next time.
    std::string& dir = pSet->rorPathExport;
    if (dir.empty())
    {
        Log(warn::Err, "Export path empty. Need to set export RoR path first.");
        return false;
    }
    if (dir.back() != '\\' && dir.back() != '/') dir += "/";
    if (!vl::IsPlainName(pSet->track))
    {
        Log(warn::Err, "Track name is no plain folder name: " + pSet->track);
        return false;
    }
    // Only a track that was read: a missing one would export the defaults under its name.
    if (scn->app && !PathManager::FileExists(scn->app->TrackDir() + "scene.xml"))
    {
        Log(warn::Err, "Track not loaded, no scene.xml in: " + scn->app->TrackDir());
        return false;
    }
    trk = pSet->track;
    name = "_" + trk;
    const std::string folder = Join(dir, name);
    if (!PathManager::CreateDir(folder))
    {
        Log(warn::Err, "Can't create track dir: " + folder);
        return false;
    }
    path = folder + "/";
    return true;
}

bool ExportRoR::CopyDataFile(const std::string& from, const std::string& to)
{
    // Beside the target first, then renamed over it: a failed copy leaves the old file whole.
    std::error_code ec;
    const fs::path tmp = fs::path(to).concat(".part");
    // The rename runs after a successful copy; as it returns nothing, the comma expression yields
    // ec as its result.
    if (!fs::copy_file(fs::path(from), tmp, fs::copy_options::overwrite_existing, ec) || ec ||
        (fs::rename(tmp, fs::path(to), ec), ec))
    {
        // A separate code for the clean-up keeps the original error in ec for the message.
        std::error_code ignored;
        fs::remove(tmp, ignored);
        Log(warn::Warn, "Error copying file: " + from + "\n  to: " + to + "\n  " + ec.message());
        return false;
    }
    Log(warn::Dbg, "Copied: " + from + "\n        to: " + to);
    return true;
}

// Swaps the ground axes, moves the origin from the centre to a corner and measures height from the
// lowest terrain point. With half 512 and hmin -4, (100, 6, -12) gives 524, 10, 612.
std::string ExportRoR::StrPos(float x, float y, float z) const
{
    return Num(half - z) + ", " + Num(y - hmin) + ", " + Num(half + x) + ", ";
}

void ExportRoR::RenamePalm(std::string& mesh)
{
    // The longer name is tried first: the second rule would turn "palm2" into "palm112" instead of
    // "palm22".
    std::string s = ReplaceAll(mesh, "palm2", "palm22");
    if (s == mesh) s = ReplaceAll(mesh, "palm", "palm11");
    if (s == mesh) return;
    mesh = s;
    Log(warn::Txt, "renamed to: " + mesh);
}

std::string ExportRoR::OldData(const std::string& a, const std::string& b, const std::string& c) const
{
    fs::path p = fs::path(pSet->rorPathOldVL) / a;
    // Appending an empty part would leave a trailing separator on the path.
    if (!b.empty()) p /= b;
    if (!c.empty()) p /= c;
    return p.string();
}
