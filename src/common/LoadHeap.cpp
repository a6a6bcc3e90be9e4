#include "common/LoadHeap.h"
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr size_t kPad = size_t(256) << 20; // about what a big track's load takes from the main heap
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
constexpr int kUsualTopPad = 128 * 1024; // glibc's own
constexpr size_t kStep = 100 * 1024;     // below the smallest size malloc maps a block of its own for
// Free blocks the heap holds within come first: as many as the pad, then it grows.
constexpr size_t kMaxSteps = kPad / kStep;

// The load under way: the heap's top it asked huge pages for.
bool active = false;
uintptr_t hugeFrom = 0, hugeTo = 0;

// Makes the pages of the heap's top ahead of the main thread: the system zeroes each
// new huge page (2 MB) as it is first touched, and this thread takes that instead.
class Prefault
{
public:
    Prefault(uintptr_t from, uintptr_t to, size_t ahead) : done(from), limit(std::min(to, from + ahead)), to(to)
    // `from` on a small page's start, `to` on a huge page's
    {
        worker = std::thread([this] { Run(); });
    }
    ~Prefault()
    {
        {
            std::lock_guard<std::mutex> l(lock);
            stop = true;
        }
        changed.notify_all();
        worker.join();
    }
    void Ahead(uintptr_t topStart, size_t ahead)
    {
        {
            std::lock_guard<std::mutex> l(lock);
            limit = std::max(limit, std::min(to, (topStart & ~(kHugePage - 1)) + ahead));
        }
        changed.notify_all();
    }
    size_t Made() const
    {
        std::lock_guard<std::mutex> l(lock);
        return made;
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> l(lock);
        for (;;)
        {
            changed.wait(l, [this] { return stop || done < limit; });
            if (stop) return;
            const uintptr_t at = done, next = (at + kHugePage) & ~(kHugePage - 1); // up to a huge page's end
            done = next;
            l.unlock();
            // The pages of memory malloc has not handed out: their content stays zero.
            // Where the heap has given its top back since, the system says so and skips it.
            const bool ok = madvise(reinterpret_cast<void*>(at), next - at, MADV_POPULATE_WRITE) == 0;
            const int error = ok ? 0 : errno;
            l.lock();
            if (ok) made += next - at;
            else if (error == EINVAL) return; // a system that cannot: the main thread faults as before
        }
    }
    mutable std::mutex lock;
    std::condition_variable changed;
    uintptr_t done, limit;
    const uintptr_t to;
    size_t made = 0;
    bool stop = false;
    std::thread worker;
};
std::unique_ptr<Prefault> prefault;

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

LoadHeap BeginLoadHeap(size_t ahead)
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
        held.reserve(kMaxSteps);
        while (Break() == before && held.size() < kMaxSteps) held.push_back(malloc(kStep));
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
    // from the top's first page: the small ones below the first huge page come first
    const uintptr_t first = (end - top + 4095) & ~uintptr_t(4095);
    if (h.huge && ahead) prefault = std::make_unique<Prefault>(first, to, ahead);
    return h;
}

void LoadHeapAhead(size_t ahead)
{
    if (!prefault) return;
    prefault->Ahead(Break() - std::min<uintptr_t>(Break(), mallinfo2().keepcost), ahead);
}

size_t LoadHeapMadeAhead() { return prefault ? prefault->Made() : 0; }

std::string EndLoadHeap()
{
    if (!active) return {};
    active = false;
    const size_t made = prefault ? prefault->Made() : 0;
    prefault.reset();
    mallopt(M_TOP_PAD, kUsualTopPad);
    // The pages made stay as they are; the race's new ones are small, as without the load
    // (a part of the range the heap has given back since is skipped by the system).
    if (hugeTo > hugeFrom) madvise(reinterpret_cast<void*>(hugeFrom), hugeTo - hugeFrom, MADV_NOHUGEPAGE);
    hugeFrom = hugeTo = 0;
    return "Load heap: ended, " + std::to_string(made >> 20) + " MB of its pages made ahead of the main thread";
}
