/*
 * Loads career events from XML fixtures and checks the resulting fields together with the lines
 * logged on the way. The fixture class first loads a track list, which the championship and
 * challenge loaders use to find tracks and work out times. Small tests without files cover time
 * texts, best times and collection prizes. The last test runs the same three loaders over the
 * game's own data and accepts no problem lines.
 */
#include "common/career/CareerLists.h"
#include "common/career/CollectionScore.h"
#include "common/data/TracksIni.h"
#include "../testutil/LogLines.h"
#include <gtest/gtest.h>
#include <fstream>

using namespace vl;

namespace
{
std::string Fix(const std::string& name)
{
    return std::string(VL_TEST_DIR) + "/career/fixtures/" + name;
}

class CareerListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on an
        // empty track list.
        ASSERT_TRUE(tracks.LoadIni(std::string(VL_TEST_DIR) + "/data/fixtures/tracks.ini", false));
    }
    TracksIni tracks;
};
} // namespace

TEST_F(CareerListsTest, ChampionshipsStagesTimesAndChecks)
{
    ChampionshipList cl;
    // Declared ahead of the load, because the checks below read lines logged during it.
    LogCapture log;
    ASSERT_TRUE(cl.LoadXml(Fix("championships.xml"), &tracks, false));
    ASSERT_EQ(cl.all.size(), 3u);
    const Championship& c = cl.all[0];
    EXPECT_EQ(c.ver, 2);
    EXPECT_EQ(c.difficulty, 3);
    EXPECT_FLOAT_EQ(c.length, 12.5f);
    ASSERT_EQ(c.tracks.size(), 3u);
    EXPECT_FALSE(c.tracks[0].reversed); // "true" is no number
    EXPECT_TRUE(c.tracks[1].reversed);
    EXPECT_FLOAT_EQ(c.tracks[1].passScore, 50.f);
    EXPECT_FLOAT_EQ(c.tracks[0].passScore, 100.f);
    EXPECT_FLOAT_EQ(c.time, 2 * 61.5f + 99.f);
    EXPECT_TRUE(HasLine(log, "!!  Champ: First not found track: "));
    // Lines starting with ")))" are the unused-track reports, which the third argument of LoadXml
    // turns on; the next test passes true.
    EXPECT_EQ(CountStarting(log, ")))"), 0); // no report without the check flag
}

TEST_F(CareerListsTest, UnusedTrackReportsSkipAllAndTestTracks)
{
    ChampionshipList cl;
    LogCapture log;
    ASSERT_TRUE(cl.LoadXml(Fix("championships.xml"), &tracks, true));
    EXPECT_TRUE(HasLine(log, "))) !! Tracks not in any championship:\n"
                             "\t\t<t name=\"Test\" />\n\t\t<t name=\"Flat\" />\n"));
    // Des3-Canyon is added only in this second report: a scenery championship uses it, so the
    // first report counts it as used.
    EXPECT_TRUE(
        HasLine(log, "))) !! Tracks not in any championship excluding scenery:\n"
                     "\t\t<t name=\"Des3-Canyon\" />\n\t\t<t name=\"Test\" />\n\t\t<t name=\"Flat\" />\n"));
    EXPECT_FLOAT_EQ(cl.all[1].time, 40.f + 120.f + 31.f); // ALL still gets its time
}

TEST_F(CareerListsTest, ChallengesRulesAndNames)
{
    ChallengeList cl;
    LogCapture log;
    ASSERT_TRUE(cl.LoadXml(Fix("challenges.xml"), &tracks, true));
    ASSERT_EQ(cl.all.size(), 2u);
    const Challenge& c = cl.all[0];
    // nameGui keeps the colour tags, name is the text without them. A tag is exactly # and six hex
    // digits, so "#FFFFFFlaps" leaves "laps".
    EXPECT_EQ(c.nameGui, "#FF8080Hot #FFFFFFlaps");
    EXPECT_EQ(c.name, "Hot laps");
    EXPECT_EQ(c.mode, "easy");
    EXPECT_TRUE(c.abs && c.carChng);
    EXPECT_FALSE(c.tcs);
    EXPECT_EQ(c.dmg_lap, 20);
    EXPECT_FALSE(c.minimap);
    EXPECT_TRUE(c.chkArrow && c.trkGhost);
    EXPECT_FLOAT_EQ(c.totalTime, 300.f);
    // -1 marks a limit that is not set; 0 would be a real number to compare with.
    EXPECT_FLOAT_EQ(c.avgPoints, -1.f);
    EXPECT_EQ(c.prizes, 2); // 3 in the file: the prize tables have three levels
    EXPECT_TRUE(HasLine(log, "!!  Career: Hot laps has prizes 3, using 2"));
    EXPECT_EQ(c.cars.types, (std::vector<std::string>{"Rally"}));
    EXPECT_FALSE(c.cars.all);
    ASSERT_EQ(c.tracks.size(), 2u);
    // A stage stays in the list even when its track is not found; the miss is only logged.
    EXPECT_EQ(c.tracks[1].name, "Jng1-Curly");
    EXPECT_EQ(c.tracks[0].passPos, 1);
    EXPECT_FLOAT_EQ(c.time, 3 * 40.f);
    EXPECT_TRUE(HasLine(log, "!!  Chall: Hot laps, not found track: Jng1-Curly"));

    const Challenge& p = cl.all[1];
    EXPECT_EQ(p.name, "Plain #12345 five"); // five digits are no colour
    EXPECT_EQ(p.prizes, 2);
    EXPECT_FLOAT_EQ(p.factor, 1.f);
    EXPECT_FLOAT_EQ(p.totalTime, -1.f);
    // Unlike the first challenge, which names a car type and so has all false, this one is open to
    // every car.
    EXPECT_TRUE(p.cars.all);
    EXPECT_FALSE(p.tracks[0].reversed);
    EXPECT_EQ(CountStarting(log, "))) !! Tracks not in any challenge:"), 1);
}

