/*
 * Runs the whole set of data tables against the game's real data folder, and the difficulty
 * estimate against tables filled by hand. The first fixture redirects the shared folder settings,
 * so DataSets::Load reads game files while user files go to a temporary folder. The log lines and
 * the loaded tables are then compared with counts written here, so adding or removing game data
 * means updating those numbers. Other tests cross-check the data: car filters against cars,
 * surface names against the simulation, and car files against the table.
 */
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/data/FluidsXml.h"
#include "common/data/PresetsXml.h"
#include "common/data/ReverbsXml.h"
#include "common/data/UserTracksXml.h"
#include "common/config/CfgFile.h"
#include "common/settings/PaintsIni.h"
#include "common/PathManager.h"
#include "../testutil/LogLines.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vl;
namespace fs = std::filesystem;

namespace
{
// Points PathManager at the game's data folder and an empty user folder.
class GameFolders : public ::testing::Test
{
protected:
    // The folders are static members of PathManager, shared by the whole process. They are saved
    // first, in the order TearDown reads them back by index, so that tests run later find them
    // unchanged.
    void SetUp() override
    {
        saved = {PathManager::DataDir, PathManager::GameConfigDir, PathManager::UserConfigDir,
                 PathManager::UserDataDir};
        user = fs::temp_directory_path() / ("vl_ds_" + std::to_string(getpid()));
        fs::create_directories(user);
        PathManager::DataDir = std::string(VL_SOURCE_DIR) + "/data";
        PathManager::GameConfigDir = PathManager::DataDir + "/config";
        // Both user folders are the same temporary one, so a user file such as paints.ini lies
        // directly in it.
        PathManager::UserConfigDir = PathManager::UserDataDir = user.string();
    }
    void TearDown() override
    {
        PathManager::DataDir = saved[0], PathManager::GameConfigDir = saved[1];
        PathManager::UserConfigDir = saved[2], PathManager::UserDataDir = saved[3];
        fs::remove_all(user);
    }
    std::vector<std::string> saved;
    fs::path user;
};
} // namespace

TEST_F(GameFolders, LoadLogsTheCountsOfTheGameData)
{
    // Surface ids count from 1 in this map, while a fluid's surfaceId is one less: Ice is 10 here
    // and the ice fluid must come out as 9.
    SurfaceMap surf{{"Default", 1}, {"Asphalt", 2}, {"Grass", 3}, {"Ice", 10}};
    DataSets ds;
    LogCapture log;
    ds.Load(&surf, false);

    EXPECT_TRUE(HasLine(log, "L*** Loaded Fluids: 5"));
    EXPECT_TRUE(HasLine(log, "L*** Loaded Vegetation collisions: 6"));
    EXPECT_TRUE(HasLine(log, "L*** Loaded Reverbs sets: 4"));
    EXPECT_TRUE(
        HasLine(log, "L*** Loaded Presets  sky: 3  ter: 8  road: 5  grass: 3  veget: 6  obj: 5  col: 3"));
    // The paint count is taken from the loaded table, so this line checks that log and table
    // agree, and the next one that they are not both empty.
    EXPECT_TRUE(HasLine(log, "L*** Loaded game Paints: " + std::to_string(ds.paints->paints.size())));
    EXPECT_FALSE(ds.paints->paints.empty());
    EXPECT_TRUE(HasLine(log, "L*** Loaded Championships: 4"));
    EXPECT_TRUE(HasLine(log, "L*** Loaded Challenges: 3"));
    EXPECT_TRUE(HasLine(log, "L*** Loaded Collections: 2"));
    EXPECT_EQ(CountStarting(log, "!!  Cha"), 0); // every stage names a listed track
    EXPECT_EQ(CountStarting(log, "! Warning: Surface not found"), 0);

    EXPECT_EQ(ds.fluids->fls.size(), 5u);
    EXPECT_TRUE(ds.fluids->HasMaterial("Water_lq"));
    // flMap also holds positions counted from 1, so one is taken off before indexing the list.
    EXPECT_EQ(ds.fluids->fls[ds.fluids->flMap.at("ice") - 1].surfaceId, 9);
    EXPECT_EQ(ds.tracks->trks.size(), 5u);
    EXPECT_EQ(ds.tracks->trks[0].name, "Test1-Flat");
    EXPECT_TRUE(ds.tracks->Find("Test10-FlatPerf"));
    EXPECT_TRUE(ds.tracks->Find("Isl6-Flooded"));
    // Test1-Flat and Test10-FlatPerf are test tracks and are not counted, which leaves 3 of 5.
    EXPECT_EQ(ds.tracks->realCount, 3);
    EXPECT_EQ(ds.userTracks->trks.size(), 5u); // no user file yet
    for (const char* car : {"HI", "ES"}) EXPECT_TRUE(ds.cars->Find(car)) << car;
    EXPECT_TRUE(ds.presets->GetCollect("gem1b"));
    EXPECT_TRUE(ds.reverbs->Find("Forest"));
}

