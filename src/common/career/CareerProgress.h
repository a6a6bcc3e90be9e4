#pragma once
#include <map>
#include <string>
#include <vector>

namespace vl
{
struct Championship;
struct Challenge;
struct Collection;

// What the player has achieved in one championship (or lesson).
struct ChampionshipProgress
{
    int cur = 0;   // next stage to drive; the number of stages when finished
    float p = 0.f; // total score, set when the last stage is passed
    std::string name;
    int ver = 0;
    std::vector<float> tracks; // points of each stage
};

struct ChallengeTrackProgress
{
    float p = 0.f, t = 0.f; // points, time in seconds
    int n = 0;              // place
};

struct ChallengeProgress
{
    std::string car; // the first stage's car, driven again when cars may not change
    int cur = 0;
    float p = 0.f, t = 0.f, n = 0.f; // average points, total time, average place
    int z = -1;                      // prize won, -1 none
    std::string name;
    int ver = 0;
    std::vector<ChallengeTrackProgress> tracks;
};

struct CollectionProgress
{
    std::string name, track;
    int ver = 0;
    int e = -1;         // best prize, -1 none
    float t = 1000000.f; // best time; 100000 or more: none yet
    std::map<int, bool> gems; // taken gems by their place among all the track's gems
};

constexpr float NoCollectionTime = 100000.f; // a stored time this long or longer is none

// The lists read and write their whole file; a save goes through a temporary file.
class ChampionshipProgressList
{
public:
    std::vector<ChampionshipProgress> all;
    bool LoadXml(const std::string& path); // false: unreadable, the list stays
    bool SaveXml(const std::string& path) const;
};

class ChallengeProgressList
{
public:
    std::vector<ChallengeProgress> all;
    bool LoadXml(const std::string& path);
    bool SaveXml(const std::string& path) const;
};

class CollectionProgressList
{
public:
    std::vector<CollectionProgress> all;
    bool LoadXml(const std::string& path);
    bool SaveXml(const std::string& path) const;
    void Add(const CollectionProgress& p); // appends and indexes it by name
    CollectionProgress* Find(const std::string& name); // the last entry of that name, or none
    const CollectionProgress* Find(const std::string& name) const;

private:
    std::map<std::string, size_t> byName;
};

// Fresh entries for an event.
ChampionshipProgress FreshProgress(const Championship& c);
ChallengeProgress FreshProgress(const Challenge& c);
CollectionProgress FreshProgress(const Collection& c);

// One entry per event, in definition order: a stored entry of the same name and version
// (and stage count, or for a collection track) is kept, every other event starts afresh
// with a reset line in the log. Entries of events no longer defined are dropped.
ChampionshipProgressList MatchProgress(const std::vector<Championship>& defs, const ChampionshipProgressList& stored);
ChallengeProgressList MatchProgress(const std::vector<Challenge>& defs, const ChallengeProgressList& stored);
CollectionProgressList MatchProgress(const std::vector<Collection>& defs, const CollectionProgressList& stored);

// Reads a progress file for the start of the game: a missing file gives an empty
// list; a file that can't be read is logged and moved aside to path + ".bad", so that
// the fresh progress written next does not destroy what may still be recovered.
template <class List> List ReadProgressFile(const std::string& path);
} // namespace vl
