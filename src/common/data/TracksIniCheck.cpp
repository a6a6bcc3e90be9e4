/*
 * Three consistency checks over the loaded track list; they change nothing and report through the
 * log alone. The first groups tracks by scenery, the second compares ghost files with the expected
 * track times, and the third looks for track folders that the list lacks. They don't depend on
 * each other, so they can be called in any order once the list is filled.
 */
#include "common/data/TracksIni.h"
#include "common/data/PlainName.h"
#include "common/scene/Scene.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include <cmath>
#include <cstdio>

namespace vl
{
void TracksIni::CheckSceneries() const
{
    struct Stat
    {
        int count = 0, last = 0; // last: position of the scenery's last track
    };
    std::map<std::string, Stat> st;
    for (size_t i = 0; i < trks.size(); ++i)
    {
        // operator[] creates a zeroed entry the first time a scenery is met, so no separate insert
        // is needed.
        Stat& s = st[trks[i].scenery];
        ++s.count;
        s.last = (int)i;
    }
    std::string msg =
        "))) Sceneries stats:\nNum - Name - tracks count - last track in it (number of tracks back)\n";
    int num = 1;
    for (const auto& [name, s] : st)
    {
        // Distance from the end of the list: with 120 tracks and a last use at index 80, back is
        // 39 and gets one "!"; above 50 it gets two, above 90 three.
        int back = (int)trks.size() - 1 - s.last;
        char buf[256];
        std::snprintf(buf, sizeof buf, "%2d  %-13s  %-3d%s %-4d%s%s%s\n", num++, name.c_str(), s.count,
                      s.count == 1   ? "!!"
                      : s.count == 2 ? "! "
                                     : "  ",
                      back, back > 35 ? "!" : "", back > 50 ? "!" : "", back > 90 ? "!" : "");
        msg += buf;
    }
    LogO(msg);
}

void TracksIni::CheckGhosts(const GhostTime& ghostTime) const
{
    LogO("))) Checking for all tracks ghosts");
    const std::string ghosts = PathManager::DataDir + "/ghosts";
    for (const TrackInfo& ti : trks)
    {
        if (ti.test || ti.testC) continue;
        // Checked before the name becomes part of a file path below; such a track is reported and
        // gets no ghost check.
        if (!IsPlainName(ti.name))
        {
            LogO("!! Track name not a plain folder name: " + ti.name);
            continue;
        }
        for (const char* suffix : {"", "_r"})
        {
            std::string file = ghosts + "/" + ti.name + suffix + ".gho";
            // The first pass has an empty suffix and is the forward ghost, the second is the
            // reversed one.
            bool rev = *suffix != 0;
            if (PathManager::FileExists(file))
            {
                float t = ghostTime ? ghostTime(file) : -1.f;
                if (t < 0.f) continue; // no reader given, or unreadable
                // The ghost may differ from the track time plus 2 % by up to 20 s: for a time of
                // 100 s expected is 102 s, so a ghost of 125 s is logged with d 23.
                float expected = Time(ti.name) * 1.02f;
                if (std::fabs(t - expected) > 20.f)
                {
                    char buf[256];
                    std::snprintf(buf, sizeof buf, "time diff big: %-19s time  %s  track  %s  d  %3.0f",
                                  (ti.name + suffix).c_str(), TimeToStr(t).c_str(),
                                  TimeToStr(expected).c_str(), t - expected);
                    LogO(buf);
                }
            }
            else if (!rev)
                LogO("! Missing trk gho for: " + ti.name);
            else
            {
                // The scene is read just for a missing reversed ghost, since a track that denies
                // reversed driving needs none.
                Scene sc;
                sc.LoadXml(PathManager::DataDir + "/tracks/" + ti.name + "/scene.xml");
                if (!sc.denyReversed) LogO("!Rev Missing trk gho for: " + ti.name);
            }
        }
    }
    LogO("");
}

void TracksIni::CheckFolders() const
{
    std::vector<std::string> dirs;
    PathManager::DirList(PathManager::DataDir + "/tracks", dirs);
    // Folders without a hyphen in their name are passed over silently.
    for (const std::string& d : dirs)
        if (d.find('-') != std::string::npos && !trkmap.count(d)) LogO("!! Track not in ini: " + d);
    LogO("");
}
} // namespace vl
