/*
 * Checks how the numbered lines of the track list become entries, and how names lead to ids and
 * times. The fixture loads a seven-line file without checks, so the expected values follow the
 * order of its lines. Separate tests cover a missing file, values out of range and the text form
 * of times. Lookups by name go through ids counted from 1.
 */
#include "../LogCapture.h"
#include "Fixture.h"
#include "common/data/TracksIni.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>

using namespace vl;

class TracksIniTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ti.LoadIni(DataFixture("tracks.ini"), false)); }
    TracksIni ti;
};

TEST_F(TracksIniTest, ReadsEveryNumberedLine)
{
    ASSERT_EQ(ti.trks.size(), 7u);
    const TrackInfo& t = ti.trks[0];
    EXPECT_EQ(t.number, 1);
    EXPECT_EQ(t.name, "Test1-Flat");
    EXPECT_EQ(t.crtDay, 1);
    EXPECT_EQ(t.crtMonth, 2);
    EXPECT_EQ(t.modYear, 22);
    EXPECT_EQ(t.scenery, "Grass");
    EXPECT_EQ(t.obstacles, 1);
    EXPECT_EQ(t.banked, 7);
    EXPECT_EQ(t.underwater, 9);
    EXPECT_EQ(t.narrow, 3);
    EXPECT_EQ(t.diff, 1);
    EXPECT_EQ(t.rating, 5);
    // The terms add up to 36. The 9 read for underwater is not among them.
    EXPECT_EQ(t.ratingSum, 0 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8);
    EXPECT_EQ(t.author, "Crystal");
    EXPECT_FLOAT_EQ(ti.Time("Test1-Flat"), 61.5f);
}

// A line that ends early keeps the fields read from the line before it, so its values depend on
// the order of lines. Des3-Canyon takes both its obstacles and the 400-letter author from
// Sn12-Forest.
TEST_F(TracksIniTest, ShortLineCarriesOverThePreviousValues)
{
    const TrackInfo* des = ti.Find("Des3-Canyon");
    ASSERT_TRUE(des);
    EXPECT_EQ(des->scenery, "Desert");
    EXPECT_EQ(des->crtYear, 20);
    EXPECT_EQ(des->obstacles, 2); // from the Sn12-Forest line
    EXPECT_EQ(des->diff, 2);
    EXPECT_FLOAT_EQ(ti.Time("Des3-Canyon"), 120.f);
    EXPECT_EQ(des->author, std::string(400, 'x'));
}

TEST_F(TracksIniTest, LongLineDoesNotStopTheReading)
{
    EXPECT_EQ(ti.trks[1].author.size(), 400u);
    EXPECT_TRUE(ti.Find("Flat"));
    // "Dup" stands on the last line, so finding it shows that reading went on past the long one.
    EXPECT_EQ(ti.trks.back().author, "Dup");
}

TEST_F(TracksIniTest, VersionsNamesAndKeys)
{
    EXPECT_EQ(ti.trks[0].versionNum, 24);
    EXPECT_EQ(ti.trks[1].versionNum, 25);
    EXPECT_EQ(ti.trks[1].shortName, "Forest");
    // The key is built from the letters and the number: 83 is 'S' and 110 is 'n', so Sn12 gives
    // 5439488 + 28160 + 12 = 5467660. Sorting by it puts the letters before the number. A name
    // without a dash, such as Flat, gets 0.
    EXPECT_EQ(ti.trks[1].numberKey, 12 + 65536 * 83 + 256 * 110);
    const TrackInfo* flat = ti.Find("Flat");
    EXPECT_EQ(flat->shortName, "Flat");
    EXPECT_EQ(flat->numberKey, 0);
}

// The two flags exclude each other: TestC4-Ramps sets only testC. The bare name "Test" sets
// neither and counts as a real track.
TEST_F(TracksIniTest, TestTrackFlags)
{
    struct Case
    {
        const char* name;
        bool test, testC;
    } cases[] = {{"Test1-Flat", true, false},
                 {"TestC4-Ramps", false, true},
                 {"Test", false, false},
                 {"Flat", false, false}};
    for (const Case& c : cases)
    {
        const TrackInfo* t = ti.Find(c.name);
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->test, c.test) << c.name;
        EXPECT_EQ(t->testC, c.testC) << c.name;
    }
    // Of 7 lines only Test1-Flat and TestC4-Ramps are left out. The repeated Sn12-Forest counts
    // twice.
    EXPECT_EQ(ti.realCount, 5);
}

TEST_F(TracksIniTest, DuplicateNameMapsToTheLaterLine)
{
    EXPECT_EQ(ti.Id("Sn12-Forest"), 7);
    EXPECT_FLOAT_EQ(ti.Time("Sn12-Forest"), 99.f);
    // Ids start at 1, so 0 is free to mean that the name is unknown.
    EXPECT_EQ(ti.Id("Nowhere"), 0);
    EXPECT_FLOAT_EQ(ti.Time("Nowhere"), 0.f);
}

TEST(TracksIni, MissingFileGivesAnEmptyList)
{
    TracksIni ti;
    EXPECT_FALSE(ti.LoadIni(DataFixture("missing.ini"), false));
    EXPECT_TRUE(ti.trks.empty());
}

// Values no track has come back in range, each with a line naming the file, the
// track and the value; the sum and the time texts then stay plain numbers.
TEST(TracksIni, OutOfRangeValuesAreBoundedAndLogged)
{
    LogCapture log;
    TracksIni ti;
    const std::string path = DataFixture("tracks_bad.ini");
    ASSERT_TRUE(ti.LoadIni(path, false));
    ASSERT_EQ(ti.trks.size(), 2u);
    const TrackInfo &a = ti.trks[0], &b = ti.trks[1];
    EXPECT_EQ(a.version, 1000.f);
    EXPECT_EQ(a.objects, 99);
    EXPECT_EQ(a.rating, -1);
    // The sum is taken from the bounded values, so it stays at 203 and can't overflow on huge
    // input.
    EXPECT_EQ(a.ratingSum, 99 + 99 + 5);
    EXPECT_EQ(ti.Time("Test1-Flat"), 36000.f);
    // A value that is not a number has no nearest bound and becomes 0, while 1e30 above is cut to
    // 1000.
    EXPECT_EQ(b.version, 0.f);
    EXPECT_EQ(ti.Time("Isl6-Flooded"), 36000.f);
    for (const std::string line : {"!tracks.ini: Test1-Flat version 1e+30 out of range in " + path,
                                   "!tracks.ini: Test1-Flat rating 2147483647 out of -1..99 in " + path,
                                   "!tracks.ini: Test1-Flat time T 1e+30 out of range in " + path,
                                   "!tracks.ini: Isl6-Flooded version nan out of range in " + path})
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), line), log.lines.end()) << line;
    // The upper bound of 36000 seconds is 600 minutes; minutes are not turned into hours.
    EXPECT_EQ(TimeToStr(ti.Time("Test1-Flat")), "600:00.00");
}

TEST(TracksIni, TimeText)
{
    EXPECT_EQ(TimeToStr(0.f), "-:--.--");
    // Infinite, huge and undefined times give the same text as 0, so no such value is turned into
    // minutes.
    for (float none : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(TimeToStr(none), "-:--.--") << none;
    // One minute is 60 seconds, which leaves 5.5, padded to two digits before the point and two
    // after.
    EXPECT_EQ(TimeToStr(65.5f), "1:05.50");
    EXPECT_EQ(TimeToStr(9.25f), "0:09.25");
}
