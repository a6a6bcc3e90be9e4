// Which best lap a race shows: the car's own ghost, else the nearest car's in the
// car order, in the played mode first and then in the other one.
#include "game/replay/GhostChoice.h"
#include "common/PathManager.h"
#include "common/settings/GameSetup.h"
#include <gtest/gtest.h>
#include <set>

TEST(GhostChoice, FilesSearchOrderAndFallback)
{
    const std::string oldUser = PathManager::UserDataDir;
    // No ghost files are needed under this path, since the lambda below answers whether a file
    // exists. The old value is put back at the end because the setting is shared by the whole
    // process.
    PathManager::UserDataDir = "/u";
    const std::string g = PathManager::Ghosts();
    GameSetup s;
    s.track = "Isl2-Sandy";
    s.track_user = false;
    s.trk_reverse = true;
    const std::vector<std::string> order = GhostCarOrder({"C", "A", "E", "B", "D"});
    // The order runs from E down to A, so the car "after" C is B and the one "before" it is D.
    ASSERT_EQ(order, (std::vector<std::string>{"E", "D", "C", "B", "A"}));

    struct Case
    {
        // The file name is the track, then _r for reversed or _u for a user track, then the car.
        // Every car is tried in the played mode before the other mode is looked at, so a far car
        // in easy wins over a nearer one in normal.
        const char* what;
        bool user, reversed;
        std::string mode, car;
        std::set<std::string> files; // the ghosts that exist
        std::string wantFile, wantCar;
    } cases[] = {
        {"own ghost of a reversed data track", false, true, "normal", "SX", {g + "/normal/Isl2-Sandy_r_SX.rpl"},
         g + "/normal/Isl2-Sandy_r_SX.rpl", "SX"},
        {"a user track forward", true, false, "normal", "C", {g + "/normal/Isl2-Sandy_u_C.rpl"},
         g + "/normal/Isl2-Sandy_u_C.rpl", "C"},
        {"the nearer car after wins over the one before", false, false, "normal", "C",
         {g + "/normal/Isl2-Sandy_B.rpl", g + "/normal/Isl2-Sandy_D.rpl"}, g + "/normal/Isl2-Sandy_B.rpl", "B"},
        {"then the one before", false, false, "normal", "C",
         {g + "/normal/Isl2-Sandy_D.rpl", g + "/normal/Isl2-Sandy_E.rpl"}, g + "/normal/Isl2-Sandy_D.rpl", "D"},
        {"from the first car the walk goes down only", false, false, "normal", "E", {g + "/normal/Isl2-Sandy_A.rpl"},
         g + "/normal/Isl2-Sandy_A.rpl", "A"},
        {"easy falls back to normal", false, false, "easy", "A", {g + "/normal/Isl2-Sandy_C.rpl"},
         g + "/normal/Isl2-Sandy_C.rpl", "C"},
        {"hard falls back to easy", false, false, "hard", "A", {g + "/easy/Isl2-Sandy_E.rpl"},
         g + "/easy/Isl2-Sandy_E.rpl", "E"},
        {"the played mode first, whatever car", false, false, "easy", "A",
         {g + "/normal/Isl2-Sandy_B.rpl", g + "/easy/Isl2-Sandy_E.rpl"}, g + "/easy/Isl2-Sandy_E.rpl", "E"},
        {"a car not in the list starts at the first", false, false, "normal", "X", {g + "/normal/Isl2-Sandy_D.rpl"},
         g + "/normal/Isl2-Sandy_D.rpl", "D"},
        {"another track variant does not count", false, false, "normal", "C", {g + "/normal/Isl2-Sandy_r_B.rpl"},
         g + "/easy/Isl2-Sandy_E.rpl", ""},
    };
    for (const Case& c : cases)
    {
        s.track_user = c.user;
        s.trk_reverse = c.reversed;
        const GhostChoice got =
            ChooseGhost(s, c.mode, c.car, order, [&](const std::string& f) { return c.files.count(f) > 0; });
        // When nothing exists, the car is empty and the file is the last one tried. In the last
        // case the walk from C is C, B, D, A, E, first in normal and then in easy, so it ends at E
        // in easy.
        EXPECT_EQ(got.file, c.wantFile) << c.what;
        EXPECT_EQ(got.car, c.wantCar) << c.what;
    }
    PathManager::UserDataDir = oldUser;
}

TEST(GhostChoice, SearchOrderAlternatesAndCoversEveryPosition)
{
    // The walk starts at the given position and then takes one step after, one before, two after
    // and so on. When one side runs out, the rest of the other follows, as from 1 of 6: 1, 2, 0,
    // 3, 4, 5.
    EXPECT_EQ(GhostSearchOrder(2, 5), (std::vector<int>{2, 3, 1, 4, 0}));
    EXPECT_EQ(GhostSearchOrder(0, 5), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(GhostSearchOrder(4, 5), (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(GhostSearchOrder(1, 6), (std::vector<int>{1, 2, 0, 3, 4, 5}));
    // An empty car list gives no positions, not even the start.
    EXPECT_TRUE(GhostSearchOrder(0, 0).empty());
}
