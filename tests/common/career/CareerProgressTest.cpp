/*
 * Checks how career progress is saved, read back and fitted to the current event definitions.
 * Lists go through SaveXml and LoadXml in a folder made for the running test, and MatchProgress
 * then builds a new list in definition order, keeping a stored entry only where it still fits its
 * event. ReadProgressFile wraps loading for the start of the game: it returns a usable list in any
 * of the tested cases and moves a damaged file aside.
 */
#include "common/career/CareerDefs.h"
#include "common/career/CareerProgress.h"
#include "../testutil/LogLines.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

using namespace vl;
namespace fs = std::filesystem;

namespace
{
class CareerProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name together make the folder unique, so tests can run in parallel
        // without touching each other's progress files.
        dir = fs::temp_directory_path() / ("vl_progress_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string File(const char* name) const { return (dir / name).string(); }
    // The unnamed stream closes at the end of the statement, so the text is on disk when Write
    // returns.
    void Write(const char* name, const std::string& text) const { std::ofstream(dir / name) << text; }
    fs::path dir;
};

// Builds a definition from the three things the matching test varies: name, version and number of
// stages. The stages keep their default values.
Championship Champ(const std::string& name, int ver, size_t stages)
{
    Championship c;
    c.name = name, c.ver = ver;
    c.tracks.resize(stages);
    return c;
}
} // namespace

TEST_F(CareerProgressTest, ListsReadBackWhatWasWritten)
{
    ChampionshipProgressList ch;
    // The braces fill cur, p, name, ver and the stage values in this order; a reordered struct
    // would change what is tested.
    ch.all.push_back({2, 87.5f, "Nature tour", 3, {9.5f, 7.26f, 0.f}});
    ASSERT_TRUE(ch.SaveXml(File("progress.xml")));
    ChampionshipProgressList ch2;
    ASSERT_TRUE(ch2.LoadXml(File("progress.xml")));
    ASSERT_EQ(ch2.all.size(), 1u);
    EXPECT_EQ(ch2.all[0].name, "Nature tour");
    EXPECT_EQ(ch2.all[0].ver, 3);
    EXPECT_EQ(ch2.all[0].cur, 2);
    EXPECT_FLOAT_EQ(ch2.all[0].p, 87.5f); // the total keeps its decimals
    ASSERT_EQ(ch2.all[0].tracks.size(), 3u);
    EXPECT_FLOAT_EQ(ch2.all[0].tracks[1], 7.3f); // stage points with one decimal

    ChallengeProgressList cl;
    ChallengeProgress e;
    e.car = "HI", e.cur = 1, e.p = 8.25f, e.t = 95.5f, e.n = 2.5f, e.z = 1, e.name = "Island run", e.ver = 2;
    // Stage values lose precision on saving where the entry's own do not: 47.26 reads back as
    // 47.3, while 8.25 above stays 8.25.
    e.tracks = {{8.5f, 47.26f, 3}, {0, 0, 0}};
    cl.all.push_back(e);
    ASSERT_TRUE(cl.SaveXml(File("progressL.xml")));
    ChallengeProgressList cl2;
    ASSERT_TRUE(cl2.LoadXml(File("progressL.xml")));
    ASSERT_EQ(cl2.all.size(), 1u);
    const ChallengeProgress& r = cl2.all[0];
    EXPECT_EQ(r.car, "HI");
    EXPECT_EQ(r.z, 1);
    EXPECT_FLOAT_EQ(r.p, 8.25f);
    EXPECT_FLOAT_EQ(r.t, 95.5f);
    EXPECT_FLOAT_EQ(r.n, 2.5f);
    ASSERT_EQ(r.tracks.size(), 2u);
    EXPECT_EQ(r.tracks[0].n, 3);
    EXPECT_FLOAT_EQ(r.tracks[0].t, 47.3f);

    CollectionProgressList co;
    CollectionProgress g;
    g.name = "Forest gems", g.track = "For2-Hills", g.ver = 1, g.e = 2, g.t = 131.5f, g.gems = {{0, true}, {4, false}};
    // Entries go in through Add here, and Find is later called on a loaded list, so LoadXml has to
    // leave the lookup by name working as well.
    co.Add(g);
    ASSERT_TRUE(co.SaveXml(File("progressC.xml")));
    CollectionProgressList co2;
    ASSERT_TRUE(co2.LoadXml(File("progressC.xml")));
    const CollectionProgress* f = co2.Find("Forest gems");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->e, 2);
    EXPECT_FLOAT_EQ(f->t, 131.5f);
    // Compares numbers and flags, so gem 4, stored as false, must be written too and not left out.
    EXPECT_EQ(f->gems, g.gems);
    EXPECT_EQ(co2.Find("Other"), nullptr);

    // the file is replaced whole, through a temporary one that does not stay
    for (const auto& it : fs::directory_iterator(dir)) EXPECT_EQ(it.path().extension(), ".xml") << it.path();
}

