#pragma once
#include <string>
#include <vector>

// The program's folders, found once at start-up, and the few file operations every
// part uses. Folder values never end in '/'; suffixes appended to them begin with "/".
class PathManager
{
public:
    static std::string BinDir;        // folder of the executable
    static std::string DataDir;       // game data: $VELLORA3_DATA_ROOT or found by the search
    static std::string GameConfigDir; // defaults files, paints.ini, career definitions
    static std::string UserConfigDir; // user settings, bindings, logs
    static std::string UserDataDir;   // records, ghosts, replays, user tracks (same as UserConfigDir)
    static std::string CacheDir;      // UserConfigDir + "/cache"

    static std::string Ghosts() { return UserDataDir + "/ghosts"; }
    static std::string CacheShaders() { return CacheDir + "/shaders"; }
    static std::string CacheMaterials() { return CacheDir + "/materials"; }

    // Finds and creates the folders; with report set rewrites the paths block of StartupLog.
    static void Init(bool report);
    // Init with a given executable path (the path search starts from its folder).
    static void InitFromExe(bool report, const std::string& exePath);

    static bool CreateDir(const std::string& path); // with parents; true when it exists afterwards
    // Appends the entry names (no dot names), keeps those ending in ext, sorts by bytes. Always true.
    static bool DirList(const std::string& folder, std::vector<std::string>& list,
                        const std::string& ext = "");
    static bool FileExists(const std::string& path);

    // Default desktop action: a program file is started, anything else goes to xdg-open.
    static bool OpenFile(const std::string& file, const std::string& workDir);
    static bool OpenUrl(const std::string& target);

private:
    static void FindDataFolders(const std::string& exePath);
    static void CreateUserFolders();
    static void WriteReport();
};
