#pragma once
#include <cstdint>
#include <string>

// Numbers of the frame-rate box, each with a colour tag from blue (comfortable)
// over green (the good threshold) to red (the bad one) and dark red beyond.
std::string FloatToColourStr(float value, float good, float bad, int precision, uint8_t width);
std::string IntToColourStr(int value, int good, int bad, uint8_t width);

// What the frame-rate box shows.
struct FpsStats
{
    float fps = 0;
    float trianglesM = 0; // millions
    int draws = 0, instances = 0, vegetation = 0, guiBatches = 0, workspaces = 0;
    float memoryMB = 0;
};
// The box's caption for mode 1..4; mul scales the machine-dependent thresholds.
std::string FpsCaption(int mode, const FpsStats& s, float mul);

// Refreshes at most five times a second.
struct FpsTimer
{
    float acc = 0;
    bool Tick(int mode, float dt); // true: refresh now
};
