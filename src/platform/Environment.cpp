/*
 * Copies the getenv result into an owned string, keeping unset apart from empty.
 */
#include "Environment.h"
#include <cstdlib>

namespace vl::platform
{
std::optional<std::string> GetEnv(const std::string& name)
{
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}
} // namespace vl::platform
