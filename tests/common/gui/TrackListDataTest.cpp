/*
 * Checks the data behind the track list: sorting, filtering, the cells of a row and the reading of
 * track folders. A list entry joins a name with its tracks.ini record and its user record, and
 * either may be absent. The entries point into the two record stores, so those must outlive them
 * and the user's vector must not grow while entries are in use.
 */
#include "common/data/TracksIni.h"
#include "common/data/UserTracksXml.h"
#include "common/gui/TrackListData.h"
#include "../TempDir.h"
#include <gtest/gtest.h>
#include <filesystem>

using namespace vl;

namespace
{
// Loads the ini fixture and gives each of its tracks an empty user record, so tests can build
// entries by name. A name missing from the ini gets no user record either.
class TrackListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tracks.LoadIni(std::string(VL_TEST_DIR) + "/gui/fixtures/tracks.ini", false));
        for (const auto& t : tracks.trks) user.trks.push_back({t.name, 0, 0});
        // The map holds the position plus one, which is why lookups subtract 1 before indexing
        // trks.
        for (size_t i = 0; i < user.trks.size(); ++i) user.trkmap[user.trks[i].name] = int(i + 1);
    }
    TrackListEntry E(const std::string& n, bool withUser = true)
    {
        TrackListEntry e;
        e.name = n;
        e.ti = tracks.Find(n);
        // count() is asked first because operator[] would insert an unknown name with 0, and 0 - 1
        // is no valid index.
        if (withUser && user.trkmap.count(n)) e.ut = &user.trks[size_t(user.trkmap[n] - 1)];
        return e;
    }
    std::vector<TrackListEntry> All()
    {
        // Deliberately out of order, with both test kinds and two unlisted names, so a sort that
        // does nothing fails in all cases.
        return {E("Jng3-Tropic"), E("Unlisted-B"), E("Des4-Canyon"), E("Test1-Flat"),
                E("Jng12-Oasis"), E("TestC4-Ow"),  E("Unlisted-A")};
    }
    static std::vector<std::string> Names(const std::vector<TrackListEntry>& v)
    {
        std::vector<std::string> n;
        for (const auto& e : v) n.push_back(e.name);
        return n;
    }
    TracksIni tracks;
    UserTracksXml user;
};
} // namespace

TEST_F(TrackListTest, SortPutsTestCarThenTestTracksFirstAndUnlistedLast)
{
    // Descending is the exact reverse of ascending, groups included: the unlisted tracks then come
    // first and the test car last. In column 1 the numbers compare as numbers, so Jng3 stands
    // before Jng12, which plain text order would swap.
    struct Case
    {
        size_t column;
        bool up;
        std::vector<std::string> order;
    } cases[] = {
        // short names: Canyon, Oasis, Tropic
        {0,
         true,
         {"TestC4-Ow", "Test1-Flat", "Des4-Canyon", "Jng12-Oasis", "Jng3-Tropic", "Unlisted-A",
          "Unlisted-B"}},
        {0,
         false,
         {"Unlisted-B", "Unlisted-A", "Jng3-Tropic", "Jng12-Oasis", "Des4-Canyon", "Test1-Flat",
          "TestC4-Ow"}},
        // same first letter: by the number in the name, else by full name
        {1,
         true,
         {"TestC4-Ow", "Test1-Flat", "Des4-Canyon", "Jng3-Tropic", "Jng12-Oasis", "Unlisted-A",
          "Unlisted-B"}},
        // tracks.ini number
        {3,
         true,
         {"TestC4-Ow", "Test1-Flat", "Jng12-Oasis", "Jng3-Tropic", "Des4-Canyon", "Unlisted-A",
          "Unlisted-B"}},
        // version: 1.0, 1.5, 2.4
        {5,
         true,
         {"TestC4-Ow", "Test1-Flat", "Jng3-Tropic", "Des4-Canyon", "Jng12-Oasis", "Unlisted-A",
          "Unlisted-B"}},
        // length l: 2, 9, 2
        {18,
         true,
         {"TestC4-Ow", "Test1-Flat", "Des4-Canyon", "Jng12-Oasis", "Jng3-Tropic", "Unlisted-A",
          "Unlisted-B"}},
    };
    // All() builds a fresh list for each case, so an earlier sort cannot lend its order to the
    // next.
    for (const Case& c : cases)
        EXPECT_EQ(Names(SortTrackList(All(), c.column, c.up)), c.order) << c.column << c.up;
    // the user's rating, bookmark and the filler sort by length
    for (size_t col : {19u, 20u, 21u})
        EXPECT_EQ(Names(SortTrackList(All(), col, true)), Names(SortTrackList(All(), 18, true))) << col;
}

