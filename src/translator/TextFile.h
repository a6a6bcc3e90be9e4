#pragma once
#include <istream>
#include <string>
#include <vector>

namespace vl::translator
{
// Reads the next line without its end mark (LF or CR LF). Long lines are
// taken whole.
bool ReadLine(std::istream& in, std::string& line);

// All lines of a file, empty ones kept so line numbers stay true.
// False when the file can't be opened.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);
} // namespace vl::translator
