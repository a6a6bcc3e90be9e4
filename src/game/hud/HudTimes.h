#pragma once
#include "common/career/CareerScore.h"
#include <string>
#include <vector>

// Place and points a lap time would give against the track's reference time (firstLap: from the start).
using vl::PositionFromTime;
using vl::PositionResult;

// What the times box and the lap results of one car are built from.
struct TimesInput
{
    bool multi = false; // several local players, or a championship or challenge
    int lapsDone = 0, numLaps = 1;
    float lapTime = 0; // current lap
    float lastLap = 0, bestLap = 0;
    float progressTime = 0; // lap time when the last checkpoint was reached
    float progressPercent = 0;
    int checkpoint = -1;         // reached last, negative: none yet
    std::vector<float> refTimes; // the track ghost's time at each checkpoint
    float refTotal = 0;
    float carFactor = 1; // the car's time factor
    float trackTime = 0; // reference lap time of the track, 0: none
    float magic = 1;     // the cars table's "magic" factor
};

// Texts with colour and language tags (translate them before showing).
struct TimesTexts
{
    std::string times; // the three prediction lines
    std::string lap;   // the lap results box
    std::string box;   // the whole times box
};
TimesTexts BuildTimesTexts(const TimesInput& in);

// Labels of the times box ("TimT") and of the lap results ("LapT").
std::string TimesLabels(bool multi, bool collection);
std::string LapLabels();

// The times box in a collection.
std::string CollectionTimesText(const std::string& prize, int collected, int all, float lapTime, float best);
// One line of the nearest-collectibles list.
std::string CollectLine(int index, float distance);

// A name from elsewhere (a peer's nick) as plain caption text: "#" starts
// colour and language tags, "##" is a literal one.
std::string EscapeTags(const std::string& s);

// The nearest gems (at most `count`), nearest first, with their distances;
// a stable sort, so equally far gems keep their scene order.
struct NearGem
{
    int index = 0; // in the scene's list
    float distance = 0;
    float pos[3] = {0, 0, 0};
};
std::vector<NearGem> NearestGems(const float carPos[3], const std::vector<NearGem>& gems, int count);
// The nearest-collectibles list: an empty first line, then one line per gem.
std::string CollectListText(const std::vector<NearGem>& nearest);
// The prize line of a collection's times box: -1 not passed, 0..2 the prize won, else empty.
std::string CollectPrizeLine(int prize);
