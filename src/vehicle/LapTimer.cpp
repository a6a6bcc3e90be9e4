/*
 * Keeps the lap clocks of a race's cars and the lap records of one track. Load reads a records
 * file and drops all entries, so cars are added after it, and AddCar returns the index the other
 * calls take. Tick advances the clocks once the countdown has run out. SaveRecord closes a lap
 * from the entry's own clock and stores it in the records, while Lap closes one with a time passed
 * in and leaves the records alone.
 */
#include "LapTimer.h"
#include "common/log/Log.h"
#include <cmath>
#include <filesystem>
#include <system_error>

bool LapTimer::Load(const std::string& recordsPath, float preStart)
{
    // Must come before path changes, or the old track's records would be written into the new
    // track's file.
    if (loaded) WriteRecords();
    records.Clear();
    loaded = false;
    entries.clear();
    preStartTime = preStart;
    path = recordsPath;
    records.Load(path); // a missing file: no records yet, made at the first write
    loaded = true;
    return true;
}

void LapTimer::Unload()
{
    if (loaded) WriteRecords();
    records.Clear();
    loaded = false;
}

int32_t LapTimer::AddCar(const std::string& name)
{
    entries.emplace_back();
    entries.back().name = name;
    return int32_t(entries.size()) - 1;
}

void LapTimer::Tick(float dt)
{
    if (preStartTime > 0)
    {
        if (!hold) preStartTime -= dt;
        return; // the tick that ends the countdown adds nothing
    }
    if (hold) return;
    const double d = dt;
    for (auto& e : entries)
    {
        e.raceTime += d;
        e.lapTime += d;
        e.raceTimeRw += d;
        e.lapTimeRw += d;
    }
}

bool LapTimer::SaveRecord(int32_t car, bool reversed)
{
    if (car < 0 || car >= Count()) return false;
    LapTimerEntry& e = entries[size_t(car)];
    const std::string sfx = Suffix(reversed);
    const double t = e.lapTime;
    records.Set(sfx + "last.sector 0", float(t));
    records.Set(sfx + "last.car", e.name);

    bool best = false;
    float stored = 0;
    const std::string key = e.name + sfx + ".sector 0";
    // The record is kept per car name and direction, and only a shorter time replaces it: 61.9
    // over a stored 62.5 returns true, an equal time returns false.
    if (!records.Get(key, stored) || stored > float(t))
    {
        records.Set(key, float(t));
        best = true;
    }
    e.hasLastLap = true;
    e.lastLap = t;
    if (!e.hasBestLap || t < e.bestLap)
    {
        e.hasBestLap = true;
        e.bestLap = t;
    }
    if (!e.hasBestLapOwn || t < e.bestLapOwn)
    {
        e.hasBestLapOwn = true;
        e.bestLapOwn = t;
    }
    e.lapsTotal += t;
    e.lapTime = 0;
    e.lapTimeRw = 0;
    ++e.lapCount;
    if (loaded) WriteRecords();
    return best;
}

bool LapTimer::Lap(int32_t car, double time)
{
    if (car < 0 || car >= Count()) return false;
    if (!std::isfinite(time) || !(time > 4.0)) return false; // a peer's time must be a real lap
    LapTimerEntry& e = entries[size_t(car)];
    e.hasLastLap = true;
    e.lastLap = time;
    if (!e.hasBestLap || time < e.bestLap)
    {
        e.hasBestLap = true;
        e.bestLap = time;
    }
    // Compares the entry's own clock, not the time passed in, so it has to come before lapTime is
    // zeroed below.
    if (!e.hasBestLapOwn || e.lapTime < e.bestLapOwn)
    {
        e.hasBestLapOwn = true;
        e.bestLapOwn = e.lapTime;
    }
    e.lapsTotal += time;
    ++e.lapCount;
    e.lapTime = 0;
    e.lapTimeRw = 0;
    return true;
}

float LapTimer::GetBestLap(int32_t car, bool reversed) const
{
    if (car < 0 || car >= Count()) return 0;
    const LapTimerEntry& e = entries[size_t(car)];
    const float b = float(e.bestLap);
    float stored = 0;
    // A b of 0 means no lap in this session, so a stored time is taken as it is; otherwise the
    // shorter wins.
    if (records.Get(e.name + Suffix(reversed) + ".sector 0", stored) && (b == 0 || stored < b)) return stored;
    return b;
}

// Through a temporary file, so a failed write never leaves half a records file.
void LapTimer::WriteRecords() const
{
    if (path.empty()) return; // no records for a track that is not known
    const std::string tmp = path + ".tmp";
    std::error_code ec;
    if (!records.Write(tmp))
    {
        LogO("!Lap records not saved: " + path);
        std::filesystem::remove(tmp, ec);
        return;
    }
    // The error_code form reports a failure instead of throwing, which matters because the
    // destructor gets here through Unload.
    std::filesystem::rename(tmp, path, ec);
    if (ec)
    {
        LogO("!Lap records not saved: " + path + " (" + ec.message() + ")");
        std::filesystem::remove(tmp, ec);
    }
}
