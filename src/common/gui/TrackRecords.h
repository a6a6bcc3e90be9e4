#pragma once
#include <string>

namespace vl
{
// Records file of a track: user folder + "/records/" + simulation mode + "/" + track + ".txt".
std::string TrackRecordsPath(const std::string& userDir, const std::string& simMode, const std::string& track);
// The stored best lap of a car ("_rev" section when reversed), or own when that is smaller and
// not 0. Only reads the file: showing a track's details never writes its records.
float StoredBestLap(const std::string& recordsPath, const std::string& car, bool reversed, float own = 0.f);
} // namespace vl
