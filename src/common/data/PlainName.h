#pragma once
#include <string>

namespace vl
{
// A name from a file that is about to become part of a path: one plain
// component, no separators, not "." or "..".
inline bool IsPlainName(const std::string& s)
{
    return !s.empty() && s != "." && s != ".." && s.find_first_of("/\\:") == std::string::npos &&
           s.find('\0') == std::string::npos;
}
} // namespace vl
