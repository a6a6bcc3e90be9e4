/*
 * Searches the lines of a LogCapture from outside it, by whole line or by leading text.
 */
#pragma once
#include "../LogCapture.h"
#include <cstdlib>
#include <iostream>
#include <string>

// Queries on the lines a LogCapture collected.
inline bool HasLine(const LogCapture& log, const std::string& line)
{
    for (const auto& l : log.lines)
        if (l == line) return true;
    return false;
}

inline int CountStarting(const LogCapture& log, const std::string& prefix)
{
    int n = 0;
    // The comparison adds 1 for a line that begins with prefix; an empty prefix counts all lines.
    for (const auto& l : log.lines) n += l.rfind(prefix, 0) == 0;
    return n;
}
