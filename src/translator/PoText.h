#pragma once
#include <string>

namespace vl::translator
{
// A text as the inside of a PO string: backslash, double quote and control
// characters escaped the way gettext writes them.
std::string PoEscape(const std::string& text);
} // namespace vl::translator
