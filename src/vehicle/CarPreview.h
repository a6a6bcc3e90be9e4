#pragma once
#include <atomic>

// Developer car preview (GUI slider "CarPrv"): 1..3 put player cars at fixed
// poses, make the follow camera use the preview view and hold every car still
// in the simulation; 0 off. The GUI writes it, the simulation thread reads it
// once a tick.
inline std::atomic<int> carPreviewMode{0};
