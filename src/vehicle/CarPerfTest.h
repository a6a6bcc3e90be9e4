#pragma once
#include "VecMath.h"
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CAR;
class Settings;

// Measurements of one performance test run (speeds in km/h, times in s, forces in N).
struct PerfTestState
{
    float clock = 0;
    float smoothSpeed = 0, prevSmoothSpeed = 0;
    Vec3 testStartPos;
    float qmTime = 0, qmSpeed = 0;
    float time60 = 0, time100 = 0, time160 = 0, time200 = 0;
    float down60 = 0, drag60 = 0, down100 = 0, drag100 = 0;
    float down160 = 0, drag160 = 0, down200 = 0, drag200 = 0;
    float topSpeed = 0, topTime = 0;
    float stop160 = 0, stop100 = 0, stop60 = 0, stopEnd = 0;
    std::vector<float> graphSpeeds, graphTimes;
    float lastGraphSpeed = 0;

    void ClearMeasurements(); // all but the clock
};

// Engine and chassis figures of the results.
struct PerfFigures
{
    float maxTorque = 0, torqueRpm = 0, maxPower = 0, powerRpm = 0; // N m, kW
    float bhp = 0, mul = 1, mass = 0, ratio = 0;
    float frontPercent = 0, whf = 0, whr = 0;
    float com[3] = {0, 0, 0};
    float inertia[3] = {0, 0, 0}; // roll, pitch, yaw
};

// The car performance test: settle, full throttle until the speed stops
// rising, full brake to a stop; then a report and the car's stats file.
class CarPerfTest
{
public:
    static constexpr const char* Track = "Test10-FlatPerf";

    // The App's entry (Ctrl with the restart action): sets the menu's track and
    // the test on; the App then starts a new game.
    void Request(Settings& settings);
    void Begin(); // stage 0, running

    // One simulation tick for the first player's car.
    void Run(CAR& car, float dt, bool raceStarted);

    // Main thread: the report once it is ready (for the tweak window).
    bool TakeReport(std::string& text);
    std::string StatsPath(const CAR& car) const;

    std::atomic<bool> running{false};
    std::atomic<int> stage{0}; // 0 settle, 1 accelerate, 2 brake
    PerfTestState st;
    PerfFigures fig;
    std::string lastStatsPath; // written at the end of the last run

private:
    void Settle(CAR& car, bool raceStarted);
    void Accelerate(CAR& car, float speed);
    void Brake(CAR& car, float speed);
    void LogPerfLine(const CAR& car, float clock, float speed) const;
    void Finish(CAR& car);

    std::mutex reportMutex;
    std::string report;
    bool reportPending = false;
};

PerfFigures ComputePerfFigures(const CAR& car);
std::string PerfReportText(const std::string& carName, const PerfFigures& f, const PerfTestState& s);
bool WritePerfStats(const std::string& path, const PerfFigures& f, const PerfTestState& s);
