#pragma once
#include <chrono>
#include <string>
#include <vector>

// Frame times of a race and the load before it, for --frame_times=F: the
// benchmark of real races reads them. One line "load <seconds>", then one
// frame time in seconds a line.
class FrameTimeLog
{
public:
    void Add(double seconds) { frames.push_back(seconds); }
    // Adds the wall time since the previous call; the first only starts the clock.
    // A played recording hands every frame the same time step, whatever it took.
    void Lap(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    void SetLoad(double seconds) { load = seconds; }
    const std::vector<double>& Frames() const { return frames; }
    double Load() const { return load; }
    bool Write(const std::string& path) const;
    // Reads a file written by Write; false when it is missing or malformed.
    bool Read(const std::string& path);

private:
    std::vector<double> frames;
    double load = -1.0;  // not loaded yet
    std::chrono::steady_clock::time_point lastLap{};
    bool lapping = false;
};
