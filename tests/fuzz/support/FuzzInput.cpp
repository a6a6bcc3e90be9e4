/*
 * Gives a fuzzer's bytes to readers that take a path, by writing them under a scratch folder with
 * the process id in its name, so parallel runs don't overwrite each other.
 */
#include "FuzzInput.h"
#include <OgreLogManager.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vl::fuzz
{
void QuietLog()
{
    if (Ogre::LogManager::getSingletonPtr())
        return;
    auto* mgr = new Ogre::LogManager();  // lives for the whole run
    // The default log, with debugger and file output both off, so messages go nowhere.
    mgr->createLog("fuzz.log", true, false, true);
}

const std::string& Folder()
{
    static const std::string dir = [] {
        auto p = std::filesystem::temp_directory_path() / ("vl-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return dir;
}

std::string WriteInput(const uint8_t* data, size_t size, const std::string& name)
{
    std::string path = Folder() + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    return path;
}

std::string WriteInput(const std::string& bytes, const std::string& name)
{
    return WriteInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name);
}
}  // namespace vl::fuzz
