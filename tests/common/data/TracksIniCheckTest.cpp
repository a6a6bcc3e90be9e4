/*
 * Checks the reports that loading the track list writes when its check flag is set. The fixture
 * builds a small data folder with ghosts and track folders that agree only partly with the ini
 * file, and points PathManager at it. Loading then compares the list with that folder, and the
 * tests look for the resulting log lines.
 */
#include "Fixture.h"
#include "common/data/TracksIni.h"
#include "common/PathManager.h"
#include "../testutil/LogLines.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vl;
namespace fs = std::filesystem;

class TracksIniCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedData = PathManager::DataDir;
        root = fs::temp_directory_path() / ("vl_tic_" + std::to_string(getpid()));
        fs::create_directories(root / "ghosts");
        fs::create_directories(root / "tracks/Des3-Canyon");
        fs::create_directories(root / "tracks/Orphan-Track");
        // This folder is not in the ini either, yet it is not reported: only Orphan-Track is
        // counted below.
        fs::create_directories(root / "tracks/nodash");
        std::ofstream(root / "ghosts/Sn12-Forest.gho") << "g";
        std::ofstream(root / "ghosts/Flat.gho") << "g";
        // The scene denies reversed driving, so no reversed ghost may be asked for on this track.
        std::ofstream(root / "tracks/Des3-Canyon/scene.xml") << "<scene><car denyRev=\"1\"/></scene>";
        PathManager::DataDir = root.string();
    }
    void TearDown() override
    {
        PathManager::DataDir = savedData;
        fs::remove_all(root);
    }
    std::string savedData;
    fs::path root;
};

TEST_F(TracksIniCheck, SceneriesGhostsAndFolders)
{
    TracksIni ti;
    LogCapture log;
    // The ghost files hold no real data, so this stands in for reading their times: 40 seconds for
    // Flat and 200 for others.
    auto ghostTime = [](const std::string& path)
    { return path.find("Flat") != std::string::npos ? 40.f : 200.f; };
    ASSERT_TRUE(ti.LoadIni(DataFixture("tracks.ini"), true, ghostTime));

    // The last column counts back from the end of the list. Des3-Canyon is the third of 7 tracks
    // and the only Desert one, hence 4.
    EXPECT_TRUE(HasLine(log, "))) Sceneries stats:\n"
                             "Num - Name - tracks count - last track in it (number of tracks back)\n"
                             " 1  Desert         1  !! 4   \n"
                             " 2  Forest         2  !  0   \n"
                             " 3  Grass          3     2   \n"
                             " 4  Winter         1  !! 1   \n"));
    // The ghost's 200 seconds print as 3:20.00. Less the track's 1:40.98, which is 100.98 seconds,
    // that leaves 99.02, shown as 99.
    EXPECT_TRUE(HasLine(log, "time diff big: Sn12-Forest         time  3:20.00  track  1:40.98  d   99"));
    EXPECT_EQ(CountStarting(log, "time diff big: "), 2); // both Sn12-Forest lines, not Flat
    EXPECT_TRUE(HasLine(log, "! Missing trk gho for: Des3-Canyon"));
    EXPECT_FALSE(HasLine(log, "!Rev Missing trk gho for: Des3-Canyon")); // reversed is denied
    EXPECT_TRUE(HasLine(log, "!Rev Missing trk gho for: Sn12-Forest"));
    EXPECT_TRUE(HasLine(log, "!Rev Missing trk gho for: Flat"));
    // The prefix would also match Test1-Flat and TestC4-Ramps, so a count of 1 shows that those
    // two are left out.
    EXPECT_EQ(CountStarting(log, "! Missing trk gho for: Test"), 1); // the bare "Test" is checked
    EXPECT_EQ(CountStarting(log, "! Missing trk gho for: TestC"), 0);
    EXPECT_TRUE(HasLine(log, "!! Track not in ini: Orphan-Track"));
    EXPECT_EQ(CountStarting(log, "!! Track not in ini: "), 1);
}

TEST_F(TracksIniCheck, NoChecksWithoutTheFlag)
{
    TracksIni ti;
    LogCapture log;
    ASSERT_TRUE(ti.LoadIni(DataFixture("tracks.ini"), false));
    EXPECT_TRUE(log.lines.empty());
}