TEST_F(CareerListsTest, CollectionsCountTheirGroupsGems)
{
    CollectionList cl;
    LogCapture log;
    ASSERT_TRUE(cl.LoadXml(Fix("collections.xml"), Fix("tracks")));
    ASSERT_EQ(cl.all.size(), 4u);
    const Collection& g = cl.all[0];
    EXPECT_EQ(g.name, "Gems");
    // One entry per gem rather than per group: group 2 stands twice because two gems belong to it.
    EXPECT_EQ(g.gemGroups, (std::vector<int>{0, 2, 2})); // no group 34 in a 32-bit mask
    EXPECT_FLOAT_EQ(g.time, 125.f);
    EXPECT_TRUE(g.need);
    EXPECT_EQ(g.prizes, 2);
    EXPECT_EQ(g.boost, 0);
    EXPECT_EQ(g.cars.cars, (std::vector<std::string>{"HI"}));
    EXPECT_EQ(cl.all[1].gemGroups.size(), 5u); // groups 0 to 3, not 34
    EXPECT_FLOAT_EQ(cl.all[1].time, 125.f);
    EXPECT_TRUE(cl.all[2].gemGroups.empty());
    EXPECT_TRUE(cl.all[3].gemGroups.empty());
    // Track names become part of a folder path, so one that climbs out with ../ is refused and
    // logged.
    EXPECT_TRUE(HasLine(log, "!! Collection: Escape, bad track name: ../Trk-Gems"));
}

TEST_F(CareerListsTest, MissingFileKeepsTheList)
{
    ChampionshipList cl;
    // Both loads use the same object, so the count of 3 below shows that the failing one did not
    // clear it first.
    ASSERT_TRUE(cl.LoadXml(Fix("championships.xml"), nullptr, false));
    EXPECT_FALSE(cl.LoadXml(Fix("missing.xml"), nullptr, false));
    EXPECT_EQ(cl.all.size(), 3u);
    EXPECT_FLOAT_EQ(cl.all[0].time, 0.f); // no track list: no times
}

TEST(Career, TimeTexts)
{
    // Minutes count 60 s each: 2 * 60 + 5 = 125 and 60 + 25.5 = 85.5. Without a colon the text is
    // plain seconds, and nothing before the colon means 0 minutes.
    EXPECT_FLOAT_EQ(StrToTime("2:05"), 125.f);
    EXPECT_FLOAT_EQ(StrToTime("125"), 125.f);
    EXPECT_FLOAT_EQ(StrToTime("1:25.5"), 85.5f);
    EXPECT_FLOAT_EQ(StrToTime(":30"), 30.f);
}

TEST(Career, BestCollectionTimeKeepsTheBetter)
{
    // The same large number stands for "no best time" in stored collection progress, so the first
    // real time beats it.
    float best = 1000000.f;
    EXPECT_TRUE(KeepBestTime(best, 60.f));
    EXPECT_FLOAT_EQ(best, 60.f);
    EXPECT_FALSE(KeepBestTime(best, 75.f)); // slower run keeps the record
    EXPECT_FLOAT_EQ(best, 60.f);
    // An equal time is no improvement, so the comparison has to be strict.
    EXPECT_FALSE(KeepBestTime(best, 60.f));
    EXPECT_TRUE(KeepBestTime(best, 59.5f));
    EXPECT_FLOAT_EQ(best, 59.5f);
}

