/*
 * Times named blocks and averages them per cycle. Setup must come first, as the block, cycle and
 * summary calls do nothing before it; then StartBlock and StopBlock add up time, and EndCycle
 * folds it into the averages, clears it and writes a file line when one is due. One mutex guards
 * all of this state. It is not recursive, so code holding it must call ResetLocked and FindLocked
 * rather than the public methods that lock.
 */
#include "common/profiler/QuickProf.h"
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

static const char* const ErrorPrefix = "[QuickProf error] ";

QuickProf& QuickProf::Instance()
{
    // Thread-safe creation; the destructor at process end resets and closes the file.
    static QuickProf prof(std::make_unique<SystemProfClock>());
    return prof;
}

QuickProf::QuickProf(std::unique_ptr<QuickProfClock> c) : clock(std::move(c))
{
    // At least 1, because ClockMicroseconds divides by it.
    frequency = std::max<int64_t>(1, clock->Frequency());
    ResetClock();
}

QuickProf::~QuickProf()
{
    std::lock_guard<std::mutex> lock(mutex);
    ResetLocked();
}

void QuickProf::ResetClock()
{
    startCount = clock->Counter();
    startTick = clock->TickCount();
    lastElapsed = 0;
}

uint64_t QuickProf::ClockMicroseconds()
{
    const int64_t f = frequency;
    int64_t elapsed = clock->Counter() - startCount;
    // Whole seconds and the rest are scaled apart to avoid overflow: in nanoseconds, elapsed times
    // 1000000 would pass 64 bits after about two and a half hours.
    const int64_t ms = (elapsed / f) * 1000 + ((elapsed % f) * 1000) / f;
    const uint32_t tick = clock->TickCount();
    if (tick < startTick) startTick = tick; // the tick count wrapped
    const int64_t tickMs = static_cast<int64_t>(tick - startTick);
    const int64_t off = ms - tickMs;
    if (off > 100 || off < -100)
    {
        // The counter leapt: pull it back towards the tick count.
        const int64_t adjust = std::min(f * off / 1000, elapsed - lastElapsed);
        // The correction is at most the advance since the previous reading, so time does not step
        // back. With the last reading at 1000 ms, the counter at 1510 and the ticks at 1010, off
        // is 500 and the result 1010 ms. Moving startCount keeps the correction for later
        // readings.
        startCount += adjust;
        elapsed -= adjust;
    }
    lastElapsed = elapsed;
    return static_cast<uint64_t>((elapsed / f) * 1000000 + ((elapsed % f) * 1000000) / f);
}

void QuickProf::Setup(double smoothing, const std::string& outputFile, uint64_t period, int format)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (initialized)
    {
        // Closes a file still open, on which open() below would fail, and clears initialized, so
        // it must come before that flag is set.
        ResetLocked();
        std::cout << "[QuickProf] Re-initializing profiler, "
                  << "erasing all profiling blocks" << std::endl;
    }
    initialized = true;
    // The factor is the weight of the old average: 10 cycles give exp(-0.1), about 0.905, and 1
    // gives about 0.368.
    if (smoothing > 0)
        smoothingFactor = std::exp(-1.0 / smoothing);
    else
    {
        if (smoothing < 0)
            std::cout << ErrorPrefix << "Smoothing parameter must be >= 0. Using 0." << std::endl;
        smoothingFactor = 0.0;
    }
    if (!outputFile.empty()) output.open(outputFile, std::ios::out | std::ios::trunc);
    // EndCycle takes the cycle counter modulo the period, so 0 would divide by zero.
    if (period == 0)
    {
        std::cout << ErrorPrefix << "Print period must be >= 1. Using 1." << std::endl;
        period = 1;
    }
    printPeriod = period;
    timeFormat = format;
    ResetClock();
    cycleStart = ClockMicroseconds();
}

void QuickProf::Reset()
{
    std::lock_guard<std::mutex> lock(mutex);
    ResetLocked();
}

void QuickProf::ResetLocked()
{
    // The caller holds the mutex. From here on blocks are ignored until the next Setup.
    initialized = false;
    ResetClock();
    cycleStart = 0;
    cycleAverage = 0.0;
    blocks.clear();
    if (output.is_open()) output.close();
    smoothingFactor = 0.0;
    timeFormat = 0;
    cycleCounter = 0;
    headerPending = true;
    printPeriod = 1;
    firstCycle = true;
}

