/*
 * Reads text by lines from streams opened in binary mode, where the CR of a CR LF end is still in
 * the data; a last line without an end mark still counts.
 */
#include "TextFile.h"

#include <fstream>

namespace vl::translator
{
bool ReadLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (ReadLine(in, line)) lines.push_back(line);
    return true;
}
} // namespace vl::translator