TEST_F(CareerProgressTest, MissingValuesAndOddGems)
{
    // These files leave out values on purpose. Prize levels start at 0, so an absent one must read
    // as -1 or it would look like a prize.
    Write("progressL.xml", "<progress><chall name=\"A\" ver=\"1\" cur=\"1\"><t p=\"3\"/></chall></progress>");
    Write("progressC.xml", "<progress><collect name=\"G\" track=\"T\" ver=\"1\"><g i=\"3.7\" z=\"1\"/>"
                           "<g i=\"5\" z=\"0\"/></collect></progress>");
    ChallengeProgressList cl;
    ASSERT_TRUE(cl.LoadXml(File("progressL.xml")));
    EXPECT_EQ(cl.all[0].z, -1); // no prize
    CollectionProgressList co;
    ASSERT_TRUE(co.LoadXml(File("progressC.xml")));
    EXPECT_FLOAT_EQ(co.all[0].t, 1000000.f); // no best time
    EXPECT_EQ(co.all[0].e, -1);
    // The index 3.7 is cut to 3, not rounded to 4.
    EXPECT_EQ(co.all[0].gems, (std::map<int, bool>{{3, true}, {5, false}}));
}

TEST_F(CareerProgressTest, StoredEntriesMatchTheirEvents)
{
    ChampionshipProgressList stored;
    // Stored order is B, A, Gone, C while the definitions run A, B, C, D, B, so matching by
    // position would mix up the events. Gone has no definition, D has no stored entry, and C was
    // stored with version 1 against 2 now.
    stored.all.push_back({1, 0.f, "B", 1, {6.f, 0.f}});
    stored.all.push_back({3, 7.f, "A", 1, {8.f, 7.f, 6.f}});
    stored.all.push_back({1, 0.f, "Gone", 1, {5.f}});
    stored.all.push_back({1, 0.f, "C", 1, {5.f, 5.f}});
    const std::vector<Championship> defs = {Champ("A", 1, 3), Champ("B", 1, 2), Champ("C", 2, 2), Champ("D", 1, 1),
                                            Champ("B", 1, 3)};
    LogCapture log;
    const ChampionshipProgressList m = MatchProgress(defs, stored);
    ASSERT_EQ(m.all.size(), defs.size()); // definition order, dead entries dropped
    EXPECT_EQ(m.all[0].cur, 3);           // reordered: still found
    EXPECT_FLOAT_EQ(m.all[0].p, 7.f);
    EXPECT_EQ(m.all[1].cur, 1);
    EXPECT_EQ(m.all[2].cur, 0); // a new version starts afresh
    EXPECT_EQ(m.all[2].ver, 2);
    EXPECT_EQ(m.all[3].tracks.size(), 1u);
    EXPECT_EQ(m.all[4].tracks, (std::vector<float>{0, 0, 0})); // another stage count
    EXPECT_TRUE(HasLine(log, "|| reset progress for champ: C"));
    EXPECT_TRUE(HasLine(log, "|| reset progress for champ: D"));
    // C and D are two of the three resets. The third is the second B: its name and version match,
    // but it has 3 stages against 2 stored.
    EXPECT_EQ(CountStarting(log, "|| reset progress for champ: "), 3);

    Collection k;
    k.name = "G", k.track = "New-Track", k.ver = 1;
    CollectionProgressList cs;
    CollectionProgress old;
    // Name and version equal the definition's, so only the track can cause the reset.
    old.name = "G", old.track = "Old-Track", old.ver = 1, old.e = 2, old.gems = {{1, true}};
    cs.Add(old);
    const CollectionProgressList mc = MatchProgress({k}, cs);
    ASSERT_EQ(mc.all.size(), 1u);
    EXPECT_TRUE(mc.all[0].gems.empty()); // the track changed: gems, time and prize start again
    EXPECT_EQ(mc.all[0].e, -1);
    // Find must point into the new list itself, not at an entry of the stored one.
    EXPECT_EQ(mc.Find("G"), &mc.all[0]);
}

TEST_F(CareerProgressTest, BadFileIsKeptAsideAndFreshProgressStarts)
{
    // A null text means no file at all. That is a normal first start, whereas an existing but
    // empty file counts as damaged and is kept aside.
    const struct
    {
        const char* text;
        bool exists;
        bool kept;
    } cases[] = {
        {nullptr, false, false},                              // first start
        {"<progress><champ name=\"A\" ", true, true},         // cut off mid-write
        {"", true, true},                                     // empty
        {"<progress><champ name=\"A\" ver=\"1\" cur=\"1\"><t p=\"5\"/></champ></progress>", true, false},
    };
    for (const auto& c : cases)
    {
        // The cases share one folder. A .bad file left by an earlier case would fail the last one,
        // which expects none.
        fs::remove(dir / "progress.xml.bad");
        fs::remove(dir / "progress.xml");
        if (c.text) Write("progress.xml", c.text);
        LogCapture log;
        // The returned list alone does not tell a first start from a damaged file, as both are
        // empty; the .bad file and the log line do.
        const ChampionshipProgressList l = ReadProgressFile<ChampionshipProgressList>(File("progress.xml"));
        EXPECT_EQ(fs::exists(dir / "progress.xml.bad"), c.kept) << (c.text ? c.text : "none");
        EXPECT_EQ(CountStarting(log, "!! Career: progress file "), c.kept ? 1 : 0);
        EXPECT_EQ(l.all.size(), c.exists && !c.kept ? 1u : 0u);
    }
}