void QuickProf::StartBlock(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!initialized) return;
    if (name.empty())
    {
        std::cout << ErrorPrefix << "Cannot allow unnamed profile blocks." << std::endl;
        return;
    }
    auto& b = blocks[name];
    if (!b) b = std::make_unique<Block>();
    b->start = ClockMicroseconds();
}

void QuickProf::StopBlock(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!initialized) return;
    // Read before the lookup, so that the search in the map is not timed.
    const uint64_t now = ClockMicroseconds();
    if (Block* b = FindLocked(name))
    {
        b->cycleTime += now - b->start;
        b->total += now - b->start;
    }
}

QuickProf::Block* QuickProf::FindLocked(const std::string& name)
{
    auto it = blocks.find(name);
    if (it != blocks.end()) return it->second.get();
    std::cout << ErrorPrefix << "The profile block named '" << name << "' does not exist." << std::endl;
    return nullptr;
}

const QuickProf::Block* QuickProf::GetBlock(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The block belongs to the map: the pointer is good only until a reset clears the blocks, and
    // its fields are read without the lock.
    return FindLocked(name);
}

double QuickProf::Value(double t, double reference, int format) const
{
    switch (format)
    {
    case 0:
        return t * 0.000001;
    case 1:
        return t * 0.001;
    case 2:
        return t;
    case 3:
        return reference != 0 ? t * 100.0 / reference : 0.0;
    default:
        return 0.0;
    }
}

void QuickProf::EndCycle()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!initialized) return;
    const double s = smoothingFactor;
    const double cycle = static_cast<double>(ClockMicroseconds() - cycleStart);
    // The first cycle has no old average to mix with and is taken whole. Later, with s at 0.9, an
    // average of 10 ms and a cycle of 20 ms give 11 ms.
    cycleAverage = firstCycle ? cycle : cycle * (1 - s) + s * cycleAverage;
    for (auto& [name, b] : blocks)
    {
        const double t = static_cast<double>(b->cycleTime);
        // A block first used in a later cycle starts from an average of 0 and climbs towards its
        // time.
        b->average = firstCycle ? t : (1 - s) * t + s * b->average;
        b->cycleTime = 0;
    }
    firstCycle = false;

    // The counter starts at 0, so the first cycle is written; with a period of 3 the lines come at
    // cycles 1, 4 and 7.
    if (output.is_open() && cycleCounter % printPeriod == 0)
    {
        cycleCounter = 0;
        if (headerPending)
        {
            output << "# t(s)";
            for (auto& [name, b] : blocks) output << " " << name << "(" << UnitSuffix(timeFormat) << ")";
            output << "\n";
            headerPending = false;
        }
        output << std::max(0.0, ClockMicroseconds() * 0.000001);
        for (auto& [name, b] : blocks) output << " " << Value(b->average, cycleAverage, timeFormat);
        output << "\n";
        output.flush();
    }
    ++cycleCounter;
    // Read afresh, so that writing the line does not count towards the next cycle.
    cycleStart = ClockMicroseconds();
}

std::string QuickProf::SummaryText(int format)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!initialized) return "";
    // Percentages here are shares of the time since Setup; those of AverageSummaryText are shares
    // of an average cycle.
    const double since = static_cast<double>(ClockMicroseconds());
    std::ostringstream os;
    os << std::fixed << std::setprecision(2);
    bool first = true;
    for (auto& [name, b] : blocks)
    {
        if (!first) os << "\n";
        first = false;
        os << name << ": " << Value(static_cast<double>(b->total), since, format) << " "
           << UnitSuffix(format);
    }
    return os.str();
}

std::string QuickProf::AverageSummaryText(int format)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!initialized) return "";
    std::ostringstream os;
    // Without std::fixed the precision counts significant digits: 123.4 prints as 1.2e+02.
    os << std::setprecision(2);
    bool first = true;
    for (auto& [name, b] : blocks)
    {
        if (!first) os << "\n";
        first = false;
        os << name << ": " << Value(b->average, cycleAverage, format) << " " << UnitSuffix(format);
    }
    return os.str();
}

std::string QuickProf::UnitSuffix(int format)
{
    switch (format)
    {
    case 0:
        return "s";
    case 1:
        return "ms";
    case 2:
        return "us";
    case 3:
        return "%";
    default:
        return "";
    }
}
