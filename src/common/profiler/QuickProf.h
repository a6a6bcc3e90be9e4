#pragma once
#include "common/profiler/QuickProfClock.h"
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The frame profiler: named blocks timed between StartBlock and StopBlock, averaged
// per cycle (EndCycle) with exponential smoothing. Used from the main and simulation threads.
class QuickProf
{
public:
    struct Block
    {
        uint64_t start = 0;     // clock at the last start, us
        uint64_t cycleTime = 0; // time in this cycle, us
        double average = 0.0;   // smoothed time per cycle, us
        uint64_t total = 0;     // time since set-up, us
    };

    static QuickProf& Instance();
    explicit QuickProf(std::unique_ptr<QuickProfClock> clock);
    ~QuickProf();

    // smoothing in cycles (0: no smoothing), optional output file, a file line every
    // printPeriod cycles, timeFormat 0 s, 1 ms, 2 us, 3 percent.
    void Setup(double smoothing, const std::string& outputFile, uint64_t printPeriod, int timeFormat);
    void Reset();
    void StartBlock(const std::string& name);
    void StopBlock(const std::string& name);
    const Block* GetBlock(const std::string& name);
    void EndCycle();
    std::string SummaryText(int timeFormat);        // totals, fixed with 2 decimals
    std::string AverageSummaryText(int timeFormat); // averages per cycle, 2 significant digits
    static std::string UnitSuffix(int timeFormat);
    uint64_t ClockMicroseconds(); // since the clock's reset; call under the lock

private:
    std::mutex mutex;
    std::unique_ptr<QuickProfClock> clock;
    bool initialized = false;
    uint64_t cycleStart = 0;
    double cycleAverage = 0.0;
    std::map<std::string, std::unique_ptr<Block>> blocks;
    std::ofstream output;
    bool headerPending = true;
    double smoothingFactor = 0.0; // weight of the old average
    uint64_t printPeriod = 1;
    int timeFormat = 0;
    uint64_t cycleCounter = 0;
    bool firstCycle = true;

    int64_t frequency = 1;   // counter ticks per second
    int64_t startCount = 0;  // counter at the clock's reset
    int64_t lastElapsed = 0; // ticks given by the previous reading
    uint32_t startTick = 0;  // tick count at the clock's reset

    void ResetLocked();
    void ResetClock();
    Block* FindLocked(const std::string& name);
    double Value(double t, double reference, int format) const;
};
