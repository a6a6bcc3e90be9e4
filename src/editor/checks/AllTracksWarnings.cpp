// The warnings statistics over all tracks: each track's warnings and quality, summed up.
#include "checks/AllTracks.h"
#include "checks/TerrainHeights.h"
#include "checks/TrackWarnings.h"
#include "checks/WarningsLog.h"
#include "common/PathManager.h"
#include "common/TrackDir.h"
#include "common/data/DataSets.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/road/RoadFiles.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <OgreTimer.h>
#include <algorithm>
#include <cctype>
#include <memory>

namespace
{
// Index 0 stands for "road.xml", so the indices run from 0 to 19.
constexpr int RoadFiles = 20; // "road.xml", "road2.xml" .. "road20.xml"

// Leaves out names that don't begin with a capital A to Z, and names starting with "test" in any
// case: "Test3" and "abc" are skipped, "Alps" is not. The empty test comes first, so name[0] is a
// real character.
bool Skipped(const std::string& name)
{
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return true;
    std::string head = name.substr(0, 4);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return head == "test";
}

std::vector<std::unique_ptr<SplineRoad>> LoadRoads(const std::string& folder)
{
    std::vector<std::unique_ptr<SplineRoad>> roads;
    // A missing number is passed over instead of ending the search, so road.xml and road3.xml both
    // load when road2.xml is absent. The roads stay in number order.
    for (int i = 0; i < RoadFiles; ++i)
    {
        const std::string file = folder + RoadFileName(i);
        if (!PathManager::FileExists(file)) continue;
        auto road = std::make_unique<SplineRoad>();
        road->LoadFile(file, true); // a bad file was reported by the reader
        roads.push_back(std::move(road));
    }
    return roads;
}

// A count over the tracks, 0 for an empty list.
float PerTrack(float sum, size_t tracks) { return tracks ? sum / float(tracks) : 0.f; }
} // namespace

// Runs the warnings check on each track that is not skipped and sums up the results for the
// statistics at the end.
void CheckAllTracksWarnings(const AllTracksContext& c)
{
    // Starts counting when constructed, so it stands before the work it measures.
    Ogre::Timer timer;
    alltracks::Start("))) ALL tracks warnings =========");
    c.warnings.SetBatch();
    const NoTerrainHeights heights; // a batch builds no terrain
    // The limits start at opposite ends, so the first checked track replaces both. If no track is
    // checked, they are printed as 20 and 0.
    int lowest = 20, highest = 0, quality = 0, warnings = 0, horizons = 0;
    const auto& tracks = c.data.tracks->trks;
    for (const vl::TrackInfo& t : tracks)
    {
        const std::string folder = TrackDir(t.name, false);
        if (Skipped(t.name) || folder.empty()) continue;
        vl::Scene sc;
        alltracks::LoadScene(c, folder, sc);
        // Owns the roads; the list below only borrows them, so this has to stay alive until
        // CheckWarnings has returned.
        const auto owned = LoadRoads(folder);
        std::vector<SplineRoad*> roads;
        for (const auto& r : owned) roads.push_back(r.get());
        LogO("Track: " + t.name);
        LogO("terrains: " + std::to_string(sc.tds.size()));

        const TrackQuality q = CheckWarnings(c.warnings, {sc, roads, heights, c.treesOn});
        lowest = std::min(lowest, q.quality), highest = std::max(highest, q.quality);
        quality += q.quality, warnings += q.warnings, horizons += q.horizons;
    }
    const size_t n = tracks.size();
    LogO("))) ALL tracks warnings --------- Stats");
    LogO("::: Average Quality: " + vl::FloatToStr(PerTrack(float(quality), n), 2, 4) + "  of 10 HQ");
    LogO("::: Quality  min: " + std::to_string(lowest) + "  max: " + std::to_string(highest));
    LogO("::: Total  Horizons: " + std::to_string(horizons) + "  " +
         vl::FloatToStr(PerTrack(100.f * float(horizons), n), 0, 3) + " %");
    LogO("::: Total  Warnings: " + std::to_string(warnings) + "  average: " +
         vl::FloatToStr(PerTrack(float(warnings), n), 2, 4));
    LogO("::: Time ALL tracks: " + vl::FloatToStr(float(timer.getMilliseconds()), 0, 3) + " ms");
    LogO("))) ALL tracks warnings --------- End");
}
