#pragma once
#include <string>

// While a race loads, the main heap's top lies in huge pages: the software renderer
// zero-fills every new buffer and texture it is given, and on small pages the main
// thread took a page fault for each 4 kB of them (a forest track's trees: 60 MB,
// 15000 faults). After the load the heap is as before: small pages, the usual pad.
struct LoadHeap
{
    long topKb = 0;     // the heap's free top the load's memory comes from
    bool huge = false;  // the system gives huge pages to it
    std::string error;  // why it does not, when it should
    std::string Line() const;
};

// Grows the heap's free top to its load pad at once and asks huge pages for it; a
// load begun before the last one ended ends that first.
LoadHeap BeginLoadHeap();

// The heap's top pad back to the usual; new pages in the grown top are small again.
// Once per load is enough; more calls do nothing.
void EndLoadHeap();