TEST(Career, CollectionPrizeByNeededTimes)
{
    // The results fit limits spaced by next: 60 s for prize 2, 65 for 1 and 70 for 0. So 66 s
    // gives 0, and 80 s gives -1, no prize. With prizes = 3 a further level at 55 s comes on top:
    // 54 s reaches it, 56 s does not.
    Collection c;
    c.time = 60.f, c.next = 5.f, c.prizes = 2;
    EXPECT_EQ(CollectionPrize(c, 50.f), 2);
    EXPECT_EQ(CollectionPrize(c, 66.f), 0);
    EXPECT_EQ(CollectionPrize(c, 80.f), -1);
    c.prizes = 3;
    EXPECT_EQ(CollectionPrize(c, 56.f), 2);
    EXPECT_EQ(CollectionPrize(c, 54.f), 3);
    // 500 s is far beyond those limits yet earns 2: without prize levels the time is not judged. A
    // needed time of 0.5 s below has the same effect.
    c.prizes = 0;
    EXPECT_EQ(CollectionPrize(c, 500.f), 2);
    c.prizes = 2, c.time = 0.5f;
    EXPECT_EQ(CollectionPrize(c, 500.f), 2);
}

TEST_F(CareerListsTest, UnplayableDataIsMendedAtLoad)
{
    const std::string dir = ::testing::TempDir();
    {
        // The unnamed streams close at the end of their statements, so both files are complete on
        // disk before a loader opens them.
        std::ofstream(dir + "/champs_bad.xml") << "<championships><champ name=\"Empty\"/>"
                                                  "<champ name=\"Zero\"><t name=\"Test\" laps=\"0\"/></champ></championships>";
        // Big has two bad values at once, and both must be mended without dropping it; None has no
        // stage and must go.
        std::ofstream(dir + "/challs_bad.xml")
            << "<challenges><challenge name=\"Big\"><pass prizes=\"7\"/><tracks><t name=\"Test\" laps=\"-2\"/></tracks>"
               "</challenge><challenge name=\"None\"><tracks/></challenge></challenges>";
    }
    LogCapture log;
    ChampionshipList ch;
    ASSERT_TRUE(ch.LoadXml(dir + "/champs_bad.xml", &tracks, false));
    ASSERT_EQ(ch.all.size(), 1u); // an event without stages has nothing to drive
    EXPECT_EQ(ch.all[0].name, "Zero");
    EXPECT_EQ(ch.all[0].tracks[0].laps, 1); // scores divide by laps x lap time
    EXPECT_TRUE(HasLine(log, "!!  Champ: Empty has no stages, left out"));
    ChallengeList cl;
    ASSERT_TRUE(cl.LoadXml(dir + "/challs_bad.xml", &tracks, false));
    ASSERT_EQ(cl.all.size(), 1u);
    EXPECT_EQ(cl.all[0].prizes, 2);
    EXPECT_EQ(cl.all[0].tracks[0].laps, 1);
    EXPECT_TRUE(HasLine(log, "!!  Chall: None has no stages, left out"));
    EXPECT_TRUE(HasLine(log, "!!  Career: Big, track Test has laps -2, using 1"));
}

TEST(CareerData, ShippedEventsArePlayable)
{
    // the game's own career: every stage on a shipped track, every collection with gems
    const std::string data = std::string(VL_SOURCE_DIR) + "/data";
    TracksIni tracks;
    ASSERT_TRUE(tracks.LoadIni(data + "/config/tracks.ini", false));
    LogCapture log;
    ChampionshipList ch;
    ChallengeList cl;
    CollectionList co;
    ASSERT_TRUE(ch.LoadXml(data + "/config/championships.xml", &tracks, false));
    ASSERT_TRUE(cl.LoadXml(data + "/config/challenges.xml", &tracks, false));
    ASSERT_TRUE(co.LoadXml(data + "/config/collections.xml", data + "/tracks"));
    // rfind with position 0 tests only the start of the line. The loaders' problem lines begin
    // with "!!", so one such line fails the test and is printed.
    for (const auto& l : log.lines) EXPECT_NE(l.rfind("!!", 0), 0u) << l;
    int tutorials = 0, champs = 0;
    // The conditional picks one of the two counters itself, not a copy, so += changes the chosen
    // one.
    for (const Championship& c : ch.all) (c.type < 2 ? tutorials : champs) += 1;
    EXPECT_GE(tutorials, 1);
    EXPECT_GE(champs, 1);
    EXPECT_GE(cl.all.size(), 2u);
    ASSERT_GE(co.all.size(), 2u);
    for (const Collection& c : co.all) EXPECT_FALSE(c.gemGroups.empty()) << c.name;
}
