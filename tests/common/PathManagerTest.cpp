/*
 * Checks how PathManager finds the game's data, config and user folders, and its helpers for
 * listing, creating and opening files. The fixture builds folder trees under a temporary directory
 * and passes InitFromExe the path of an executable inside them. The results land in static members
 * of PathManager, so they are cleared before each fixture test. The PathManagerFiles tests call
 * the helpers directly and need no such reset.
 */
#include "EnvGuard.h"
#include "TempDir.h"
#include "common/PathManager.h"
#include "common/log/StartupLog.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
// A user folder under a temp dir and a tree of candidate data folders around an executable.
class PathManagerTest : public ::testing::Test
{
protected:
    // Declared before the guards, since xdg takes its value from this path.
    TempDir tmp{"paths"};
    EnvGuard xdg{"XDG_CONFIG_HOME", (tmp.path() / "xdg").c_str()};
    EnvGuard dataRoot{"VELLORA3_DATA_ROOT", nullptr};

    // InitFromExe keeps folders found earlier, so values left by one test would change the search
    // in the next.
    void SetUp() override
    {
        PathManager::BinDir = PathManager::DataDir = PathManager::GameConfigDir = "";
        PathManager::UserConfigDir = PathManager::UserDataDir = PathManager::CacheDir = "";
    }
    std::string Dir(const std::string& rel)
    {
        fs::create_directories(tmp.path() / rel);
        return tmp.str(rel);
    }
    // Makes the folder but no executable: only the path matters to the search.
    std::string Exe() { return Dir("root/e1/e") + "/vellora3"; }
};
} // namespace

TEST_F(PathManagerTest, DataTwoLevelsUpAndConfigBesideIt)
{
    Dir("root/data/sounds");
    Dir("root/config");
    Dir("root/data/carsim/normal");
    Dir("root/data/carsim/easy");
    // The other tests pass false; this one passes true and checks the report.
    PathManager::InitFromExe(true, Exe());
    EXPECT_EQ(PathManager::BinDir, tmp.str("root/e1/e"));
    EXPECT_EQ(PathManager::DataDir, tmp.str("root/data"));
    EXPECT_EQ(PathManager::GameConfigDir, tmp.str("root/config"));

    const std::string user = tmp.str("xdg") + "/vellora3";
    EXPECT_EQ(PathManager::UserConfigDir, user);
    EXPECT_EQ(PathManager::UserDataDir, user);
    EXPECT_EQ(PathManager::CacheDir, user + "/cache");
    for (const char* sub : {"records/normal", "records/easy", "ghosts/normal", "ghosts/easy", "replays",
                            "screenshots", "tracks", "data", "cache/shaders", "cache/materials"})
        EXPECT_TRUE(fs::is_directory(user + "/" + sub)) << sub;

    const std::string report = StartupLog.str();
    // rfind from position 0 can match only at the start, so the report has to open the log.
    EXPECT_EQ(report.rfind("Paths info\n-------------\nBin exe:      " + tmp.str("root/e1/e") + "\n", 0), 0u);
    EXPECT_NE(report.find("\nConfigDir:    " + tmp.str("root/config") + "\n"), std::string::npos);
    EXPECT_NE(report.find("\nCache:        " + user + "/cache\n-------------\n"), std::string::npos);
}

TEST_F(PathManagerTest, SearchStopsAtDataFolderWithBoth)
{
    Dir("root/e1/data/sounds");
    Dir("root/e1/data/config");
    Dir("root/e1/e/data/config"); // later candidate, never reached
    PathManager::InitFromExe(false, Exe());
    EXPECT_EQ(PathManager::DataDir, tmp.str("root/e1/data"));
    EXPECT_EQ(PathManager::GameConfigDir, tmp.str("root/e1/data/config"));
}

// Candidates 1 and 3 have sounds but no config, so the search goes on and the later one replaces
// the earlier. Candidate 6 supplies the config and ends it, leaving data and config in different
// folders.
TEST_F(PathManagerTest, LastDataFolderBeforeTheStopWins)
{
    Dir("root/data/sounds");    // candidate 1
    Dir("root/e1/data/sounds"); // candidate 3
    Dir("root/e1/e/config");    // candidate 6 stops the search
    PathManager::InitFromExe(false, Exe());
    EXPECT_EQ(PathManager::DataDir, tmp.str("root/e1/data"));
    EXPECT_EQ(PathManager::GameConfigDir, tmp.str("root/e1/e/config"));
}

