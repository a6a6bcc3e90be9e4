#pragma once
#include "common/career/CareerDefs.h"
#include <string>
#include <vector>

namespace vl
{
class TracksIni;

class ChampionshipList
{
public:
    std::vector<Championship> all;
    bool LoadXml(const std::string& path, const TracksIni* tracks, bool check);
};

class ChallengeList
{
public:
    std::vector<Challenge> all;
    bool LoadXml(const std::string& path, const TracksIni* tracks, bool check);
};

class CollectionList
{
public:
    std::vector<Collection> all;
    bool LoadXml(const std::string& path); // gems from the game's tracks folder
    // tracksDir: the folder holding each collection's track, whose gems are counted.
    bool LoadXml(const std::string& path, const std::string& tracksDir);
};
} // namespace vl
