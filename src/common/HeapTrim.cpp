/*
 * Measures resident memory from Linux's /proc/self/status before and after glibc's malloc_trim, so
 * the result shows what the trim gave back.
 */
#include "common/HeapTrim.h"
#include <malloc.h>
#include <fstream>

long ResidentKb()
{
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key)
    {
        if (key == "VmRSS:")
        {
            long kb = -1;
            f >> kb;
            return kb;
        }
        // Drops the rest of the line, so only the first word of each is compared.
        f.ignore(1 << 12, '\n');
    }
    return -1;
}

HeapTrimResult TrimHeap()
{
    HeapTrimResult r;
    r.residentKbBefore = ResidentKb();
    malloc_trim(0);
    r.residentKbAfter = ResidentKb();
    return r;
}

std::string HeapTrimLine(const HeapTrimResult& r)
{
    return "Heap trimmed: resident memory " + std::to_string(r.residentKbBefore) + " -> " +
           std::to_string(r.residentKbAfter) + " kB";
}
