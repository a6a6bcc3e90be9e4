#pragma once
#include <string>
#include <vector>

namespace vl::platform
{
// Names of the entries of a folder (files and folders), in the order the system gives them.
// Names that begin with '.' are hidden on this system and left out. A folder that
// cannot be read gives an empty list.
std::vector<std::string> ListFolder(const std::string& folder);
} // namespace vl::platform