// The config kept from the first run lets the second stop at candidate 1, as soon as it has
// sounds. Had the search gone on, root/e1/data would have replaced root/data, as in the test
// above.
TEST_F(PathManagerTest, SecondInitKeepsEarlierFolders)
{
    Dir("root/e1/data/sounds");
    Dir("root/e1/data/config");
    PathManager::InitFromExe(false, Exe());
    Dir("root/data/sounds"); // appears later: the first candidate now holds sounds
    PathManager::InitFromExe(false, Exe());
    EXPECT_EQ(PathManager::DataDir, tmp.str("root/data"));
    EXPECT_EQ(PathManager::GameConfigDir, tmp.str("root/e1/data/config"));
}

TEST_F(PathManagerTest, DataRootFromEnvironmentAlsoGivesConfig)
{
    // Overrides the fixture's guard for this test. The path is taken as given, without a search
    // for sounds in it.
    EnvGuard root("VELLORA3_DATA_ROOT", "/opt/vl/data");
    PathManager::InitFromExe(false, Exe());
    EXPECT_EQ(PathManager::DataDir, "/opt/vl/data");
    EXPECT_EQ(PathManager::GameConfigDir, "/opt/vl/data/config");
}

// With no usable home the user folder stays empty. Folders joined to an empty base, such as
// "/cache", would land at the root of the file system, so none may be tried.
TEST_F(PathManagerTest, NoUserFolderCreatesNothingAtRoot)
{
    EnvGuard noXdg("XDG_CONFIG_HOME", nullptr);
    EnvGuard rootHome("HOME", "/");
    testing::internal::CaptureStderr();
    PathManager::InitFromExe(false, Exe());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(PathManager::UserConfigDir.empty());
    EXPECT_NE(err.find("No user folder"), std::string::npos);
    EXPECT_EQ(err.find("Could not create directory"), std::string::npos);
}

TEST(PathManagerFiles, DirListFiltersAndSorts)
{
    TempDir tmp("dirlist");
    fs::create_directories(tmp.path() / "sub");
    for (const char* n : {"b.xml", "a.xml", "B.txt", "c.xml.bak", ".hidden.xml"}) WriteAll(tmp.str(n), "x");

    // DirList adds to what the list already holds, then filters and sorts the whole: old.xml stays
    // and old.txt goes. The ending must match at the end of the name, which rules out c.xml.bak.
    std::vector<std::string> list{"old.xml", "old.txt"};
    EXPECT_TRUE(PathManager::DirList(tmp.str(), list, ".xml"));
    EXPECT_EQ(list, (std::vector<std::string>{"a.xml", "b.xml", "old.xml"}));

    list.clear();
    PathManager::DirList(tmp.str(), list);
    // Without a filter folders are listed too, but hidden files are still left out. Sorting is by
    // byte value, so B comes before a.
    EXPECT_EQ(list, (std::vector<std::string>{"B.txt", "a.xml", "b.xml", "c.xml.bak", "sub"}));

    list = {"z", "y"};
    // A missing folder is no failure: nothing is added and the list is still sorted.
    EXPECT_TRUE(PathManager::DirList(tmp.str("missing"), list));
    EXPECT_EQ(list, (std::vector<std::string>{"y", "z"}));
}

TEST(PathManagerFiles, CreateDirAndExists)
{
    TempDir tmp("mkdir");
    EXPECT_TRUE(PathManager::CreateDir(tmp.str("a/b/c")));
    // A folder that already exists counts as success.
    EXPECT_TRUE(PathManager::CreateDir(tmp.str("a/b/c")));
    EXPECT_TRUE(PathManager::FileExists(tmp.str("a/b")));
    EXPECT_FALSE(PathManager::FileExists(tmp.str("a/x/y")));
    EXPECT_FALSE(PathManager::FileExists(""));

    WriteAll(tmp.str("file"), "x");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PathManager::CreateDir(""));
    // A plain file stands where the parent folder would be, so this fails. Each failure prints one
    // line.
    EXPECT_FALSE(PathManager::CreateDir(tmp.str("file/sub")));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Could not create directory \nCould not create directory " + tmp.str("file/sub") + "\n");
}

TEST(PathManagerFiles, OpenFileStartsAProgramInItsFolder)
{
    TempDir tmp("openfile");
    const std::string prog = tmp.str("editor.sh");
    WriteAll(prog, "#!/bin/sh\npwd -P > started.txt\n");
    fs::permissions(prog, fs::perms::owner_all);
    EXPECT_TRUE(PathManager::OpenFile(prog, tmp.str()));
    // The program runs on its own after OpenFile returns, so wait up to 200 * 10 ms = 2 s. The
    // shell creates the file before pwd fills it, hence the test for content.
    for (int i = 0; i < 200 && ReadAll(tmp.str("started.txt")).empty(); ++i) usleep(10000);
    // Both pwd -P and canonical resolve symbolic links, so they agree even if the temporary
    // directory is reached through one.
    EXPECT_EQ(ReadAll(tmp.str("started.txt")), fs::canonical(tmp.path()).string() + "\n");
}
