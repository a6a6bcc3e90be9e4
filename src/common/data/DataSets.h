#pragma once
#include "common/data/SurfaceMap.h"
#include "common/data/TracksIni.h"
#include <memory>
#include <string>

class PaintsIni;

namespace vl
{
class FluidsXml;
class CollisionsXml;
class ReverbsXml;
class UserTracksXml;
class PresetsXml;
class CarsXml;
class ChampionshipList;
class ChallengeList;
class CollectionList;

// Owner of the data tables loaded once at start and kept for the whole run.
class DataSets
{
public:
    std::unique_ptr<FluidsXml> fluids;
    std::unique_ptr<CollisionsXml> collisions;
    std::unique_ptr<ReverbsXml> reverbs;
    std::unique_ptr<TracksIni> tracks;
    std::unique_ptr<UserTracksXml> userTracks;
    std::unique_ptr<PresetsXml> presets;
    std::unique_ptr<CarsXml> cars;
    std::unique_ptr<PaintsIni> paints;
    std::unique_ptr<ChampionshipList> champs;
    std::unique_ptr<ChallengeList> challs;
    std::unique_ptr<CollectionList> colls;

    TracksIni::GhostTime ghostTime; // ghost reader for the "check" tool, set before Load

    DataSets();
    ~DataSets();
    DataSets(const DataSets&) = delete;
    DataSets& operator=(const DataSets&) = delete;

    // Every table from the folders of PathManager, in order, with the count lines.
    void Load(const SurfaceMap* surfMap, bool check);
    // The user's paints when present and gameOnly is off, else the game's.
    void LoadPaints(bool gameOnly);
    // Estimate 0..1 of how hard the car is to drive on the track; -1 when none can be made.
    float CarTrackDifficulty(const std::string& car, const std::string& track, bool userTrack) const;
    // The user's ratings back to "tracks.xml" in the user folder.
    void SaveUserTracks() const;

private:
    void CheckDrivability() const;
};
} // namespace vl
