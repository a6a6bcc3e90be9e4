// The load's heap: its grown top is in huge pages where the system offers them, so
// memory first touched while a race loads costs a page fault per 2 MB, not per 4 kB.
#include "common/LoadHeap.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <cstring>
#include <fstream>
#include <iterator>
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
    const LoadHeap h = BeginLoadHeap();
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
    const LoadHeap first = BeginLoadHeap();
    const LoadHeap second = BeginLoadHeap(); // a load cut short by a new one: its top is still free
    EXPECT_EQ(first.huge, second.huge) << first.Line() << " / " << second.Line();
    EXPECT_GE(second.topKb, 200 * 1024) << second.Line();
    EndLoadHeap();
    EndLoadHeap(); // the race's start and the loading screen's end both end it
    std::vector<void*> held;
    const long faults = FaultsOfTouching(8, held);
    for (void* p : held) free(p);
    EXPECT_GT(faults, 0);
}
