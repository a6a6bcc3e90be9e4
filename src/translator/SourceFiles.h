#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace vl::translator
{
// One searched source file.
struct SourceFile
{
    std::string path;      // as opened
    std::string reference; // as written after "#: ", e.g. "src/game/App.cpp"
    std::vector<std::string> lines;
};

// Appends folder + "/" + name for every plain file of folder (no sub-folders)
// whose name holds no ".h", sorted by name. False for a folder without any
// entry, which is reported on the console.
bool ListSourceFiles(const std::string& folder, std::vector<std::string>& list, std::ostream& console);
} // namespace vl::translator
