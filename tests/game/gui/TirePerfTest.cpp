// The tire page changes what the performance test measures: the shipped snow tire
// loaded into the wheel's tire and saved over the asphalt one as the user's tire;
// the file holds the snow tire's every coefficient, the wheels roll on the track's
// surfaces after the reload, and the next performance run, started as its key starts
// it, drives on it: its report in the tweak window shows the slower start and the
// longer stop of a third of the grip.
#include "RaceGui.h"
#include "common/gui/MultiList2.h"
#include "common/settings/Settings.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>

namespace
{
namespace fs = std::filesystem;

class TirePerf : public RaceGuiTest
{
protected:
    // Ctrl with the restart key: the performance test on its track, run to its end;
    // the report the tweak window shows.
    std::string PerfRun()
    {
        ICS::Channel* restart = app->GlobalInput()->getChannel(3);
        EXPECT_TRUE(restart);
        if (!restart) return "";
        app->ctrlHeld = true;
        app->onChannelChanged(restart, 1.f, 0.f);
        app->ctrlHeld = false;
        app->guiShown = false;
        for (int f = 0; f < 40 && (app->loading || app->framesAfterLoad != FramesRaceRunning); ++f) Frame(0.05);
        EXPECT_EQ(app->pSet->game.track, "Test10-FlatPerf");
        EXPECT_TRUE(app->gameSim->perfTest.running);
        for (int f = 0; f < 3000 && app->gameSim->perfTest.running; ++f) Frame(0.1);
        EXPECT_FALSE(app->gameSim->perfTest.running) << "still at stage " << app->gameSim->perfTest.stage;
        Frame(0.05);
        auto* report = win->gui->findWidget<MyGUI::EditBox>("TweakPerfTest");
        return report ? report->getOnlyText().asUTF8() : "";
    }
    static float Figure(const std::string& report, const std::string& label)
    {
        const size_t at = report.find(label);
        return at == std::string::npos ? -1.f : std::strtof(report.c_str() + at + label.size(), nullptr);
    }
    // A row of a tire list, chosen as a click chooses it.
    void Choose(MyGUI::ListBox* l, const std::string& name)
    {
        for (size_t i = 0; i < l->getItemCount(); ++i)
            if (l->getItemNameAt(i).asUTF8().substr(7) == name)
            {
                l->setIndexSelected(i);
                l->eventListChangePosition(l, i);
                return;
            }
        ADD_FAILURE() << "no tire " << name;
    }
    void Click(const char* name)
    {
        auto* b = win->gui->findWidget<MyGUI::Widget>(name);
        b->eventMouseButtonClick(b);
    }
};
} // namespace

TEST_F(TirePerf, ATireSavedOnTheTirePageChangesTheNextRunsFigures)
{
    app->pSet->gui.car[0] = "HI";
    const std::string before = PerfRun();
    const float stop = Figure(before, "Stop time 100..0 kmh:"), top = Figure(before, "Top speed:");
    ASSERT_GT(stop, 1.f) << before;
    ASSERT_GT(top, 100.f) << before;
    // the report is shown on its page of the tweak window
    ASSERT_TRUE(app->mWndTweak);
    EXPECT_TRUE(app->mWndTweak->getVisible());
    ASSERT_TRUE(gui->tabTweak);
    EXPECT_EQ(gui->tabTweak->getIndexSelected(), 3u);
    // and the run's figures in the car list's stats, as a click on the car's row shows them
    {
        const fs::path stats = user / "data" / "carsim" / app->pSet->game.sim_mode / "cars" / "HI_stats.xml";
        ASSERT_TRUE(fs::exists(stats));
        ASSERT_TRUE(gui->carList);
        size_t row = MyGUI::ITEM_NONE;
        for (size_t i = 0; i < gui->carList->getItemCount(); ++i)
            if (gui->carList->getItemNameAt(i).asUTF8().substr(7) == "HI") row = i;
        ASSERT_NE(row, MyGUI::ITEM_NONE);
        gui->carList->eventListChangePosition(gui->carList, row);
        MyGUI::TextBox* topRow = gui->txStatValue[5];
        ASSERT_TRUE(topRow);
        EXPECT_TRUE(topRow->getVisible());
        const std::string shown = topRow->getCaption().asUTF8();
        EXPECT_NE(shown.find(std::to_string(int(std::lround(top)))), std::string::npos) << shown << " / " << top;
    }
    EXPECT_EQ(PerfRun(), before) << "a run again on the same tires measures the same";

    // on the tire page (the window is open since the run): snow loaded into the wheel's
    // tire, saved as the user's asphalt
    ASSERT_TRUE(app->mWndTweak->getVisible());
    Choose(gui->liTiresOrig, "snow");
    Click("TweakTireLoad");
    win->gui->findWidget<MyGUI::EditBox>("TweakTireSet")->setCaption("asphalt");
    Click("TweakTireSave");
    const fs::path saved = user / "data" / "carsim" / app->pSet->game.sim_mode / "tires" / "asphalt.tire";
    ASSERT_TRUE(fs::exists(saved));
    Frame(0.05); // the simulation rereads its data, the page its lists
    EXPECT_EQ(gui->liTiresUser->getItemCount(), 1u);
    EXPECT_NE(gui->txTireSaved->getCaption().asUTF8().find("30FF30"), std::string::npos) << "the save message stays";
    gui->ToggleTweak();
    Frame(0.05); // a pass with the window closed: the wheels' rays again
    {
        // the file read back as the simulation reads it: the shipped snow tire, value by value
        SimData& d = app->gameSim->data;
        CarTire file, shipped;
        ASSERT_TRUE(d.LoadTireFile(file, saved.parent_path().string(), "asphalt.tire"));
        ASSERT_TRUE(d.LoadTireFile(shipped, PathManager::DataDir + "/carsim/" + app->pSet->game.sim_mode + "/tires",
                                   "snow.tire"));
        for (auto [name, a, b] : {std::tuple{"a", &file.a, &shipped.a}, std::tuple{"b", &file.b, &shipped.b},
                                  std::tuple{"c", &file.c, &shipped.c}})
            for (size_t i = 0; i < b->size(); ++i) EXPECT_NEAR((*a)[i], (*b)[i], 1e-6) << name << i;
        // the track's surfaces under the wheels, not the built-in one
        const auto& contacts = app->gameSim->cars.front()->dynamics.wheelContacts;
        ASSERT_FALSE(contacts.empty());
        EXPECT_NE(contacts[0].surface, &DefaultSurface());
        EXPECT_FALSE(contacts[0].surface->name.empty());
    }

    const std::string after = PerfRun();
    // a third of the grip: longer to 100 and longer to stop from it, never faster
    EXPECT_GT(Figure(after, "Stop time 100..0 kmh:"), 1.3f * stop) << before << "\n" << after;
    EXPECT_GT(Figure(after, "0..100 kmh:"), 1.5f * Figure(before, "0..100 kmh:")) << before << "\n" << after;
    EXPECT_LT(Figure(after, "Top speed:"), top + 1.f) << before << "\n" << after;
    win->Render();
    win->SaveShot("tire_perf.png");
}
