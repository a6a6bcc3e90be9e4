/*
 * Resolves the /proc/self/exe link; readlink adds no NUL, so the string is built from the returned
 * length.
 */
#include "ExePath.h"
#include <climits>
#include <unistd.h>

namespace vl::platform
{
std::string ExecutablePath()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buf)) return ""; // failed or cut
    return std::string(buf, static_cast<size_t>(n));
}
} // namespace vl::platform
