/*
 * Checks how career events are chosen, grouped into tabs and turned into the coloured cell texts
 * of their lists. The events are built in memory, so no window or data file is needed. The first
 * tests cover the difficulty filter and the tabs, which work on plain numbers; the later ones pass
 * definitions to the cell functions, first without progress and then with a progress record made
 * by FreshProgress and changed by hand.
 */
#include "common/career/CareerDefs.h"
#include "common/career/CareerProgress.h"
#include "game/gui/GuiCareerRows.h"
#include <gtest/gtest.h>

TEST(CareerFits, ChosenDifficultyAndTheNextOneOrAll)
{
    const struct
    {
        int difficulty, chosen;
        // With `all` off, a chosen difficulty of 2 lets 2 and 3 through but not 1 or 4; with it
        // on, even 6 fits a choice of 0.
        bool all, fits;
    } cases[] = {{2, 2, false, true}, {3, 2, false, true}, {4, 2, false, false},
                 {1, 2, false, false}, {6, 0, true, true}, {0, 0, false, true}};
    for (const auto& c : cases)
        EXPECT_EQ(CareerFits(c.difficulty, c.chosen, c.all), c.fits) << c.difficulty << " " << c.chosen;
}

TEST(GroupCareerTabs, StoredTabStaysWhenItHasEventsElseTheFirstThatHas)
{
    // championships: tab i is type i + 2; -1 marks an event that does not fit
    const std::vector<int> types = {0, 2, 4, -1, 4, 3};
    struct Case
    {
        int stored;
        bool dev;
        int tab;
        // Rows are positions in `types`, not the types themselves: stored tab 2 stands for type 4,
        // found at positions 2 and 4. The event of type 0 lies below the first tab's type and
        // appears in no tab.
        std::vector<int> rows;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {2, false, 2, {2, 4}, {true, true, true, false}},  // type 4: kept
        {3, false, 0, {1}, {true, true, true, false}},     // type 5 is empty: the first with events
        {0, false, 0, {1}, {true, true, true, false}},
        {9, false, 0, {1}, {true, true, true, false}},     // beyond the tabs
    };
    for (const Case& c : cases)
    {
        const CareerTabs t = GroupCareerTabs(types, 4, 2, c.stored, c.dev);
        EXPECT_EQ(t.tab, c.tab) << c.stored;
        EXPECT_EQ(t.rows, c.rows) << c.stored;
        EXPECT_EQ(t.shown, c.shown) << c.stored;
    }
}

TEST(GroupCareerTabs, TheLastTabIsForTestingEventsOnlyWithDeveloperKeys)
{
    // With the first type 0, the last of four tabs is type 3, so both events belong to it. Without
    // the developer flag no tab is left to show.
    const std::vector<int> types = {3, 3};
    const CareerTabs off = GroupCareerTabs(types, 4, 0, 3, false);
    EXPECT_EQ(off.shown, (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(off.rows.empty());
    const CareerTabs on = GroupCareerTabs(types, 4, 0, 3, true);
    EXPECT_EQ(on.tab, 3);
    EXPECT_EQ(on.rows, (std::vector<int>{0, 1}));
}

TEST(CareerCells, NotStartedEventsShowNameDifficultyStagesAndTime)
{
    vl::Championship ch;
    ch.name = "Nature tour";
    ch.type = 2;
    ch.difficulty = 3;
    ch.time = 150.f;
    ch.tracks.resize(3);
    const auto c = ChampionshipCells(ch);
    EXPECT_EQ(c[1], "#A0F0FFNature tour");
    EXPECT_NE(c[2].find("#{Diff3}"), std::string::npos);
    // The stage count is padded on the left, so only the last three characters are compared.
    EXPECT_EQ(c[3].substr(c[3].size() - 3), "  3");
    EXPECT_NE(c[4].find("2:30"), std::string::npos) << c[4];
    EXPECT_TRUE(c[5].empty() && c[6].empty() && c[7].empty()) << "no progress yet";

    vl::Collection co;
    co.nameGui = "#80C0FFForest gems";
    co.gemGroups = {0, 0, 1};
    const auto k = CollectionCells(co, "#A0FFA0", "Hills");
    EXPECT_EQ(k[1], "#A0FFA0#80C0FFForest gems");
    EXPECT_EQ(k[2], "#A0FFA0Hills");
    // None found of the three entries in gemGroups; the two numbers have their own colours.
    EXPECT_EQ(k[4], "0 #50A0F0/ #60A0D03");
    EXPECT_EQ(k[5], "-") << "no best time yet";
    EXPECT_EQ(k[6], " ") << "no prize yet";
}

TEST(CareerCells, ProgressShowsWhileUnderWayAndScoresOnceWon)
{
    vl::Championship ch;
    ch.type = 2;
    ch.tracks.resize(8);
    const struct
    {
        // With 8 tracks, `cur` at 2 gives 25 %. At 8 the event is over: the percentage goes away
        // and the score appears, 7.25 shown with one decimal as 7.2.
        int cur;
        float p;
        const char *progress, *score;
    } cases[] = {{0, 0.f, "", ""}, {2, 0.f, "#A0F0FF 25 %", ""}, {8, 7.25f, "", "#A0F0FF  7.2"}};
    for (const auto& c : cases)
    {
        vl::ChampionshipProgress p = vl::FreshProgress(ch);
        p.cur = c.cur, p.p = c.p;
        const auto cells = ChampionshipCells(ch, &p);
        EXPECT_EQ(cells[5], c.progress) << c.cur;
        EXPECT_EQ(cells[6], c.score) << c.cur;
    }

    vl::Challenge cl;
    cl.type = 0;
    cl.tracks.resize(4);
    vl::ChallengeProgress e = vl::FreshProgress(cl);
    e.cur = 2;
    auto cells = ChallengeCells(cl, "", &e);
    EXPECT_EQ(cells[6], "#A0D0FF 50 %");
    EXPECT_EQ(cells[7], " ");
    // All 4 tracks are done, so the percent cell keeps only its colour code while the prize and
    // the score get their text.
    e.cur = 4, e.z = 2, e.p = 9.5f;
    cells = ChallengeCells(cl, "", &e);
    EXPECT_EQ(cells[6], "#A0D0FF") << "finished: no percent";
    EXPECT_EQ(cells[7], " #E8E050#{Gold}");
    EXPECT_EQ(cells[8], "#A0D0FF  9.5");

    vl::Collection co;
    co.gemGroups = {0, 0, 1, 1};
    vl::CollectionProgress g = vl::FreshProgress(co);
    // Two of the three entries are true, so the cell reads 2 of 4.
    g.gems = {{0, true}, {3, true}, {5, false}}; // an untaken gem's entry does not count
    g.t = 95.f, g.e = 1;
    const auto k = CollectionCells(co, "#A0FFA0", "Flat", &g);
    EXPECT_EQ(k[4], "2 #50A0F0/ #60A0D04");
    EXPECT_NE(k[5].find("1:35"), std::string::npos) << k[5];
    EXPECT_EQ(k[6], "#D8D8D8#{Silver} ");
}
