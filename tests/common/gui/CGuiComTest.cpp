/*
 * Runs the common GUI object without a window or renderer, on a fake host that lends it settings
 * and a scene. The data and user folders are process-wide values that the object turns into track
 * paths when it is constructed, so each test sets them first and puts them back afterwards. Some
 * tests only compare path strings with made-up folders, others build small track trees on disk and
 * let the object read them. The rest cover colours picked by name, material save paths and the
 * difference between the game's and the editor's setup.
 */
#include "FakeGuiHost.h"
#include "common/PathManager.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/EditorPageHost.h"
#include "common/settings/EditorSettings.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
class CGuiComTest : public ::testing::Test
{
protected:
    // These folders need not exist, as the fixture's tests only compare strings. They must be set
    // before a test constructs its CGuiCom, which fills pathTrk from them.
    void SetUp() override
    {
        oldData = PathManager::DataDir, oldUser = PathManager::UserDataDir;
        PathManager::DataDir = "/data", PathManager::UserDataDir = "/home/u/.config/vellora3";
    }
    // The paths are static and would otherwise leak into whichever test runs next.
    void TearDown() override { PathManager::DataDir = oldData, PathManager::UserDataDir = oldUser; }
    std::string oldData, oldUser;
    FakeGuiHost host;
};
} // namespace

TEST_F(CGuiComTest, ConstructorTakesTheProgramsDataAndFillsTheTables)
{
    CGuiCom com(&host);
    // Settings and scene are the host's own objects, not copies, so a change made through either
    // side is seen by the other. The host has to outlive the object.
    EXPECT_EQ(com.settings, &host.set);
    EXPECT_EQ(com.scene, &host.sc);
    EXPECT_EQ(com.gui, nullptr);
    EXPECT_FALSE(com.guiReinit);
    EXPECT_EQ(com.pathTrk[0], "/data/tracks/");
    EXPECT_EQ(com.pathTrk[1], "/home/u/.config/vellora3/tracks/");
    EXPECT_EQ(com.sceneryIds.size(), 40u);
    EXPECT_EQ(com.sceneryColors.at("Jungle"), "#50FF50");
    EXPECT_TRUE(com.languages.empty());
}

TEST_F(CGuiComTest, TrackPathsFollowTheUserFlag)
{
    CGuiCom com(&host);
    com.listTrack = "Jng12-Tropic";
    com.listTrackUser = true;
    // With no argument the path follows listTrackUser, while 0 forces the game's folder. For the
    // preview path -1 stands for "follow the flag". PathListTrk ends without a slash, the preview
    // and TrkDir paths end with one.
    EXPECT_EQ(com.PathListTrk(), "/home/u/.config/vellora3/tracks/Jng12-Tropic");
    EXPECT_EQ(com.PathListTrk(0), "/data/tracks/Jng12-Tropic");
    EXPECT_EQ(com.PathListTrkPrv(0, "For2-Hills"), "/data/tracks/For2-Hills/preview/");
    EXPECT_EQ(com.PathListTrkPrv(-1, "For2-Hills"), "/home/u/.config/vellora3/tracks/For2-Hills/preview/");

    // The loaded track is the played setup's, not the one chosen in the menus.
    host.set.game.track = "Des4-Canyon";
    host.set.gui.track = "Isl6-Flooded";
    EXPECT_EQ(com.TrkDir(), "/data/tracks/Des4-Canyon/");
    host.set.game.track_user = true;
    EXPECT_EQ(com.TrkDir(), "/home/u/.config/vellora3/tracks/Des4-Canyon/");
}

TEST_F(CGuiComTest, SceneryColourWithoutDataTablesUsesTheNamePrefix)
{
    CGuiCom com(&host);
    std::string scenery;
    // The host has no data tables, so only the letters before the number count: Jng gives Jungle.
    // Asterisks around the name are ignored, an unknown prefix gives grey, and the scenery output
    // may be left out.
    EXPECT_EQ(com.GetSceneryColor("*Jng12-Tropic*", &scenery), "#50FF50");
    EXPECT_EQ(scenery, "Jungle");
    EXPECT_EQ(com.GetSceneryColor("Test1-Flat"), "#A0A0A0");
}

namespace
{
class QuitCounter : public FakeGuiHost
{
public:
    // Counting instead of leaving lets the test see the request and carry on.
    void Quit() override { ++quits; }
    int quits = 0;
};
} // namespace

TEST(CGuiComTracks, NoTrackAtAllQuitsTheProgramNormally)
{
    // The process id keeps runs at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vl_notracks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data" / "tracks" / "NotATrack"); // no scene.xml inside
    std::filesystem::create_directories(dir / "user" / "tracks");
    const std::string oldData = PathManager::DataDir, oldUser = PathManager::UserDataDir;

    struct Case
    {
        bool emptyFolder;
        bool any;
        int quits;
    };
    // An empty game folder asks to quit; a folder of non-tracks leaves empty lists and goes on.
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 0}})
    {
        // The user's folder is empty in both cases, so the game's folder alone decides. Its
        // entries count even when none is a track: NotATrack is enough to go on, though both lists
        // stay empty.
        PathManager::DataDir = (dir / (c.emptyFolder ? "none" : "data")).string();
        PathManager::UserDataDir = (dir / "user").string();
        std::filesystem::create_directories(dir / "none" / "tracks");
        // Made after the paths are set and anew for each case, so the count of quits starts at 0.
        QuitCounter host;
        CGuiCom com(&host);
        EXPECT_EQ(com.ReadTrackFolders(), c.any) << c.emptyFolder;
        EXPECT_EQ(host.quits, c.quits) << c.emptyFolder;
        EXPECT_TRUE(com.dataTrackNames.empty());
        EXPECT_TRUE(com.trackEntries.empty());
    }
    // There is no fixture here to restore the paths.
    PathManager::DataDir = oldData, PathManager::UserDataDir = oldUser;
    std::filesystem::remove_all(dir);
}

