#pragma once
// Small stand-alone GUI pictures that code sets on image boxes.
#include <string>

bool WriteBarImage(const std::string& path);  // stats bars: 256 x 16, filled left half
bool WriteWarnImage(const std::string& path); // drivability warning sign: 48 x 48
bool WriteStartMarkerImage(const std::string& path); // start position over a track's map: 32 x 24
