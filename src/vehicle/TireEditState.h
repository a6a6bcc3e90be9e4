#pragma once
#include <atomic>

// The tire editor's state that the tire graphs read on the simulation thread.
// The application holds it; its keys and pages change it on the main thread.
struct TireEditState
{
    std::atomic<int> tireEditSet{0};     // edited list: 0 lateral a, 1 longitudinal b, 2 aligning c
    std::atomic<int> tireEditIndex[3]{}; // selected coefficient of each list
    std::atomic<int> tireGraphsDirty{0}; // 1: a coefficient changed, the curves redraw soon
    std::atomic<int> tireGraphsAlt{0};   // 1: the variant curves (load fixed, camber varies)
};
