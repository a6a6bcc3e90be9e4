// The load's heap: its grown top is in huge pages where the system offers them, so
// memory first touched while a race loads costs a page fault per 2 MB, not per 4 kB.
#include "common/LoadHeap.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace
{
long ThreadFaults()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

bool SystemOffersHugePages()
{
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return s.find("[never]") == std::string::npos && !s.empty();
}

// Faults of touching `mb` MB in blocks of the size the renderer's buffers have.
long FaultsOfTouching(size_t mb, std::vector<void*>& held)
{
    const size_t block = 48 * 1024;
    const long before = ThreadFaults();
    for (size_t n = 0; n < (mb << 20) / block; ++n)
    {
        void* p = malloc(block);
        std::memset(p, 1, block);
        held.push_back(p);
    }
    return ThreadFaults() - before;
}
} // namespace

TEST(LoadHeap, MemoryTouchedWhileLoadingFaultsPerHugePage)
{
    if (!SystemOffersHugePages()) GTEST_SKIP() << "the system gives no huge pages";
    std::vector<void*> held;
    held.reserve(4096);
    const LoadHeap h = BeginLoadHeap(0);
    EXPECT_GE(h.topKb, 200 * 1024) << h.Line();
    EXPECT_TRUE(h.huge) << h.Line();
    EXPECT_NE(h.Line().find("in huge pages"), std::string::npos) << h.Line();
    const long faults = FaultsOfTouching(64, held);
    EndLoadHeap();
    for (void* p : held) free(p);
    // 16384 on small pages; 32 huge pages and a few small ones at the range's ends
    EXPECT_LT(faults, 1000) << h.Line();
}

TEST(LoadHeap, EndsOnceAndABeginEndsTheLoadBefore)
{
    const LoadHeap first = BeginLoadHeap(0);
    const LoadHeap second = BeginLoadHeap(0); // a load cut short by a new one: its top is still free
    EXPECT_EQ(first.huge, second.huge) << first.Line() << " / " << second.Line();
    EXPECT_GE(second.topKb, 200 * 1024) << second.Line();
    EndLoadHeap();
    EndLoadHeap(); // the race's start and the loading screen's end both end it
    std::vector<void*> held;
    const long faults = FaultsOfTouching(8, held);
    for (void* p : held) free(p);
    EXPECT_GT(faults, 0);
}

// A thread of the load's own makes the top's pages ahead: the main thread then finds
// them made, and asked to reach further, it makes more.
TEST(LoadHeap, PagesAreMadeAheadOfTheMainThread)
{
    if (!SystemOffersHugePages()) GTEST_SKIP() << "the system gives no huge pages";
    const auto waitFor = [](size_t bytes)
    {
        for (int i = 0; i < 500 && LoadHeapMadeAhead() < bytes; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return LoadHeapMadeAhead();
    };
    const LoadHeap h = BeginLoadHeap(size_t(40) << 20);
    ASSERT_TRUE(h.huge) << h.Line();
    EXPECT_GE(waitFor(size_t(40) << 20), size_t(40) << 20);
    std::vector<void*> held;
    held.reserve(4096);
    const long faults = FaultsOfTouching(32, held);
    EXPECT_LT(faults, 8) << "16 huge pages and the small ones below the first made by the main thread";
    LoadHeapAhead(size_t(40) << 20); // past the 32 MB now used
    EXPECT_GE(waitFor(size_t(64) << 20), size_t(64) << 20); // 32 used + 40 ahead, from a huge page start
    const std::string end = EndLoadHeap();
    EXPECT_NE(end.find(" MB of its pages made ahead"), std::string::npos) << end;
    EXPECT_EQ(LoadHeapMadeAhead(), 0u);
    for (void* p : held) free(p);
}

// The last track's memory lies free within the heap when a load begins: the top grows
// all the same, the free blocks stay for the load to use.
TEST(LoadHeap, TheTopGrowsPastTheFreeBlocksWithin)
{
    std::vector<void*> freed;
    for (int i = 0; i < 400; ++i) freed.push_back(malloc(100 * 1024)); // 40 MB
    void* guard = malloc(64);                                           // keeps them off the top
    for (void* p : freed) free(p);
    const LoadHeap h = BeginLoadHeap(0);
    EndLoadHeap();
    free(guard);
    EXPECT_GE(h.topKb, 200 * 1024) << h.Line();
    if (SystemOffersHugePages()) EXPECT_TRUE(h.huge) << h.Line();
}
