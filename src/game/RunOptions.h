#pragma once
#include <string>
#include <vector>

// Options for unattended runs (tests, benchmarks, recordings of a session):
//   --frames=N      render N frames, then quit normally
//   --screenshot=F  save frame N (or the last one) to the PNG file F
struct RunOptions
{
    int frames = 0;  // 0: until the player quits
    std::string screenshot;
};
RunOptions ParseRunOptions(const std::vector<std::string>& args);
