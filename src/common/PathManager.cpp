/*
 * Works out the program's folders from the user's configuration folder, an environment variable
 * and the executable's place, and keeps them in static strings that the other methods share. The
 * user folder comes first, then the data folder, because the per-mode record and ghost folders are
 * named after entries found in the data. Until initialisation has run the strings are empty, and
 * paths built from them would start at the root. The file helpers report failure by their result
 * and use the error-code forms of the existence and folder calls.
 */
#include "PathManager.h"
#include "common/log/StartupLog.h"
#include "platform/Environment.h"
#include "platform/ExePath.h"
#include "platform/FolderList.h"
#include "platform/Spawn.h"
#include "platform/UserFolders.h"
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

std::string PathManager::BinDir, PathManager::DataDir, PathManager::GameConfigDir;
std::string PathManager::UserConfigDir, PathManager::UserDataDir, PathManager::CacheDir;

static std::string Parent(const std::string& p)
{
    return fs::path(p).parent_path().string();
}
// With an empty first part the result is just the second, a path relative to the working
// directory.
static std::string Join(const std::string& a, const char* b)
{
    return (fs::path(a) / b).string();
}

void PathManager::Init(bool report)
{
    InitFromExe(report, vl::platform::ExecutablePath());
}

void PathManager::InitFromExe(bool report, const std::string& exePath)
{
    vl::platform::UserFolder user = vl::platform::AppConfigFolder("vellora3");
    if (!user.path.empty())
        UserConfigDir = user.path;
    else
        std::cerr << user.error << "; the user folders are not created." << std::endl;

    UserDataDir = UserConfigDir;
    if (!UserConfigDir.empty()) CreateUserFolders();

    BinDir = Parent(exePath);
    FindDataFolders(exePath);

    CacheDir = UserConfigDir + "/cache";
    // Without a user folder these paths would begin at the root, such as "/cache", so nothing is
    // created then.
    if (!UserConfigDir.empty())
    {
        std::vector<std::string> modes;
        DirList(DataDir + "/carsim", modes);
        for (const std::string& m : modes)
        {
            CreateDir(UserDataDir + "/records/" + m);
            CreateDir(Ghosts() + "/" + m);
        }
        CreateDir(CacheDir);
        CreateDir(CacheShaders());
        CreateDir(CacheMaterials());
    }
    if (report) WriteReport();
}

void PathManager::CreateUserFolders()
{
    CreateDir(UserConfigDir);
    CreateDir(UserDataDir);
    for (const char* sub : {"/records", "/ghosts", "/replays", "/screenshots", "/tracks", "/data"})
        CreateDir(UserDataDir + sub);
}

void PathManager::FindDataFolders(const std::string& exePath)
{
    // The variable wins outright: both folders are taken from it unchecked and the search is
    // skipped.
    if (auto root = vl::platform::GetEnv("VELLORA3_DATA_ROOT"))
    {
        DataDir = *root;
        // The defaults files live in the data folder's config folder.
        GameConfigDir = DataDir + "/config";
        return;
    }
    // For /opt/g/build/bin/game, e is /opt/g/build/bin, e1 /opt/g/build and e2 /opt/g, so
    // /opt/g/data is tried first, then /opt/g.
    const std::string e = Parent(exePath), e1 = Parent(e), e2 = Parent(e1);
    const std::string candidates[] = {Join(e2, "data"), e2, Join(e1, "data"), e1,
                                      Join(e, "data"),  e,  Join(e1, "data")};
    // The two folders are looked for separately and may come from different candidates; while one
    // is still missing, a later match replaces the other.
    for (const std::string& c : candidates)
    {
        if (FileExists(Join(c, "sounds"))) DataDir = c;
        if (FileExists(Join(c, "config"))) GameConfigDir = Join(c, "config");
        if (!DataDir.empty() && !GameConfigDir.empty()) break;
    }
}

void PathManager::WriteReport()
{
    // Emptying the text does not reset the stream's error flags, so both calls are needed before
    // writing again.
    StartupLog.str("");
    StartupLog.clear();
    StartupLog << "Paths info\n"
               << "-------------\n"
               << "Bin exe:      " << BinDir << "\n"
               << "Data:         " << DataDir << "\n"
               << "ConfigDir:    " << GameConfigDir << "\n"
               << "User cfg,log: " << UserConfigDir << "\n"
               << "User data:    " << UserDataDir << "\n"
               << "Cache:        " << CacheDir << "\n"
               << "-------------\n";
}

bool PathManager::CreateDir(const std::string& path)
{
    std::error_code ec;
    if (!path.empty())
    {
        // Its return value is false for a folder that already exists, so success is judged by the
        // error code and a check afterwards.
        fs::create_directories(path, ec);
        if (!ec && fs::is_directory(path, ec)) return true;
    }
    std::cerr << "Could not create directory " << path << std::endl;
    return false;
}

bool PathManager::DirList(const std::string& folder, std::vector<std::string>& list, const std::string& ext)
{
    // The list is not emptied first: the filter and the sort below also cover names the caller
    // already had in it.
    for (std::string& n : vl::platform::ListFolder(folder)) list.push_back(std::move(n));
    if (!ext.empty())
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const std::string& n) {
                                      // The length test comes first, since the unsigned
                                      // subtraction would wrap for a name shorter than ext.
                                      // "a.xml" with ".xml" compares from 5 - 4 = 1.
                                      return n.size() < ext.size() ||
                                             n.compare(n.size() - ext.size(), ext.size(), ext) != 0;
                                  }),
                   list.end());
    std::sort(list.begin(), list.end());
    return true;
}

bool PathManager::FileExists(const std::string& path)
{
    std::error_code ec; // an error (e.g. access denied) counts as "no"
    return !path.empty() && fs::exists(path, ec);
}

bool PathManager::OpenFile(const std::string& file, const std::string& workDir)
{
    std::error_code ec;
    // Folders usually carry the execute bit too, so the regular file test keeps them out. The path
    // is made absolute against the current folder, so it does not depend on workDir.
    if (fs::is_regular_file(file, ec) && access(file.c_str(), X_OK) == 0)
        return vl::platform::StartProgram(fs::absolute(file).string(), {}, workDir) > 0;
    return vl::platform::OpenWithDesktop(file, workDir);
}

bool PathManager::OpenUrl(const std::string& target)
{
    return vl::platform::OpenWithDesktop(target);
}
