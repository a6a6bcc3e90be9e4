// The tweak window over the shipped car file and simulation data: the car's text is
// shown over the pages and saved as a user copy that the next race loads; a save
// that can't be written warns and restarts nothing; the tire and surface pages list
// and edit the running simulation's data.
#include "GamePage.h"
#include "common/config/CfgFile.h"
#include "common/gui/Slider.h"
#include "common/settings/Settings.h"
#include "game/gui/tweak/CarPages.h"
#include "game/gui/tweak/TireFile.h"
#include "vehicle/GameSim.h"
#include "vehicle/SimData.h"
#include <MyGUI.h>

namespace fs = std::filesystem;

namespace
{
class TweakPages : public GamePage
{
protected:
    void SetUp() override
    {
        GamePage::SetUp();
        app->pSet->game = app->pSet->gui; // the played setup, as a race start copies it
        app->gameSim = std::make_unique<GameSim>(app->pSet);
        app->gameSim->ReloadSimData(); // the shipped tires and surfaces
        gui->InitGui();
        gui->ToggleTweak(); // shown: the pages are filled
        win->Render();
    }
    void TearDown() override
    {
        app->simLoop.EndLoading();
        GamePage::TearDown();
    }
    std::string Pages()
    {
        std::string all;
        for (MyGUI::EditBox* e : gui->edCar)
            if (e) all += e->getOnlyText().asUTF8();
        return all;
    }
    std::string CarFile() const
    {
        const Settings& s = *app->pSet;
        return PathManager::DataDir + "/carsim/" + s.game.sim_mode + "/cars/" + s.game.car[0] + ".car";
    }
    fs::path UserCar() const
    {
        const Settings& s = *app->pSet;
        return user / "data" / "carsim" / s.game.sim_mode / "cars" / (s.game.car[0] + ".car");
    }
};
} // namespace

TEST_F(TweakPages, CarTextSavedAsTheUserCopyThatTheNextRaceLoads)
{
    ASSERT_TRUE(app->mWndTweak && app->mWndTweak->getVisible());
    const std::string file = ReadFile(CarFile());
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(Pages(), file) << "the pages hold the file, line by line";
    int filled = 0;
    for (MyGUI::EditBox* e : gui->edCar) filled += e && !e->getOnlyText().empty();
    EXPECT_GT(filled, 6) << "spread over the pages";
    EXPECT_NE(gui->txTweakPath->getCaption().asUTF8().find("Original"), std::string::npos);
    win->SaveShot("tweak_car.png");

    // an edit on the last page, with a colour-like comment that must survive
    MyGUI::EditBox* last = gui->edCar.back();
    last->setCaption(last->getCaption() + "## tuned ##E5F4FF\n");
    gui->SaveCar();
    EXPECT_EQ(ReadFile(UserCar()), file + "# tuned #E5F4FF\n");
    EXPECT_TRUE(app->loading) << "the race starts again";
    app->simLoop.EndLoading();

    std::string path;
    EXPECT_TRUE(gui->GetCarPath(&path, nullptr, nullptr, app->pSet->game.car[0], false));
    EXPECT_EQ(path, UserCar().string()) << "what the next race's car loads";
    EXPECT_EQ(app->carHost.carPath ? app->carHost.carPath(app->pSet->game.car[0], false) : path, path);
    app->ctrlHeld = true; // shown again with Ctrl: read again
    gui->ToggleTweak();
    gui->ToggleTweak();
    app->ctrlHeld = false;
    EXPECT_NE(gui->txTweakPath->getCaption().asUTF8().find("User copy"), std::string::npos);
    EXPECT_EQ(Pages(), file + "# tuned #E5F4FF\n");
}

TEST_F(TweakPages, FailedCarSaveWarnsAndRestartsNothing)
{
    // a file where the user's cars folder should be
    fs::create_directories(UserCar().parent_path().parent_path());
    std::ofstream(UserCar().parent_path()) << "in the way";
    gui->SaveCar();
    win->Render();
    EXPECT_FALSE(app->loading);
    EXPECT_TRUE(Shows("Not saved"));
    EXPECT_EQ(ReadFile(UserCar().parent_path()), "in the way");
}

