/*
 * Collects names with readdir; the leading-dot test also drops "." and "..", and an empty folder
 * name reads the working folder.
 */
#include "FolderList.h"
#include <dirent.h>

namespace vl::platform
{
std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    closedir(dir);
    return names;
}
} // namespace vl::platform
