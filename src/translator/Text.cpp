/*
 * Small string helpers for the line searches; none changes its argument, and a failed search shows
 * as an empty string or false.
 */
#include "Text.h"

namespace vl::translator
{
std::string TextBetween(const std::string& line, const std::string& start, const std::string& end)
{
    const auto from = line.find(start);
    if (from == std::string::npos) return {};
    const auto begin = from + start.size();
    // Searching from behind start keeps an earlier end mark from matching: in "</a>x</b>" with
    // start "a>" and end "</" the result is "x".
    const auto to = line.find(end, begin);
    if (to == std::string::npos) return {};
    return line.substr(begin, to - begin);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string TrimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // A character other than a blank or tab was found above, so this search finds one too and last
    // is not npos.
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

static bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string RemoveWhiteSpace(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!IsWhiteSpace(c)) out += c;
    return out;
}

bool HasLetterOrDigit(const std::string& text)
{
    // Only ASCII ranges count, so a text made of accented letters alone gives false.
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return false;
}
} // namespace vl::translator
