/*
 * Lists the files of one folder for the source search, collecting bare names first so that they
 * can be sorted before the folder is put in front.
 */
#include "SourceFiles.h"
#include "Text.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace vl::translator
{
bool ListSourceFiles(const std::string& folder, std::vector<std::string>& list, std::ostream& console)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
    {
        console << "! Can't list dir:" << folder << std::endl;
        return false;
    }
    bool anyEntry = false;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec))
    {
        if (ec) break;
        anyEntry = true;
        const std::string name = it->path().filename().string();
        // The test is for a substring, so app.hpp is left out as well as app.h.
        if (it->is_directory(ec) || Contains(name, ".h")) continue;
        names.push_back(name);
    }
    // A folder holding just headers or sub-folders does have entries, so it passes here and adds
    // nothing.
    if (!anyEntry)
    {
        console << "! Empty dir:" << folder << std::endl;
        return false;
    }
    // Sorted, so the template does not change from one machine to the next.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) list.push_back(folder + "/" + name);
    return true;
}
} // namespace vl::translator