// A challenge whose filter lets no car through could not be driven, so each one must accept at
// least one car of the game's table.
TEST_F(GameFolders, CareerCarFiltersAllowSomeGameCar)
{
    DataSets ds;
    // The surface map may be null; the tables tested here do not need it.
    ds.Load(nullptr, false);
    for (const Challenge& c : ds.challs->all)
    {
        bool any = false;
        for (const CarInfo& car : ds.cars->cars) any |= c.cars.IsAllowed(*ds.cars, car.id);
        EXPECT_TRUE(any) << c.name;
    }
}

TEST_F(GameFolders, UserRatingsSurviveASaveAndLoad)
{
    {
        DataSets ds;
        ds.Load(nullptr, false);
        ds.userTracks->trks[2].rate = 4;
        ds.SaveUserTracks();
    }
    DataSets ds;
    ds.Load(nullptr, false);
    EXPECT_EQ(ds.userTracks->trks[2].rate, 4);
}

TEST_F(GameFolders, UserPaintsUnlessTheGamesAreAsked)
{
    DataSets ds;
    ds.LoadPaints(false);
    size_t game = ds.paints->paints.size();
    // The user set is cut down to one paint below. With more than one game paint, the sizes tell
    // which of the two files was read.
    ASSERT_GT(game, 1u);
    ds.paints->paints.resize(1);
    ds.paints->Save((user / "paints.ini").string());

    // Capturing starts after the first load and the save, so the lines found below come from the
    // two later loads.
    LogCapture log;
    ds.LoadPaints(false);
    EXPECT_EQ(ds.paints->paints.size(), 1u);
    EXPECT_TRUE(HasLine(log, "L*** Loaded user Paints: 1"));
    // With true the game's paints are read although a user file exists, and they replace the
    // single user paint.
    ds.LoadPaints(true);
    EXPECT_EQ(ds.paints->paints.size(), game);
    EXPECT_TRUE(HasLine(log, "L*** Loaded game Paints: " + std::to_string(game)));
}

TEST_F(GameFolders, CheckFlagRunsTheDrivabilityCheck)
{
    DataSets ds;
    LogCapture log;
    ds.Load(nullptr, true);
    EXPECT_TRUE(HasLine(log, "))) Checking: tracks.ini"));
    EXPECT_TRUE(HasLine(log, "))) Checking for low drivability in all challs, tracks, cars"));
    EXPECT_FALSE(HasLine(log, "! Missing trk gho for: Isl6-Flooded")); // the build makes every track's ghost
}

// Fills the car and track tables by hand instead of loading them, so the expected estimates depend
// only on the ratings given here. The three tracks differ only in name and scenery, which isolates
// the effect of the scenery text.
class Difficulty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddTrack("Tr-Plain", "Grass", 3, 0);
        AddTrack("Tr-Snow", "WinterWet", 3, 0);
        AddTrack("Tr-Snow2", "winter", 3, 0);
    }
    void AddTrack(const std::string& name, const std::string& scenery, int narrow, int obstacles)
    {
        TrackInfo t;
        t.name = name, t.scenery = scenery, t.narrow = narrow, t.obstacles = obstacles;
        ds.tracks->trks.push_back(t);
        // The size after the push is the position counted from 1, as the lookup maps expect it.
        // Setting the map before the push would point one entry too low.
        ds.tracks->trkmap[name] = (int)ds.tracks->trks.size();
    }
    void AddCar(const std::string& id, int w, float s, int o)
    {
        CarInfo c;
        c.id = id, c.w = w, c.s = s, c.o = o;
        ds.cars->cars.push_back(c);
        ds.cars->carmap[id] = (int)ds.cars->cars.size();
    }
    DataSets ds;
};

