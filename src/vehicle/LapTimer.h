#pragma once
#include "common/config/CfgFile.h"
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// Race clocks of one timed car.
struct LapTimerEntry
{
    double raceTime = 0; // since the start, never reset by a lap
    double lapTime = 0;  // of the lap being driven
    bool hasLastLap = false;
    double lastLap = 0;
    bool hasBestLap = false;
    double bestLap = 0;
    bool hasBestLapOwn = false;
    double bestLapOwn = 0; // best by this entry's own lapTime
    double lapsTotal = 0;  // sum of completed laps
    int32_t lapCount = 0;
    std::string name;                     // car name, "ghost" for the ghost
    double raceTimeRw = 0, lapTimeRw = 0; // clocks the rewind sets back
};

// Lap clocks of every timed car of a race and the lap records of one track.
class LapTimer
{
public:
    LapTimer() = default;
    ~LapTimer() { Unload(); }
    LapTimer(const LapTimer&) = delete;
    LapTimer& operator=(const LapTimer&) = delete;

    bool Load(const std::string& recordsPath, float preStart); // writes the previous track's file first
    void Unload();                                             // writes the records when loaded
    int32_t AddCar(const std::string& name);
    void Tick(float dt);
    bool SaveRecord(int32_t car, bool reversed);        // true: a new best lap was stored
    bool Lap(int32_t car, double time);                 // a peer's lap; true when it counted
    float GetBestLap(int32_t car, bool reversed) const; // 0 = none

    bool IsLoaded() const { return loaded; }
    const std::string& Path() const { return path; }
    const CfgFile& Records() const { return records; }
    int32_t Count() const { return int32_t(entries.size()); }
    LapTimerEntry& Entry(int32_t car) { return entries.at(size_t(car)); }
    const LapTimerEntry& Entry(int32_t car) const { return entries.at(size_t(car)); }

    float preStartTime = 0;                 // countdown before the start, s
    std::atomic<bool> hold{false};          // clocks, countdown and car inputs held
    std::atomic<bool> holdRunsWorld{false}; // while held, physics still steps

private:
    void WriteRecords() const;
    static std::string Suffix(bool reversed) { return reversed ? "_rev" : ""; }

    std::vector<LapTimerEntry> entries;
    bool loaded = false;
    CfgFile records;
    std::string path;
};
