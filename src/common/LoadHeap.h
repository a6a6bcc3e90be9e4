#pragma once
#include <cstddef>
#include <string>

// While a race loads, the main heap's top lies in huge pages: the software renderer
// zero-fills every new buffer and texture it is given, and on small pages the main
// thread took a page fault for each 4 kB of them (a forest track's trees: 60 MB,
// 15000 faults), and a thread of its own makes the top's pages a little ahead of the
// main thread's use. After the load the heap is as before: small pages, the usual pad.
struct LoadHeap
{
    long topKb = 0;     // the heap's free top the load's memory comes from
    bool huge = false;  // the system gives huge pages to it
    std::string error;  // why it does not, when it should
    std::string Line() const;
};

// Grows the heap's free top to its load pad at once and asks huge pages for it, whose
// first `ahead` bytes are made at once; a load begun before the last one ended ends
// that first.
LoadHeap BeginLoadHeap(size_t ahead);

// The pages are made up to `ahead` bytes past the heap's top as it is now (never fewer
// than asked before): how far the next part of the load may reach.
void LoadHeapAhead(size_t ahead);

// The bytes of pages made ahead so far in the load under way.
size_t LoadHeapMadeAhead();

// The heap's top pad back to the usual; new pages in the grown top are small again.
// Its log line; once per load is enough, more calls do nothing and return "".
std::string EndLoadHeap();
