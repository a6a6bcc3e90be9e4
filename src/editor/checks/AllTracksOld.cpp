// The old-content report over all tracks: old skies and tree meshes, the skies in use.
#include "checks/AllTracks.h"
#include "common/TrackDir.h"
#include "common/data/DataSets.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include <map>
#include <set>

namespace
{
// Compared with the scene's skyMtr as whole, case-sensitive names, so a variant with another
// suffix counts as new.
const std::set<std::string> OldSkies = {
    "sky/blue_clouds",  "sky/cloudy",          "sky/dark_clouds",    "sky/dawn",          "sky/dawn_bright",
    "sky/light_blue",   "sky/day_blue",        "sky/day_blue2",      "sky/day_clouds",    "sky/dayovercast",
    "sky/duskred",      "sky/duskstormy",      "sky/dust",           "sky/foggy_gen",     "sky/gray_clouded",
    "sky/gray_clouds",  "sky/magic",           "sky/magic_alien",    "sky/magicdark",     "sky/morning2_gen",
    "sky/morning_gen",  "sky/night_blue",      "sky/offworld_gen",   "sky/sunset",        "sky/sunset_blue_gen",
    "sky/sunset_gen",   "sky/sunset_rays_gen", "sky/white",          "sky/white2"};

bool OldTree(const std::string& mesh) { return mesh == "tree.07.mesh" || mesh == "tree.09.mesh"; }
} // namespace

// Logs one line per track, then the share of old skies and a usage table. Only the sky decides
// whether a track counts as old; old trees are added to its line but not to the total.
void CheckAllTracksOld(const AllTracksContext& c)
{
    alltracks::Start("))) ALL tracks scene2 OLD =========");
    std::map<std::string, int> skies;
    const auto& tracks = c.data.tracks->trks;
    int old = 0;
    for (const vl::TrackInfo& t : tracks)
    {
        vl::Scene sc;
        const std::string folder = TrackDir(t.name, false);
        if (!folder.empty()) alltracks::LoadScene(c, folder, sc); // else the defaults, as an unreadable scene
        std::string line = alltracks::Padded(t.name);
        // A track whose scene was not loaded is judged by the default sky, which also enters the
        // usage table below.
        if (OldSkies.count(sc.skyMtr))
        {
            line += "  OLD sky: " + sc.skyMtr + "  ";
            ++old;
        }
        else
            line += "  new +    ";
        // A sky's first use creates its entry at 0, so the count becomes 1.
        ++skies[sc.skyMtr];
        int trees = 0;
        // Adds 1 for each layer with an old mesh, whether the layer is on or not.
        for (const vl::VegetLayer& l : sc.vegLayers) trees += OldTree(l.name);
        if (trees > 0) line += "   old-trees: " + std::to_string(trees);
        LogO(line);
    }
    // 3 old skies on 12 tracks give 25 %; an empty list gives 0 instead of dividing by zero.
    const float share = tracks.empty() ? 0.f : 100.f * float(old) / float(tracks.size());
    LogO("))) ALL tracks:  " + std::to_string(tracks.size()) + "  OLD:  " + std::to_string(old) + "  " +
         vl::FloatToStr(share, 2, 4) + " %");
    LogO("");
    LogO("))) ALL skies, counts used on tracks:  ");
    // The map is ordered by key, so the table is sorted by sky name, not by count.
    for (const auto& [sky, count] : skies) LogO(vl::IntToStr(count, 2) + "  " + sky);
    LogO("))) ALL tracks scene2 OLD --------- End");
}
