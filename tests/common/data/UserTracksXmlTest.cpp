/*
 * Checks the user's own ratings and bookmarks per track, kept in a file beside the game's track
 * list. Loading merges both: each distinct game track gets an entry, and tracks found only in the
 * user file follow. Each test works in a temporary folder that is removed afterwards, and saving
 * must not lose what the user had stored.
 */
#include "Fixture.h"
#include "common/data/TracksIni.h"
#include "common/data/UserTracksXml.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace vl;
namespace fs = std::filesystem;

class UserTracksXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ti.LoadIni(DataFixture("tracks.ini"), false));
        dir = fs::temp_directory_path() / ("vl_ut_" + std::to_string(getpid()));
        fs::create_directories(dir);
        path = (dir / "tracks.xml").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the whole file as text, or an empty string when it can't be opened.
    static std::string Read(const std::string& p)
    {
        std::stringstream ss;
        ss << std::ifstream(p).rdbuf();
        return ss.str();
    }
    TracksIni ti;
    fs::path dir;
    std::string path;
};

TEST_F(UserTracksXmlTest, RatingsRoundTripWithUserOnlyTracks)
{
    // Works on a copy, because SaveXml below writes to the same path and would change the fixture.
    fs::copy_file(DataFixture("tracks_user.xml"), path);
    UserTracksXml ut;
    ASSERT_TRUE(ut.LoadXml(path, ti));
    ASSERT_EQ(ut.trks.size(), 7u); // six distinct tracks and the user's own
    // trkmap counts from 1, so one is taken off for the index.
    const UserTrackInfo& des = ut.trks[ut.trkmap.at("Des3-Canyon") - 1];
    EXPECT_EQ(des.rate, 4);
    EXPECT_EQ(des.bookm, 1);
    EXPECT_EQ(ut.trks[0].bookm, 2);
    EXPECT_EQ(ut.trks.back().name, "MyOwn-Track");
    EXPECT_EQ(ut.trks.back().rate, 2);

    ut.trks[0].rate = 5;
    ASSERT_TRUE(ut.SaveXml(path));
    UserTracksXml back;
    ASSERT_TRUE(back.LoadXml(path, ti));
    ASSERT_EQ(back.trks.size(), ut.trks.size());
    for (size_t i = 0; i < ut.trks.size(); ++i)
    {
        EXPECT_EQ(back.trks[i].name, ut.trks[i].name);
        EXPECT_EQ(back.trks[i].rate, ut.trks[i].rate);
        EXPECT_EQ(back.trks[i].bookm, ut.trks[i].bookm);
    }
    // Tracks without a rating are written too, with zeros. The attribute is spelled "bokm" in the
    // file, and renaming it would lose the bookmarks in existing files.
    EXPECT_NE(Read(path).find("<t n=\"Flat\" rate=\"0\" bokm=\"0\"/>"), std::string::npos);
}

TEST_F(UserTracksXmlTest, MissingFileStillGivesOneEntryPerTrack)
{
    UserTracksXml ut;
    // Loading reports false, but the table is still filled from the track list, so it can be used
    // and saved. The 7 lines give 6 entries, as Sn12-Forest appears twice.
    EXPECT_FALSE(ut.LoadXml(path, ti));
    ASSERT_EQ(ut.trks.size(), 6u);
    EXPECT_EQ(ut.trks[0].name, "Test1-Flat");
    EXPECT_EQ(ut.trkmap.at("Flat"), 6);
    EXPECT_TRUE(ut.SaveXml(path));
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(UserTracksXmlTest, UnreadableFileIsKeptAsideNotOverwritten)
{
    // The text breaks off inside a tag, so it does not parse, although it still holds a rating
    // worth keeping.
    const std::string broken = "<tracks><t n=\"Flat\" rate=\"3\"/><t n=";
    std::ofstream(path) << broken;
    UserTracksXml ut;
    EXPECT_FALSE(ut.LoadXml(path, ti));
    EXPECT_EQ(ut.trks.size(), 6u);
    ASSERT_TRUE(ut.SaveXml(path));
    // The broken text must survive unchanged under the added ".bad" ending, while the normal path
    // holds a new file that loads.
    EXPECT_EQ(Read(path + ".bad"), broken);
    UserTracksXml back;
    EXPECT_TRUE(back.LoadXml(path, ti));
}

TEST_F(UserTracksXmlTest, EmptyTableIsNeverWritten)
{
    std::ofstream(path) << "<tracks><t n=\"Mine\" rate=\"3\"/></tracks>";
    UserTracksXml ut;
    // Nothing was loaded, so the table is empty. Writing it would wipe the stored rating, so
    // saving must refuse and leave the file alone.
    EXPECT_FALSE(ut.SaveXml(path));
    EXPECT_NE(Read(path).find("Mine"), std::string::npos);
}
