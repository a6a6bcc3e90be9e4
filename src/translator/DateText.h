#pragma once
#include <ctime>
#include <string>

namespace vl::translator
{
// Local "%Y-%m-%d %H:%M" directly followed by the zone offset, e.g. +0130.
// UTC and zones west of it are written with "-".
std::string DateText(std::time_t now);
} // namespace vl::translator
