#pragma once
#include <map>
#include <string>

namespace vl
{
class TracksIni;

typedef std::map<std::string, std::string> TextMap;

// Track-name prefix to scenery name ("Jng" -> "Jungle") and scenery name to colour text.
void FillSceneries(TextMap& sceneryIds, TextMap& sceneryColors);

// Colour text of a track name: test tracks grey, listed tracks by their scenery, others by
// the scenery of their name's prefix, which is then written to scenery (when given).
std::string SceneryColor(const std::string& name, const TracksIni& tracks, const TextMap& sceneryIds,
                         const TextMap& sceneryColors, std::string* scenery = nullptr);

// The part of a name before the first "-" or digit; the first letter when there is none.
std::string SceneryPrefix(const std::string& name);
} // namespace vl
