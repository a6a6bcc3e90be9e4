/*
 * Drives the profiler with a hand-moved clock, so that averages, summary texts, console messages
 * and the output file can be checked against exact numbers. The fixture gives the clock to
 * QuickProf and keeps a raw pointer to it; a test calls Setup, runs cycles that move the clock,
 * then reads the averages back through GetBlock. Setup has to come first: without it blocks leave
 * no summary and no output.
 */
#include "TempDir.h"
#include "common/profiler/QuickProf.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Microsecond counter under test control; the tick count follows it unless told otherwise.
struct FakeClock : QuickProfClock
{
    // At this value the counter reads 1 s and TickCount 1000 ms, so both clocks agree until a test
    // changes tickOffsetMs.
    int64_t us = 1000000;
    int64_t tickOffsetMs = 0;
    int64_t Counter() override { return us; }
    int64_t Frequency() override { return 1000000; }
    uint32_t TickCount() override { return static_cast<uint32_t>(us / 1000 + tickOffsetMs); }
};

class QuickProfTest : public ::testing::Test
{
protected:
    // Owned by prof through the unique_ptr below; this pointer just lets tests move time. It must
    // stay declared before prof, as members are initialised in declaration order and prof's
    // initialiser reads it.
    FakeClock* clock = new FakeClock;
    QuickProf prof{std::unique_ptr<QuickProfClock>(clock)};

    // One cycle in which the block runs for blockMs (when given) out of cycleMs.
    void Cycle(const char* block, int blockMs, int cycleMs = 20)
    {
        // A null block gives an idle cycle: time passes and EndCycle runs, but nothing is
        // measured.
        if (block) prof.StartBlock(block);
        clock->us += blockMs * 1000;
        if (block) prof.StopBlock(block);
        clock->us += (cycleMs - blockMs) * 1000;
        prof.EndCycle();
    }
    double AvgMs(const char* block)
    {
        const QuickProf::Block* b = prof.GetBlock(block);
        // Averages are held in microseconds; -1 marks a block GetBlock does not find.
        return b ? b->average / 1000.0 : -1;
    }
};
} // namespace

TEST_F(QuickProfTest, NothingBeforeSetup)
{
    testing::internal::CaptureStdout();
    prof.StartBlock("a");
    prof.StopBlock("a");
    prof.EndCycle();
    EXPECT_EQ(prof.SummaryText(1), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(QuickProfTest, SmoothingFromFirstCycleAndDecay)
{
    prof.Setup(20, "", 1, 1);
    for (int i = 0; i < 5; ++i) Cycle("a", 10);
    EXPECT_NEAR(AvgMs("a"), 10.0, 1e-9);
    // Each idle cycle multiplies the average by exp(-1/20) = 0.951, so ten of them leave 10 *
    // exp(-0.5) = 6.07.
    for (int i = 0; i < 10; ++i) Cycle(nullptr, 0);
    EXPECT_NEAR(AvgMs("a"), 10.0 * std::pow(std::exp(-0.05), 10), 1e-9);
    EXPECT_NEAR(AvgMs("a"), 6.07, 0.01);
}

TEST_F(QuickProfTest, LateBlockStartsFromZero)
{
    prof.Setup(20, "", 1, 1);
    Cycle(nullptr, 0);
    // A block first seen in the second cycle is averaged in from zero: 10 * (1 - 0.951) = 0.49.
    Cycle("late", 10);
    EXPECT_NEAR(AvgMs("late"), 10.0 * (1 - std::exp(-0.05)), 1e-9);
    EXPECT_NEAR(AvgMs("late"), 0.49, 0.01);
}

TEST_F(QuickProfTest, ZeroSmoothingKeepsLastCycleAndRestartCountsFromSecondStart)
{
    prof.Setup(0, "", 1, 1);
    Cycle("a", 10);
    Cycle("a", 3);
    EXPECT_NEAR(AvgMs("a"), 3.0, 1e-9);
    prof.StartBlock("a");
    clock->us += 5000;
    // Starting again discards the first start, so the 5000 us before it are lost and 2000 us
    // count.
    prof.StartBlock("a");
    clock->us += 2000;
    prof.StopBlock("a");
    prof.EndCycle();
    EXPECT_NEAR(AvgMs("a"), 2.0, 1e-9);
}

TEST_F(QuickProfTest, MessagesForBadInput)
{
    testing::internal::CaptureStdout();
    prof.Setup(-1, "", 0, 1);
    prof.StartBlock("");
    prof.StopBlock("never");
    // The bad first Setup still took effect with corrected values, so this one finds a running
    // profiler and reports the erasing.
    prof.Setup(20, "", 1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[QuickProf error] Smoothing parameter must be >= 0. Using 0.\n"
              "[QuickProf error] Print period must be >= 1. Using 1.\n"
              "[QuickProf error] Cannot allow unnamed profile blocks.\n"
              "[QuickProf error] The profile block named 'never' does not exist.\n"
              "[QuickProf] Re-initializing profiler, erasing all profiling blocks\n");
}

TEST_F(QuickProfTest, SummaryTexts)
{
    prof.Setup(0, "", 1, 1);
    prof.StartBlock("b");
    clock->us += 1500;
    prof.StopBlock("b");
    prof.StartBlock("a");
    clock->us += 250;
    prof.StopBlock("a");
    prof.EndCycle();
    EXPECT_EQ(prof.SummaryText(1), "a: 0.25 ms\nb: 1.50 ms");
    EXPECT_EQ(prof.AverageSummaryText(2), "a: 2.5e+02 us\nb: 1.5e+03 us");
    EXPECT_EQ(prof.AverageSummaryText(1), "a: 0.25 ms\nb: 1.5 ms");
    EXPECT_EQ(QuickProf::UnitSuffix(3), "%");
    EXPECT_EQ(QuickProf::UnitSuffix(4), "");
}

TEST_F(QuickProfTest, FileLinesEveryPeriod)
{
    TempDir dir("prof");
    prof.Setup(0, dir.str("prof.txt"), 3, 1);
    for (int i = 0; i < 7; ++i) Cycle("a", 4);
    std::string text = ReadAll(dir.str("prof.txt"));
    EXPECT_EQ(text.rfind("# t(s) a(ms)\n", 0), 0u);
    int lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 1 + 3); // header, then cycles 1, 4 and 7
    EXPECT_NE(text.find(" 4\n"), std::string::npos);
}

TEST_F(QuickProfTest, CounterLeapIsPulledBack)
{
    prof.Setup(0, "", 1, 2);
    clock->us += 10000;
    uint64_t before = prof.ClockMicroseconds();
    EXPECT_EQ(before, 10000u);
    clock->us += 2000000;        // the counter leaps 2 s ...
    clock->tickOffsetMs -= 1990; // ... while the tick count moves 10 ms
    uint64_t after = prof.ClockMicroseconds();
    // The counter alone would give 2000000. A step backwards would fail too, as the unsigned
    // difference wraps to a huge number.
    EXPECT_LE(after - before, 20000u);
}
