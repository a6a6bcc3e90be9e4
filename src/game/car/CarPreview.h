#pragma once
#include <atomic>

// Developer car preview (GUI slider "CarPrv"): 1..3 put player cars at fixed
// poses and make the follow camera use the preview view; 0 off.
inline std::atomic<int> carPreviewMode{0};
