#pragma once
#include <map>
#include <string>

namespace vl
{
// The simulation's surface names with their 1-based index (0: unknown).
using SurfaceMap = std::map<std::string, int>;
} // namespace vl
