// The career pages' track details over the game's layouts: a fixture track's road,
// terrain and reference lap in the second detail set, scored with the chosen car's
// factor in the chosen simulation; the records are only read; names that are no plain
// folder name read nothing.
#include "GuiFixture.h"
#include "MenuApp.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/gui/CGuiCom.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/app/GameGuiComHost.h"
#include "game/gui/GuiModes.h"
#include "common/gui/MultiList2.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Follows track details from the files on disk to the captions on screen. The fixture writes a
// small track into a temporary folder, builds the app and its GUI, and then points the first track
// path at that folder. Tests call the reading functions directly and compare the text boxes, set 1
// for the career pages and set 0 for the track page. The window is made once for the suite, while
// the app, the GUI and the folder are made and removed around each test.
std::string ReadAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string Tr(const std::string& s)
{
    // Expands MyGUI's #{...} tags in the current language, so the expected units match whatever
    // language is loaded.
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}

class CareerTrackInfo : public GuiTest
{
public:
    static void SetUpTestSuite() { win = std::make_unique<GuiWindow>(1280, 720); }

protected:
    void SetUp() override
    {
        // Comes before the app is made. The user folder lies under the temporary root, where the
        // tests put the records they expect to be read.
        menuapp::UseGameData(root / "user");
        // The fixture: the flat test track's scene with a road of known statistics.
        const fs::path trk = root / "tracks" / "Test1-Flat";
        fs::create_directories(trk);
        fs::create_directories(root / "user" / "records" / "normal");
        fs::copy_file(PathManager::DataDir + "/tracks/Test1-Flat/scene.xml", trk / "scene.xml");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(trk / "road.xml") << "<road>\n  <mrg loop=\"1\"/>\n"
                                           "  <stats length=\"640\" width=\"12\" height=\"3\" onTer=\"100\"/>\n"
                                           "  <txt desc=\"Fixture oval\" adv=\"Brake late\"/>\n</road>\n";
        app = menuapp::Make(win->gui);
        gui = menuapp::MakeGui(*app);
        ASSERT_TRUE(gui->bGuiReady);
        // From here Test1-Flat means the folder written above, with its 640 m road, and not the
        // shipped track.
        app->guiCom->pathTrk[0] = (root / "tracks").string() + "/";
        errorsBefore = win->Errors();
    }
    void TearDown() override
    {
        EXPECT_EQ(win->Errors(), errorsBefore) << "see " << win->logPath;
        // The errors are compared before this, while the GUI still stands. Inside the callback
        // guiCom goes before its host.
        menuapp::Destroy(win->gui, app, gui, [&] {
            app->guiCom.reset();
            app->guiComHost.reset();
        });
        fs::remove_all(root);
        GuiTest::TearDown();
    }
    std::string Detail(size_t i) const
    {
        MyGUI::TextBox* t = app->guiCom->stSet[1][i];
        // A missing box gives a readable text instead of a null access, so the comparison fails
        // and names the index.
        return t ? t->getCaption().asUTF8() : "(missing st" + std::to_string(i) + ")";
    }

    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("vl_careerinfo_" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    std::unique_ptr<CGui> gui;
    int errorsBefore = 0;
};
} // namespace

TEST_F(CareerTrackInfo, ShowsTheFixtureTrackWithTheCarsFactorOfTheSimulation)
{
    // Reference lap 40 s (tracks.ini), the cars table's magic 0.01; car HI: easy 0.96, normal 1.
    const struct
    {
        const char* simMode;
        const char* refLap;
    } cases[] = {{"normal", "0:40.40"}, {"easy", "0:42.08"}};
    // The expected laps agree with 40 s * 1.01 / factor: 40.40 for factor 1, and 42.08 for 0.96.
    // The speed uses the plain 40 s, so it is the same in both: 640 / 40 = 16 m/s = 57.6 km/h,
    // shown as 58 and padded to three characters.
    for (const auto& c : cases)
    {
        app->pSet->gui.sim_mode = c.simMode;
        app->pSet->gui.car[0] = "HI";
        ASSERT_TRUE(gui->ReadTrackInfoFor("Test1-Flat", false)) << c.simMode;
        EXPECT_EQ(Detail(9), c.refLap) << c.simMode;
        EXPECT_EQ(Detail(0), "0.6" + Tr(" #{UnitKm}")) << c.simMode;
        EXPECT_EQ(Detail(10), " 58" + Tr(" #{UnitKmh}")) << "640 m in 40 s";
    }
    MyGUI::EditBox* desc = app->guiCom->trkDesc[1];
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->getCaption().asUTF8(), "Fixture oval");
}

