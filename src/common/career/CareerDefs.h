#pragma once
#include "common/data/CarFilter.h"
#include <string>
#include <vector>

namespace vl
{
struct ChampionshipTrack
{
    std::string name;
    bool reversed = false;
    int laps = 1;
    float passScore = 100.f;
};

struct Championship
{
    std::string name, descr;
    int difficulty = 1, ver = 1;
    float length = 100.f;
    int type = 0;     // 0, 1 tutorial lessons; 2..8 championships
    float time = 0.f; // estimated driving time of all stages, seconds
    std::vector<ChampionshipTrack> tracks;
};

struct ChallengeTrack
{
    std::string name = "Jng1-Curly";
    bool reversed = false;
    int laps = 1;
    float passPoints = -1.f, passTime = -1.f;
    int passPos = -1;
};

struct Challenge
{
    std::string name = "none", descr = "none", nameGui = "none"; // name: without colour codes
    int difficulty = 1, ver = 1, type = 0;
    float time = 0.f;
    int prizes = 2;
    float factor = 1.f;
    CarFilter cars;
    std::vector<ChallengeTrack> tracks;
    std::string mode = "normal";
    int damage = 2, boost = 1, flip = 2, rewind = 1, dmg_lap = 40;
    bool minimap = true, chkArrow = false, chkBeam = false, trkGhost = true, pacenotes = true, trail = true;
    bool abs = false, tcs = false;
    float totalTime = -1.f, avgPoints = -1.f, avgPos = -1.f; // pass limits, -1 none
    bool carChng = false;
};

struct Collection
{
    std::string name = "none", descr = "none", nameGui = "none";
    int difficulty = 1, ver = 1, type = 0;
    bool need = false;
    float time = 0.f; // needed for the highest prize, seconds
    int prizes = 2;
    float next = 1.f; // seconds more for each lower prize
    CarFilter cars;
    std::string track = "Jng1-Curly";
    int groups = 15;            // gem group bit mask
    std::vector<int> gemGroups; // group of each gem to collect, in scene order
    std::string mode = "normal";
    int damage = 2, boost = 2, flip = 2, rewind = 1;
};

// Seconds from "m:s" or plain seconds.
float StrToTime(const std::string& text);
// The name without "#" + six hex digit colour codes.
std::string StripColours(const std::string& text);
} // namespace vl
