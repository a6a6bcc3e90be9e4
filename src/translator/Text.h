#pragma once
#include <string>

namespace vl::translator
{
// The text after the first `start` in `line`, up to the first `end` after it;
// empty when either is missing.
std::string TextBetween(const std::string& line, const std::string& start, const std::string& end);

bool Contains(const std::string& text, const std::string& part);

// Blanks and tabs off both ends.
std::string TrimBlanks(const std::string& text);

// Every ASCII white-space byte removed, wherever it stands.
std::string RemoveWhiteSpace(const std::string& text);

bool HasLetterOrDigit(const std::string& text);
} // namespace vl::translator
