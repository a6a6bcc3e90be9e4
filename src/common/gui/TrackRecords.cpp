/*
 * Builds the path of a track's records file and looks up a car's best lap in it.
 */
#include "TrackRecords.h"
#include "common/config/CfgFile.h"

namespace vl
{
std::string TrackRecordsPath(const std::string& userDir, const std::string& simMode, const std::string& track)
{
    return userDir + "/records/" + simMode + "/" + track + ".txt";
}

float StoredBestLap(const std::string& recordsPath, const std::string& car, bool reversed, float own)
{
    CfgFile records;
    records.Load(recordsPath); // a missing file holds no times
    float stored = 0.f;
    // An own time of 0 counts as none: a stored 62.5 replaces 0 but not 60.
    if (records.Get(car + (reversed ? "_rev" : "") + ".sector 0", stored) && (own == 0.f || stored < own))
        return stored;
    return own;
}
} // namespace vl
