#pragma once
#include <optional>
#include <string>

namespace vl::platform
{
// Value of an environment variable; nothing when it is not set (an empty value counts as set).
std::optional<std::string> GetEnv(const std::string& name);
} // namespace vl::platform
