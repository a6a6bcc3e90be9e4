#pragma once
#include "common/data/SurfaceMap.h"
#include <string>

namespace vl
{
class DataSets;
class Scene;
} // namespace vl
class WarningsLog;

// The maintenance tools over every track of the game's list, reporting to the program log.
struct AllTracksContext
{
    const vl::DataSets& data;
    const vl::SurfaceMap* surfMap; // linked into each track's scene as the editor's own
    WarningsLog& warnings;     // set to batch by the warnings statistics
    bool treesOn;              // set.trees
};

void CheckAllTracksScene(const AllTracksContext& c);
void CheckAllTracksOld(const AllTracksContext& c);
void CheckAllTracksWarnings(const AllTracksContext& c);

// Runs the tools the command line names ("scene"/"sc", "old"/"sc2", "warnings"/"warn"),
// each once, in that order. -1: none named; 0: they ran; 1: they could not run (no
// track list or no tracks folder).
int RunAllTracksChecks(const AllTracksContext& c);

namespace alltracks
{
std::string Padded(const std::string& name); // blanks up to 20 characters
// The track's scene, linked to the data tables; its defaults when the file can't be read.
void LoadScene(const AllTracksContext& c, const std::string& folder, vl::Scene& sc);
void Start(const char* title);
} // namespace alltracks
