#include "common/LoadHeap.h"
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
constexpr size_t kPad = size_t(256) << 20; // about what a big track's load takes from the main heap
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
constexpr int kUsualTopPad = 128 * 1024; // glibc's own
constexpr size_t kStep = 100 * 1024;     // below the smallest size malloc maps a block of its own for

// The load under way: the heap's top it asked huge pages for.
bool active = false;
uintptr_t hugeFrom = 0, hugeTo = 0;

// "always" or "madvise": huge pages where asked for; "never" gives none.
bool HugePagesAsked()
{
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return s.find("[always]") != std::string::npos || s.find("[madvise]") != std::string::npos;
}

uintptr_t Break() { return reinterpret_cast<uintptr_t>(sbrk(0)); }
} // namespace

std::string LoadHeap::Line() const
{
    if (!topKb) return "Load heap: no free top";
    return "Load heap: top of " + std::to_string(topKb / 1024) + " MB" +
           (huge ? ", in huge pages" : error.empty() ? "" : ", no huge pages: " + error);
}

LoadHeap BeginLoadHeap()
{
    EndLoadHeap();
    active = true;
    LoadHeap h;
    mallopt(M_TOP_PAD, int(kPad));
    if (mallinfo2().keepcost < kPad / 2)
    {
        // Blocks that do not fit the top make it grow, by the pad at once; freed, they
        // go back into the top, which keeps the pad.
        const uintptr_t before = Break();
        std::vector<void*> held;
        held.reserve(64);
        while (Break() == before && held.size() < 64) held.push_back(malloc(kStep));
        for (void* p : held) free(p);
    }
    // The main heap's top chunk ends at the break: the load's new memory comes from it.
    const uintptr_t end = Break(), top = mallinfo2().keepcost;
    h.topKb = long(top / 1024);
    if (top > end) return h;
    const uintptr_t from = (end - top + kHugePage - 1) & ~(kHugePage - 1), to = end & ~(kHugePage - 1);
    if (to > from && HugePagesAsked())
    {
        h.huge = madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
        if (h.huge) hugeFrom = from, hugeTo = to;
        else h.error = std::strerror(errno);
    }
    return h;
}

void EndLoadHeap()
{
    if (!active) return;
    active = false;
    mallopt(M_TOP_PAD, kUsualTopPad);
    // The pages made stay as they are; the race's new ones are small, as without the load
    // (a part of the range the heap has given back since is skipped by the system).
    if (hugeTo > hugeFrom) madvise(reinterpret_cast<void*>(hugeFrom), hugeTo - hugeFrom, MADV_NOHUGEPAGE);
    hugeFrom = hugeTo = 0;
}