// Bounds apply to an entry that has both records; one lacking either passes whatever the limits
// are.
TEST_F(TrackListTest, FilterNeedsBothRecordsAndKeepsBoundsInclusive)
{
    std::array<int, TrackFilters> lo, hi;
    // Starts with the full range of each filter, so a rejection further down comes from the one
    // bound changed there.
    for (int l = 0; l < TrackFilters; ++l)
        lo[l] = TrackFilterRanges()[l].min, hi[l] = TrackFilterRanges()[l].max;
    EXPECT_TRUE(TrackPassesFilter(E("Jng3-Tropic"), lo, hi));

    lo[1] = 4;                                                       // difficulty 4 and up
    EXPECT_TRUE(TrackPassesFilter(E("Jng3-Tropic"), lo, hi));        // ! is 4
    EXPECT_FALSE(TrackPassesFilter(E("Des4-Canyon"), lo, hi));       // ! is 3
    EXPECT_TRUE(TrackPassesFilter(E("Des4-Canyon", false), lo, hi)); // no tracks.xml record
    EXPECT_TRUE(TrackPassesFilter(E("Unlisted-A"), lo, hi));

    lo[1] = 0;
    // Versions are compared in tenths: Oasis has 2.4, thus 24, which fails against 23 and passes
    // against 24.
    hi[0] = 23; // version up to 2.3
    EXPECT_FALSE(TrackPassesFilter(E("Jng12-Oasis"), lo, hi));
    hi[0] = 24;
    EXPECT_TRUE(TrackPassesFilter(E("Jng12-Oasis"), lo, hi));
    // Written to the store itself, so the entry built by E() two lines on sees the bookmark
    // through its pointer.
    user.trks[size_t(user.trkmap["Jng12-Oasis"] - 1)].bookm = 1;
    lo[15] = 1; // bookmarked only
    EXPECT_TRUE(TrackPassesFilter(E("Jng12-Oasis"), lo, hi));
    EXPECT_FALSE(TrackPassesFilter(E("Jng3-Tropic"), lo, hi));
}

TEST_F(TrackListTest, RowCellsColourRatingsAndBlankZeros)
{
    // Stands in for the translator; the brackets show which cells were passed through it and with
    // what key.
    auto tr = [](const std::string& s) { return "[" + s + "]"; };
    const TrackListEntry e = E("Jng12-Oasis");
    std::vector<std::string> c = TrackRowCells(e.name, e.ti, e.ut, "#50FF50", "", tr);
    // The first cells split the name at the dash: the part before it, the whole name, the part
    // after it.
    EXPECT_EQ(c[0], "#50FF50Jng12");
    EXPECT_EQ(c[1], "#50FF50Jng12-Oasis");
    EXPECT_EQ(c[2], "#50FF50Oasis");
    EXPECT_EQ(c[3], "#50FF5003"); // number 3 with a leading 0
    EXPECT_EQ(c[4], "#50FF50[#{SC_Jungle}]");
    EXPECT_EQ(c[5], "#50FF502.4");
    EXPECT_EQ(c[6], "#C0FF00  3");  // difficulty 3
    EXPECT_EQ(c[13], " ");          // no loops
    // Rating cells take their colour from their own scale instead of the scenery colour, and pad
    // the number to three places.
    EXPECT_EQ(c[17], "#9090FF  9"); // sum 9: violet index 4
    EXPECT_EQ(c[19], " ");          // not rated
    EXPECT_EQ(c[20], " ");

    // Without records the scenery comes from the argument, while above it came from the record.
    // Cells that need a record are "" here, unlike the single blank that stands for a zero.
    c = TrackRowCells("*Jng5-Mine*", nullptr, nullptr, "#50FF50", "Jungle", tr);
    EXPECT_EQ(c[1], "#50FF50*Jng5-Mine*");
    EXPECT_EQ(c[4], "#50FF50[#{SC_Jungle}]");
    EXPECT_EQ(c[3], "");
    EXPECT_EQ(c[6], "");
}

TEST(TrackFolders, OnlyFoldersWithASceneCountAndEntriesJoinTheRecords)
{
    TempDir dir("trackfolders");
    const std::string data = dir.str("data") + "/", usr = dir.str("user") + "/";
    for (const char* t : {"Jng3-Tropic", "Des4-Canyon", "NoScene"})
        std::filesystem::create_directories(data + t);
    // Empty has no scene file, as NoScene above, so neither may show up in the results.
    for (const char* t : {"Mine1-A", "Empty"}) std::filesystem::create_directories(usr + t);
    for (const char* t : {"Jng3-Tropic", "Des4-Canyon"}) WriteAll(data + t + "/scene.xml", "<scene/>");
    WriteAll(usr + "Mine1-A/scene.xml", "<scene/>");

    TracksIni tracks;
    ASSERT_TRUE(tracks.LoadIni(std::string(VL_TEST_DIR) + "/gui/fixtures/tracks.ini", false));
    UserTracksXml user;
    user.trks.push_back({"Des4-Canyon", 3, 1});
    // Position 0 in trks, stored plus one.
    user.trkmap["Des4-Canyon"] = 1;
    std::vector<std::string> dn, un;
    std::vector<TrackListEntry> entries;
    ASSERT_TRUE(ReadTrackFolders(data, usr, tracks, user, dn, un, entries));
    // Des4-Canyon is expected first although its folder was made second.
    EXPECT_EQ(dn, (std::vector<std::string>{"Des4-Canyon", "Jng3-Tropic"}));
    EXPECT_EQ(un, std::vector<std::string>{"Mine1-A"});
    // Entries cover the data folder's tracks; Mine1-A appears in the user names alone.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].ti, tracks.Find("Des4-Canyon"));
    ASSERT_TRUE(entries[0].ut);
    EXPECT_EQ(entries[0].ut->rate, 3);
    // This is Jng3-Tropic, which has an ini record but was given no user record.
    EXPECT_FALSE(entries[1].ut);

    // No entry at all is reported; entries without a scene only leave the lists empty.
    std::filesystem::remove_all(data + "Jng3-Tropic");
    std::filesystem::remove_all(data + "Des4-Canyon");
    EXPECT_TRUE(ReadTrackFolders(data, usr, tracks, user, dn, un, entries));
    // The list held two names from the first call, so empty also shows that it is cleared before
    // being filled.
    EXPECT_TRUE(dn.empty());
    // Now the data folder has nothing in it, and the call fails even though the user folder still
    // holds a track.
    std::filesystem::remove_all(data + "NoScene");
    EXPECT_FALSE(ReadTrackFolders(data, usr, tracks, user, dn, un, entries));
}
