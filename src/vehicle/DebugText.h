#pragma once
#include <iomanip>
#include <ostream>

// One debug line: label, then the value in fixed notation right-aligned.
inline void DebugLine(std::ostream& o, const char* label, double v, int decimals, int width)
{
    o << label << std::fixed << std::setprecision(decimals) << std::setw(width) << float(v) << "\n";
}
