#pragma once
// Small stand-alone GUI pictures that code sets on image boxes.
#include <string>

bool WriteBarImage(const std::string& path);  // stats bars: 256 x 16, filled left half
bool WriteWarnImage(const std::string& path); // drivability warning sign: 48 x 48
// The road window's row signs: one 20 x 20 cell per row, left to right, light on clear.
constexpr int RoadRowCell = 20, RoadRowCells = 14;
bool WriteRoadRowsImage(const std::string& path);
constexpr int StartMarkerW = 32, StartMarkerH = 24;
bool WriteStartMarkerImage(const std::string& path); // start position over a track's map