TEST_F(TweakPages, TireAndSurfaceListsEditTheRunningSimulation)
{
    const SimData& d = app->gameSim->data;
    ASSERT_FALSE(d.tires.empty());
    ASSERT_FALSE(d.surfaces.empty());
    EXPECT_EQ(gui->liTiresOrig->getItemCount() + gui->liTiresUser->getItemCount(), d.tires.size());
    EXPECT_EQ(gui->cmbSuTire->getItemCount(), d.tires.size());
    EXPECT_EQ(gui->liSurfaces->getItemCount(), d.surfaces.size());
    ASSERT_EQ(gui->cmbSuType->getItemCount(), 7u);
    EXPECT_EQ(gui->cmbSuType->getItemNameAt(0), "[none]");
    EXPECT_EQ(gui->cmbSuType->getItemNameAt(6), "Cobbles");

    //  a surface chosen: the sliders edit it, the combo boxes set its type and tire
    const size_t k = d.surfaces.size() - 1;
    gui->liSurfaces->eventListChangePosition(gui->liSurfaces, k);
    auto* s = Find<MyGUI::Slider>("SuFrict");
    ASSERT_TRUE(s);
    s->eventValueChanged(s, 1.f);
    EXPECT_FLOAT_EQ(d.surfaces[k].frictionTread, 1.5f);
    gui->cmbSuType->eventComboAccept.m_event(gui->cmbSuType, size_t(6));
    EXPECT_EQ(d.surfaces[k].type, 6);
    gui->cmbSuTire->eventComboAccept.m_event(gui->cmbSuTire, size_t(0));
    EXPECT_EQ(d.surfaces[k].tire, &d.tires[0]);

    //  a reference tire chosen in one list clears the other's choice
    MyGUI::ListBox* orig = gui->liTiresOrig;
    ASSERT_GT(orig->getItemCount(), 0u);
    orig->setIndexSelected(0);
    orig->eventListChangePosition(orig, 0);
    EXPECT_EQ(d.refTireName, d.tires[0].name);
    EXPECT_EQ(gui->liTiresUser->getIndexSelected(), MyGUI::ITEM_NONE);

    //  without a car on a surface no tire is saved
    Find<MyGUI::EditBox>("TweakTireSet")->setCaption("mine");
    gui->SaveTire();
    EXPECT_FALSE(fs::exists(user / "data" / "carsim" / app->pSet->game.sim_mode / "tires" / "mine.tire"));

    //  a reset reloads everything from the files
    gui->OnTireReset(nullptr);
    EXPECT_TRUE(app->gameSim->reloadRequested);
    win->SaveShot("tweak_surfaces.png");
}

TEST(TireFile, ReadBackByTheSimulationsReader)
{
    SimData d;
    ASSERT_TRUE(d.LoadTires(PathManager::DataDir.empty() ? std::string(VL_SOURCE_DIR) + "/data" : PathManager::DataDir,
                            "/nonexistent", "normal"));
    ASSERT_FALSE(d.tires.empty());
    CarTire t = d.tires[0];
    t.a[2] = 1.5e-05;
    t.b[1] = 1234.5678;
    const std::string text = TireFileText(t);
    EXPECT_NE(text.find("\na2=1.5e-05\t# Lateral friction coefficient at load = 0 (*1000)  2\n"), std::string::npos);
    EXPECT_NE(text.find("\na7="), std::string::npos);
    EXPECT_NE(text.find("# Curvature at load = 0\t A7\n"), std::string::npos);
    EXPECT_NE(text.find("\nb1=1234.57\t"), std::string::npos);
    EXPECT_EQ(text.rfind("[ params ]\n#--------\tLateral force\n", 0), 0u);

    const fs::path dir = fs::temp_directory_path() / ("vl_tire_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "mine.tire") << text;
    CarTire back;
    ASSERT_TRUE(d.LoadTireFile(back, dir.string(), "mine.tire"));
    for (size_t i = 0; i < t.a.size(); ++i) EXPECT_NEAR(back.a[i], t.a[i], std::abs(t.a[i]) * 1e-5) << "a" << i;
    for (size_t i = 0; i < t.b.size(); ++i) EXPECT_NEAR(back.b[i], t.b[i], std::abs(t.b[i]) * 1e-5) << "b" << i;
    for (size_t i = 0; i < t.c.size(); ++i) EXPECT_NEAR(back.c[i], t.c[i], std::abs(t.c[i]) * 1e-5) << "c" << i;
    fs::remove_all(dir);
}

TEST(CarPages, SplitKeepsTheLinesInOrder)
{
    struct Case
    {
        std::vector<std::string> file;
        int firstFilledPage;
    } cases[] = {
        {{"[ collision ]", "a = 1", "", "[ engine ]", "b = 2", "torque-val-mul = 1", "t = 3", "", "[ tire ]", "x"}, 1},
        {{"[ hover ]", "a", "[ hover_h ]", "b"}, 1},
        {{"x", "y"}, 1},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> lines;
        std::string joined;
        for (const std::string& l : c.file) lines.push_back(carpages::ToEdit(l)), joined += lines.back();
        const carpages::PageTexts pages = carpages::Split(lines);
        std::string back;
        int first = -1;
        for (int i = 0; i < carpages::Pages; ++i)
        {
            back += pages[size_t(i)];
            if (first < 0 && !pages[size_t(i)].empty()) first = i;
        }
        EXPECT_EQ(back, joined);
        EXPECT_EQ(first, c.firstFilledPage) << c.file[0];
    }
    EXPECT_EQ(carpages::ToEdit("# c #E5F4FF"), "## c ##E5F4FF\n");
}