TEST(MaterialEditor, SavePathsOnlyForPlainNames)
{
    // An empty result means refusal, so a caller has to check for it before writing. Refused are
    // the empty name, dot names, both kinds of slash and a colon.
    EXPECT_EQ(MaterialEditor::SavePath("/c", "Road1"), "/c/materials/Road1.json");
    for (const char* bad : {"", "..", ".", "../x", "a/b", "a\\b", "c:x"})
        EXPECT_EQ(MaterialEditor::SavePath("/c", bad), "") << bad;
}

namespace
{
// The editor GUI's side of the track page, for tests without one.
class NoEditorPage : public EditorPageHost
{
public:
    // Answers that nothing is pending, listed or loaded, just enough to make the interface's pure
    // functions concrete.
    int PendingTrackStep() const override { return 0; }
    void ObjectListStep(int) override {}
    void PickListStep(int) override {}
    std::vector<PickList> PickLists() const override { return {}; }
    const SplineRoad* LoadedRoad(const std::string&, bool) const override { return nullptr; }
};
} // namespace

// The editor's common GUI: its own settings, no game settings behind them.
TEST_F(CGuiComTest, EditorBuildKeepsItsOwnSettingsAndNoGameOnes)
{
    EditorSettings own;
    NoEditorPage page;
    CGuiCom com(&host, &own, &page);
    EXPECT_EQ(com.com, &own);
    EXPECT_EQ(com.edSet, &own);
    EXPECT_EQ(com.page, &page);
    // The host still has game settings to offer, but an editor build leaves this pointer null.
    // Code shared by both programs has to go through com, which is set in either case.
    EXPECT_EQ(com.settings, nullptr);
    EXPECT_TRUE(com.Editor());
    CGuiCom game(&host);
    EXPECT_EQ(game.com, &host.set);
    EXPECT_FALSE(game.Editor());
}

TEST_F(CGuiComTest, NameColoursFollowTheTableOrderAndKeepLetterCase)
{
    CGuiCom com(&host);
    // Until the table is filled every name falls back to this colour, the same one that unmatched
    // names such as concrete get afterwards.
    EXPECT_EQ(com.MatNameColor("lava_rock"), "#A0C0E0") << "the game's table stays empty";
    com.InitMatNameColors();
    // The words are found inside the name and the first match in the table wins: waterriver gets a
    // different colour from river_bank although both contain river. Water with a capital matches
    // nothing and gets the fallback.
    const std::pair<const char*, const char*> cases[] = {
        {"lava_rock", "#FF4000"},     {"waterriver", "#60A0FF"}, {"river_bank", "#80C0FF"},
        {"road_ter", "#904000"},      {"green_ter", "#00F000"},  {"cliff_ter", "#403020"},
        {"Water", "#A0C0E0"},         {"concrete", "#A0C0E0"},   {"pyramid", "#F0C010"},
        {"space_rock", "#90C0E0"},
    };
    for (const auto& [name, colour] : cases) EXPECT_EQ(com.MatNameColor(name), colour) << name;
    // Built again with the GUI: the pairs come twice, the colours stay.
    com.InitMatNameColors();
    for (const auto& [name, colour] : cases) EXPECT_EQ(com.MatNameColor(name), colour) << name;
}

// A name is in use when either tracks folder holds a track of it, letter case and all.
TEST(CGuiComTracks, TrackExistsInEitherFolderExactCase)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vl_trackexists_" + std::to_string(::getpid()));
    // One track in each folder, so a lookup that searched only one of them would fail a case.
    for (const char* t : {"data/tracks/Test1-Flat", "user/tracks/Mine"})
    {
        std::filesystem::create_directories(dir / t);
        std::ofstream(dir / t / "scene.xml") << "<scene/>";
    }
    // A folder without scene.xml is not a track, so its name is still free.
    std::filesystem::create_directories(dir / "user" / "tracks" / "NoScene");
    const std::string oldData = PathManager::DataDir, oldUser = PathManager::UserDataDir;
    PathManager::DataDir = (dir / "data").string();
    PathManager::UserDataDir = (dir / "user").string();
    {
        FakeGuiHost host;
        CGuiCom com(&host);
        // The lists have to be read before names are looked up.
        ASSERT_TRUE(com.ReadTrackFolders());
        // The match is on the whole name: other letter case, a trailing space or an empty name
        // find nothing.
        const std::pair<const char*, bool> cases[] = {
            {"Test1-Flat", true}, {"Mine", true},       {"test1-flat", false}, {"MINE", false},
            {"Other", false},     {"NoScene", false},   {"", false},           {"Test1-Flat ", false},
        };
        for (const auto& [name, in] : cases) EXPECT_EQ(com.TrackExists(name), in) << "'" << name << "'";
    }
    PathManager::DataDir = oldData, PathManager::UserDataDir = oldUser;
    std::filesystem::remove_all(dir);
}
