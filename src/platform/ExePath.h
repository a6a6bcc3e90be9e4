#pragma once
#include <string>

namespace vl::platform
{
// Full path of the running executable (from /proc/self/exe); empty when it cannot be read.
std::string ExecutablePath();
} // namespace vl::platform
