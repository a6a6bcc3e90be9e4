#pragma once
// MyGUI's log as a program run left it.
#include <sstream>
#include <string>
#include <vector>

namespace guilog
{
// The lines that report an error.
inline std::vector<std::string> ErrorLines(const std::string& log)
{
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("|  Error") != std::string::npos || line.find("|  Critical") != std::string::npos)
            out.push_back(line);
    return out;
}
} // namespace guilog
