#pragma once
#include <functional>
#include <ostream>
#include <string>

namespace vl
{
// Writes a file through a temporary one beside it, renamed over the target only
// when every write and the close succeeded; a failed save keeps the old file.
bool SaveReplacing(const std::string& path, const std::function<void(std::ostream&)>& write);
} // namespace vl
