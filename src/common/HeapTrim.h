#pragma once
#include <string>

// The heap's free pages handed back to the system once a load has made and
// dropped its temporary copies (images, merged meshes): what stays resident is
// what the race holds.
struct HeapTrimResult
{
    long residentKbBefore = -1, residentKbAfter = -1; // -1: unknown
};

// The resident memory of this process in kB, -1 when unreadable.
long ResidentKb();

HeapTrimResult TrimHeap();

// "Heap trimmed: resident memory 411232 -> 397840 kB"
std::string HeapTrimLine(const HeapTrimResult& r);
