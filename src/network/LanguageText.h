#pragma once
#include <string>

namespace net
{
// A text with its "#{Tag}"s resolved in the GUI's current language; unchanged
// when no GUI runs (tests, tools).
std::string LanguageText(const std::string& tagged);
} // namespace net
