#pragma once
#include <string>
#include <vector>

// Options for unattended runs (tests, benchmarks, recordings of a session):
//   --frames=N      render N frames, then quit normally
//   --screenshot=F  save frame N (or the last one) to the PNG file F
//   --replay=F      play the replay file F instead of showing the menu
//   --frame_times=F write the race's load time and frame times to F at quit
struct RunOptions
{
    int frames = 0;  // 0: until the player quits
    std::string screenshot;
    std::string replay; // a replay file to play at start
    std::string frameTimes;
};
RunOptions ParseRunOptions(const std::vector<std::string>& args);
