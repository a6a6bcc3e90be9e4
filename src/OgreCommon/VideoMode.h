#pragma once
#include <string>

struct VideoMode
{
    int width = 1280, height = 720;
};

// Reads the render system's "Video Mode" text ("1920 x 1080 @ 32-bpp").
// An empty or unreadable value keeps 1280 x 720.
VideoMode ParseVideoMode(const std::string& value);