TEST_F(CareerTrackInfo, ReadingTheDetailsNeverWritesTheRecords)
{
    const fs::path records = root / "user" / "records" / "normal" / "Test1-Flat.txt";
    app->pSet->gui.sim_mode = "normal";
    ASSERT_TRUE(gui->ReadTrackInfoFor("Test1-Flat", true));
    EXPECT_FALSE(fs::exists(records)) << "no records: none are made";

    std::ofstream(records) << "[ HI_rev ]\nsector 0 = 39\n";
    // Rewriting the same text would leave the contents equal, so the time stamp is compared as
    // well.
    const auto written = fs::last_write_time(records);
    const std::string before = ReadAll(records);
    ASSERT_TRUE(gui->ReadTrackInfoFor("Test1-Flat", true));
    EXPECT_EQ(fs::last_write_time(records), written);
    EXPECT_EQ(ReadAll(records), before);
}

TEST_F(CareerTrackInfo, NamesThatAreNoPlainFolderReadNothing)
{
    ASSERT_TRUE(gui->ReadTrackInfoFor("Test1-Flat", false));
    const std::string shown = Detail(0);
    // "../tracks/Test1-Flat" leads back to the existing fixture, so it must be refused for its
    // form and not because the track is missing. After each refusal the details shown before must
    // still stand.
    for (const char* bad : {"", ".", "..", "../tracks/Test1-Flat", "Test1-Flat/..", "a\\b", "/tmp"})
    {
        EXPECT_FALSE(gui->ReadTrackInfoFor(bad, false)) << bad;
        EXPECT_EQ(Detail(0), shown) << bad;
    }
}

TEST_F(CareerTrackInfo, TrackPageScoresTheStoredBestLapAsALapAtSpeed)
{
    // Best 39 s + 1 s against the reference 40 s: exactly the reference, 10 points.
    std::ofstream(root / "user" / "records" / "normal" / "Test1-Flat.txt") << "[ HI ]\nsector 0 = 39\n";
    app->pSet->gui.sim_mode = "normal";
    app->pSet->gui.car[0] = "HI";
    // Forward driving matches the section "[ HI ]"; reversed laps have a section of their own, as
    // "[ HI_rev ]" above.
    app->pSet->gui.trk_reverse = false;
    app->guiCom->listTrack = "Test1-Flat";
    app->guiCom->listTrackUser = false;
    app->guiCom->ReadTrackInfo();
    const auto& st = app->guiCom->stSet[0];
    ASSERT_TRUE(st[11] && st[13]);
    // The best lap is shown as stored; the added second counts only for the score.
    EXPECT_EQ(st[11]->getCaption().asUTF8(), "0:39.00");
    EXPECT_EQ(st[13]->getCaption().asUTF8(), "10.0");
}

TEST_F(CareerTrackInfo, ChoosingAStageShowsItsTrack)
{
    // The championships use shipped tracks, which the fixture folder lacks, so the path goes back
    // to the game's data.
    app->guiCom->pathTrk[0] = PathManager::DataDir + "/tracks/";
    app->pSet->menu = MenuChampionship;
    app->pSet->ch_all = true;
    gui->FillChampionshipList();
    MyGUI::MultiList2* champs = gui->liChamps;
    ASSERT_TRUE(champs && gui->liStages && gui->txStageNum);
    const auto& all = app->sc->data->champs->all;
    const vl::Championship* tour = nullptr;
    for (size_t r = 0; r < champs->getItemCount() && !tour; ++r)
    {
        // A row is not an index into the full list, so SelectedEvent translates it; a negative
        // result names no event. The search stops at the first championship with two stages, as
        // the second one is chosen below.
        const int u = gui->SelectedEvent(champs, r, all.size(), "champ");
        if (u >= 0 && all[size_t(u)].tracks.size() >= 2)
        {
            champs->setIndexSelected(r);
            gui->ChampionshipSelected(champs, r);
            tour = &all[size_t(u)];
        }
    }
    ASSERT_TRUE(tour) << "a championship of two stages or more";
    MyGUI::TextBox* terrain = app->guiCom->stSet[1][1];
    ASSERT_TRUE(terrain);
    // Emptied first, so that any text found at the end was written by choosing the stage.
    terrain->setCaption("");
    gui->liStages->setIndexSelected(1);
    gui->StageSelected(gui->liStages, 1);
    EXPECT_EQ(gui->chosenTrack, tour->tracks[1].name);
    EXPECT_FALSE(gui->chosenTrackUser);
    EXPECT_EQ(gui->txStageNum->getCaption().asUTF8(), "2 / " + std::to_string(tour->tracks.size()));
    EXPECT_NE(terrain->getCaption().asUTF8(), "") << "the stage track's terrain size";
}