TEST_F(Difficulty, EstimateFromCarAndTrackRatings)
{
    AddCar("W3", 3, 5.f, 4);
    AddCar("W5", 5, 5.f, 4);
    AddCar("W5s", 5, 9.f, 4);
    AddCar("W5o1", 5, 9.f, 1);
    EXPECT_FLOAT_EQ(ds.CarTrackDifficulty("W3", "Tr-Plain", false), 0.f);
    // W5 exceeds 3 by 2 and the track's narrow is 3, so 0.8 * 2 / 3 * 3 / 3 gives 0.533. W3 has no
    // excess and gets 0.
    EXPECT_NEAR(ds.CarTrackDifficulty("W5", "Tr-Plain", false), 0.8f * 2 / 3 * 3 / 3, 1e-6f);
    EXPECT_FLOAT_EQ(ds.CarTrackDifficulty("W5s", "Tr-Snow", false), 1.f); // 0.53 + 0.7, limited
    // This car differs from W5s only in o, 1 instead of 4, and with that the 0.7 for the winter
    // scenery is not added.
    EXPECT_NEAR(ds.CarTrackDifficulty("W5o1", "Tr-Snow", false), 0.5333333f, 1e-6f);
    EXPECT_NEAR(ds.CarTrackDifficulty("W5s", "Tr-Snow2", false), 0.5333333f, 1e-6f); // case matters
    // The result -1 stands apart from the range 0 to 1. It is given here for the flag set to true,
    // and below for an unknown car or track.
    EXPECT_FLOAT_EQ(ds.CarTrackDifficulty("W5", "Tr-Plain", true), -1.f);
    EXPECT_FLOAT_EQ(ds.CarTrackDifficulty("XX", "Tr-Plain", false), -1.f);
    EXPECT_FLOAT_EQ(ds.CarTrackDifficulty("W5", "Nowhere", false), -1.f);
}

TEST_F(GameFolders, DataNamesOnlySurfacesTheSimulationKnows)
{
    CfgFile surfaces;
    ASSERT_TRUE(surfaces.Load(PathManager::DataDir + "/carsim/normal/surfaces.cfg"));
    std::vector<std::string> names;
    surfaces.ListSections(names);
    SurfaceMap surf;
    // Ids are numbered from 1 in the order of the sections, the same form as the small map written
    // out in the first test.
    for (size_t i = 0; i < names.size(); ++i) surf[names[i]] = (int)i + 1;

    DataSets ds;
    LogCapture log;
    ds.Load(&surf, false);
    EXPECT_EQ(CountStarting(log, "! Warning: Surface not found"), 0);
    for (const PTer& t : ds.presets->ter.list) EXPECT_TRUE(surf.count(t.surfName)) << t.texFile;
    for (const PRoad& r : ds.presets->road.list) EXPECT_TRUE(surf.count(r.surfName)) << r.mtr;
}

// The comparison runs both ways: each .car file needs a table entry, and each table entry needs
// its file. Checking one way would miss extras on the other side.
TEST_F(GameFolders, CarsTableAndSimulationCarsMatch)
{
    DataSets ds;
    ds.Load(nullptr, false);
    std::vector<std::string> files;
    PathManager::DirList(PathManager::DataDir + "/carsim/normal/cars", files, ".car");
    // An empty list would let the loop below pass without checking anything, for instance after a
    // wrong folder name.
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files)
        EXPECT_TRUE(ds.cars->Find(f.substr(0, f.size() - 4))) << f << " has no cars.xml entry";
    for (const CarInfo& c : ds.cars->cars)
        EXPECT_TRUE(PathManager::FileExists(PathManager::DataDir + "/carsim/normal/cars/" + c.id + ".car")) << c.id;
    EXPECT_EQ(ds.cars->cars[0].id, "HI");
}
