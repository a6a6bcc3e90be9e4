/*
 * Checks the helpers that turn the game's menu choices into titles, presets, limits and help
 * texts. Nearly every test walks a table of inputs and expected results, calling plain functions
 * without building a window, so the tests share no state and run in any order. Captions are
 * compared with their "#{...}" tags still in place, so no language file is needed.
 */
#include "game/gui/GuiModes.h"
#include <gtest/gtest.h>
#include <cstring>

// Rows where several conditions hold fix which one wins. Three peers in a championship give the
// multiplayer title, and one peer with four local players shows 1, the peer count. A championship
// for two keeps its plain title, while a collection for three adds the split screen part.
TEST(GameModeTitle, FirstMatchingRowGivesCaptionAndColour)
{
    struct Case
    {
        int peers, menu, players;
        const char* caption;
        float r, g, b;
    } cases[] = {
        {3, MenuChampionship, 1, "#80C0FF#{Multiplayer} - #{Players}: 3", 0.2f, 0.6f, 1.0f},
        {1, MenuSingle, 4, "#80C0FF#{Multiplayer} - #{Players}: 1", 0.2f, 0.6f, 1.0f},
        {0, MenuTutorial, 1, "#FFC020#{Tutorial}", 1.0f, 0.6f, 0.3f},
        {0, MenuChampionship, 2, "#A0FFA0#{Championship}", 0.5f, 1.0f, 0.5f},
        {0, MenuChallenge, 1, "#C0C0FF#{Challenge}", 0.6f, 0.6f, 1.0f},
        {0, MenuCollection, 1, "#D0A0FF#{Collection}", 0.9f, 0.7f, 1.0f},
        {0, MenuCollection, 3, "#E0C0FF#{Collection} - #{SplitScreen} - #{Players}: 3", 0.8f, 0.6f, 1.0f},
        {0, MenuCareer, 1, "#FFA0A0#{Career}", 1.0f, 0.6f, 0.6f},
        {0, MenuSingle, 1, "#F0F050#{SingleRace}", 0.9f, 0.9f, 0.5f},
        {0, MenuSingle, 2, "#60F0F0#{SplitScreen} - #{Players}: 2", 0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        const ModeTitle t = GameModeTitle(c.peers, c.menu, c.players);
        EXPECT_EQ(t.caption, c.caption);
        EXPECT_FLOAT_EQ(t.r, c.r) << c.caption;
        EXPECT_FLOAT_EQ(t.g, c.g) << c.caption;
        EXPECT_FLOAT_EQ(t.b, c.b) << c.caption;
    }
}

TEST(DifficultyPresets, EachLevelSortsFiltersAndPicksItsCarAndTrack)
{
    // The array is sized by DifficultyLevels, so a level added without a row here leaves zeros and
    // null names, which then fail against the preset's car and track.
    struct Row
    {
        int sort;
        bool up, filter;
        int d, j, p, l;
        bool beam, arrow, trail, map;
        const char *car, *track;
    } rows[DifficultyLevels] = {
        {6, true, true, 2, 0, 0, 3, true, true, true, true, "V2", "Isl2-Sandy"},
        {6, true, true, 3, 1, 1, 6, false, true, true, true, "ES", "Isl12-Beach"},
        {6, true, true, 4, 2, 2, 9, false, false, true, true, "HI", "Jng6-Fun"},
        {3, false, true, 5, 4, 4, 14, false, false, true, true, "HI", "Isl14-Ocean"},
        {3, false, false, 6, 4, 4, 21, false, false, false, true, "SX", "Grc9-Oasis"},
        {17, false, false, 6, 4, 4, 35, false, false, false, false, "SX", "Mos5-Factory"},
        {17, false, false, 7, 4, 4, 35, false, false, false, false, "U6", "Uni7-GlassStairs"},
    };
    for (int i = 0; i < DifficultyLevels; ++i)
    {
        const DifficultyPreset& p = DifficultyPresets()[i];
        const Row& r = rows[i];
        // Adds the level's index to any failure below, as the checks themselves don't print it.
        SCOPED_TRACE(i);
        EXPECT_EQ(p.sortColumn, r.sort);
        EXPECT_EQ(p.sortUp, r.up);
        EXPECT_EQ(p.filterOn, r.filter);
        EXPECT_EQ(p.maxDiff, r.d);
        EXPECT_EQ(p.maxJ, r.j);
        EXPECT_EQ(p.maxP, r.p);
        EXPECT_EQ(p.maxL, r.l);
        EXPECT_EQ(p.beam, r.beam);
        EXPECT_EQ(p.arrow, r.arrow);
        EXPECT_EQ(p.trail, r.trail);
        EXPECT_EQ(p.minimap, r.map);
        EXPECT_STREQ(p.car, r.car);
        EXPECT_STREQ(p.track, r.track);
    }
    // the widest levels use the default upper bounds themselves
    EXPECT_EQ(DifficultyPresets()[6].maxDiff, DefaultTrackFilters().upper[1]);
    // With the table above these defaults are 7 and 35. Changing a default bound without its
    // preset, or the reverse, fails here.
    EXPECT_EQ(DifficultyPresets()[5].maxL, DefaultTrackFilters().upper[13]);
}

// Entries 0 to 2 have a mode. Any other, such as 5 here, must give a null mode and damage 0, so a
// caller can tell it apart.
TEST(SimModeOfEntry, EasyReducesDamageOthersKeepTheMode)
{
    EXPECT_STREQ(SimModeOfEntry(0).mode, "easy");
    EXPECT_EQ(SimModeOfEntry(0).damage, 1);
    EXPECT_STREQ(SimModeOfEntry(1).mode, "normal");
    EXPECT_EQ(SimModeOfEntry(1).damage, 2);
    EXPECT_STREQ(SimModeOfEntry(2).mode, "hard");
    EXPECT_EQ(SimModeOfEntry(2).damage, 2);
    EXPECT_EQ(SimModeOfEntry(5).mode, nullptr);
    EXPECT_EQ(SimModeOfEntry(5).damage, 0);
}

// The second argument is the item count: 7 of 3 items becomes the last index, 2, and -4 becomes 0.
// An empty list also gives 0 rather than -1, so the result is not proof that an item exists.
TEST(ClampComboIndex, StoredValuesOutsideTheItemsAreLimited)
{
    EXPECT_EQ(ClampComboIndex(7, 3), 2);
    EXPECT_EQ(ClampComboIndex(-4, 3), 0);
    EXPECT_EQ(ClampComboIndex(1, 3), 1);
    EXPECT_EQ(ClampComboIndex(3, 0), 0);
}

// The slider's 0 to 1 covers 5 seconds in ten steps. Position 0.06 is 0.6 of a step and rounds up
// to 0.5 s, while 0.05, exactly half a step, must stay at 0.
TEST(Countdown, SliderGivesHalfSecondsAndItsText)
{
    struct Case
    {
        float pos, seconds;
        const char* text;
    } cases[] = {{0.4f, 2.f, " 2.0"}, {1.f, 5.f, " 5.0"}, {0.04f, 0.f, " 0.0"},
                 {0.05f, 0.f, " 0.0"}, {0.06f, 0.5f, " 0.5"}, {0.f, 0.f, " 0.0"}};
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(CountdownSeconds(c.pos), c.seconds) << c.pos;
        EXPECT_EQ(CountdownText(CountdownSeconds(c.pos)), c.text) << c.pos;
    }
}

// The menu decides which row counts: the setup menu reads ySetup, the others here read yGames. So
// MenuGames with ySetup 2 and yGames 3 gives the tutorial text, not the difficulty help. A row
// without help gives an empty text.
TEST(GamesInfoText, SetupRowsAndCareerRows)
{
    struct Case
    {
        int menu, ySetup, yGames;
        const char* text;
    } cases[] = {
        {MenuSetup, 2, 3, "#{DifficultyHelp}"},
        {MenuSetup, 3, 0, "#{SimulationHelp}"},
        {MenuSetup, 0, 4, ""}, // the games row does not count in the setup menu
        {MenuGames, 2, 3, "#{TutorInfo}\n#{ChampInfo}"},
        {MenuChampionship, 0, 4, "#{ChampInfo2}\n#{ChampInfo}"},
        {MenuGames, 0, 5, "#{ChallInfo2}\n#{ChallInfo}"},
        {MenuGames, 0, 6, "#{CollectInfo}"},
        {MenuGames, 0, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GamesInfoText(c.menu, c.ySetup, c.yGames), c.text);
}
