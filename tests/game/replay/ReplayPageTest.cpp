// The replays page over the game's real layouts with a race driven headless: the
// race is saved under a typed name, listed, renamed (never out of the replays
// folder), loaded and played by the page's buttons, paused, sent to its start and
// scrubbed; the played car follows the recorded poses.
#include "RaceGui.h"
#include "common/gui/Slider.h"
#include "MenuApp.h"
#include "common/AxisConvert.h"
#include "common/replay/Replay2.h"
#include "game/car/CarModel.h"
#include "game/replay/ReplayPage.h"
#include "vehicle/GameSim.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include <MyGUI.h>
#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <functional>

namespace
{
namespace fs = std::filesystem;

class ReplayPageTest : public RaceGuiTest
{
protected:
    void SetUp() override
    {
        RaceGuiTest::SetUp();
        app->UpdateReplayPlayback(0.f); // the page binds itself to the build, as each frame does
        ASSERT_TRUE(app->replayPage);
    }
    void Load()
    {
        for (int frame = 0; frame < 40 && app->framesAfterLoad != FramesRaceRunning; ++frame)
        {
            if (app->loading) app->RunLoadingStage();
            if (!app->loading) app->StepAfterLoad();
        }
        ASSERT_EQ(app->framesAfterLoad, FramesRaceRunning);
    }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
        {
            // as each frame: the menu's state and the keys' controls handed to the simulation
            app->guiShownNow = bool(app->guiShown);
            app->playerInput->HandleInput(
                [&]
                {
                    for (int p = 0; p < BaseApp::Players; ++p) app->PlayerInputSystem(p)->update(0.05f);
                });
            app->PostStep();
            app->gameSim->oneLoop(0.05);
            app->UpdateReplayPlayback(0.05f);
        }
    }
    template <class T> T* W(const char* name) { return win->gui->findWidget<T>(name); }
    void Name(const std::string& n) { W<MyGUI::EditBox>("RplNameEdit")->setCaption(n); }
    // A click as the widget reports it (the window is smaller than the menus).
    void Click(const char* name)
    {
        MyGUI::Widget* w = W<MyGUI::Widget>(name);
        w->eventMouseButtonClick(w);
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(user / "replays")) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Message boxes are modal: each is answered by its first button; how many there were.
    int CloseMessages()
    {
        std::vector<MyGUI::Widget*> boxes;
        for (auto e = win->gui->getEnumerator(); e.next();)
        {
            MyGUI::Widget* w = e.current();
            const std::string& n = w->getName();
            if (w->getVisible() && n.size() >= 5 && n.compare(n.size() - 5, 5, "_Main") == 0 &&
                w->castType<MyGUI::Window>(false))
                boxes.push_back(w);
        }
        const std::function<MyGUI::Widget*(MyGUI::Widget*)> button = [&](MyGUI::Widget* w) -> MyGUI::Widget*
        {
            for (size_t k = 0; k < w->getChildCount(); ++k)
            {
                MyGUI::Widget* c = w->getChildAt(k);
                if (c->getVisible() && c->castType<MyGUI::Button>(false)) return c;
                if (MyGUI::Widget* b = button(c)) return b;
            }
            return nullptr;
        };
        for (MyGUI::Widget* w : boxes)
            if (MyGUI::Widget* b = button(w)) b->eventMouseButtonClick(b);
        return int(boxes.size());
    }
};
} // namespace

TEST_F(ReplayPageTest, SaveListRenameLoadPauseRewindAndScrub)
{
    // a short race, driven, then the menu: the race stands while it shows
    Settings& s = *app->pSet;
    s.gui.track = "Test1-Flat";
    s.gui.car[0] = "HI";
    s.gui.pre_time = 0.f;
    ASSERT_TRUE(app->NewGame(false, false));
    Load();
    app->guiShown = false;
    SDL_Event up{};
    up.type = up.key.type = SDL_KEYDOWN;
    up.key.state = SDL_PRESSED;
    up.key.keysym.sym = SDLK_UP;
    up.key.keysym.scancode = SDL_SCANCODE_UP;
    app->onKeyDown(up); // the throttle's default key
    Run(3.0);
    up.type = up.key.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    app->onKeyUp(up);
    app->guiShown = true;
    gui->GuiShortcut(MenuReplays, 1, -2, -1);
    Run(0.1);
    ASSERT_TRUE(app->simPaused);
    const int frames = app->replay.GetNumFrames();
    ASSERT_GT(frames, 20);
    {
        vl::ReplayFrame a, b;
        ASSERT_TRUE(app->replay.GetFrame(0.1f, a, 0));
        ASSERT_TRUE(app->replay.GetFrame(app->replay.GetTimeLength(), b, 0));
        const float moved = std::hypot(b.pos[0] - a.pos[0], b.pos[1] - a.pos[1]);
        ASSERT_GT(moved, 1.f) << "the car drove";
    }

    Name("fast");
    Click("RplSave");
    ASSERT_TRUE(fs::exists(user / "replays" / "Test1-Flat_fast.rpl")) << "saved under track and typed name";
    EXPECT_EQ(CloseMessages(), 0);
    Click("RplSave");
    EXPECT_EQ(CloseMessages(), 1) << "saving again under that name is refused";
    Name("../../evil");
    Click("RplSave");
    EXPECT_EQ(CloseMessages(), 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"Test1-Flat_fast.rpl"}) << "a name with folders saves nothing";

    // listed in the colour of its track, chosen by the list key
    auto* list = W<MyGUI::ListBox>("RplList");
    ASSERT_EQ(list->getItemCount(), 1u);
    EXPECT_EQ(list->getItemNameAt(0).asUTF8().substr(7), "Test1-Flat_fast");
    gui->ListNext(1);
    EXPECT_EQ(app->replayPage->Selected(), "Test1-Flat_fast");
    EXPECT_NE(W<MyGUI::TextBox>("RplName")->getCaption().asUTF8().find("Test1-Flat"), std::string::npos);
    EXPECT_NE(W<MyGUI::TextBox>("RplName")->getCaption().asUTF8().find("Hillrunner"), std::string::npos)
        << "the car by the name the car list shows";
    {
        const std::string more = W<MyGUI::TextBox>("RplInfo2")->getCaption().asUTF8();
        const double mb = double(fs::file_size(user / "replays" / "Test1-Flat_fast.rpl")) / 1e6;
        char size[16];
        std::snprintf(size, sizeof size, "%5.2f MB", mb);
        EXPECT_NE(more.find(std::string("File size: ") + size), std::string::npos) << more;
        EXPECT_NE(more.find("Version: 30"), std::string::npos) << more;
    }
    for (const char* n : {"RplName", "RplInfo", "RplInfo2"})
    {
        // every line of the chosen replay's texts shows whole, the first one too
        auto* t = W<MyGUI::TextBox>(n);
        EXPECT_LE(t->getTextSize().height, t->getTextRegion().height + 1) << n << " cuts its lines";
    }

    struct Rename
    {
        const char* to;
        int messages;
        std::vector<std::string> after;
    } renames[] = {
        {"../moved", 1, {"Test1-Flat_fast.rpl"}},
        {"sub/moved", 1, {"Test1-Flat_fast.rpl"}},
        {"Test1-Flat_fast", 1, {"Test1-Flat_fast.rpl"}},
        {"Test1-Flat_best", 0, {"Test1-Flat_best.rpl"}},
    };
    for (const Rename& r : renames)
    {
        gui->ListNext(1);
        Name(r.to);
        Click("RplRename");
        EXPECT_EQ(CloseMessages(), r.messages) << r.to;
        EXPECT_EQ(Files(), r.after) << r.to;
    }
    EXPECT_FALSE(fs::exists(user / "moved.rpl"));

    // loaded by its button: the replay's race plays, the car where the frames put it
    gui->ListNext(1);
    ASSERT_EQ(app->replayPage->Selected(), "Test1-Flat_best");
    Click("RplLoad");
    Load();
    ASSERT_TRUE(app->replayPlay);
    EXPECT_EQ(app->replay.GetNumFrames(), frames);
    app->guiShown = false;
    Run(1.0);
    const auto near = [&](const char* what)
    {
        vl::ReplayFrame f;
        ASSERT_TRUE(app->replay.GetFrame(app->replayTime, f, 0));
        vl::CarPose p;
        ASSERT_TRUE(app->poses.ReadNewest(0, p));
        EXPECT_LT(p.pos.distance(Ogre::Vector3(f.pos[0], f.pos[2], -f.pos[1])), 0.3f) << what << " at " << app->replayTime;
    };
    near("played");

    // the controls window: pause, to the start, scrub
    auto* controls = W<MyGUI::Widget>("RplControlsWnd");
    ASSERT_TRUE(controls->getVisible());
    Click("RplPlay");
    EXPECT_TRUE(app->replayPause);
    const float paused = app->replayTime;
    Run(0.5);
    EXPECT_FLOAT_EQ(app->replayTime, paused) << "stands while paused";
    Click("RplPlay");
    EXPECT_FALSE(app->replayPause);
    Run(0.5);
    Click("RplToStart");
    Run(0.1);
    EXPECT_LT(app->replayTime, 0.2f) << "back at the start";
    near("rewound");
    auto* slider = W<MyGUI::Slider>("RplSlider");
    slider->eventValueChanged(slider, 0.75f);
    Run(0.1);
    EXPECT_GT(app->replayTime, 0.5f * app->replay.GetTimeLength()) << "scrubbed forward";
    near("scrubbed");
    win->Render();
    win->SaveShot("replay_controls.png");

    // deleted after a yes: the file goes, and so do its info and its name
    app->guiShown = true;
    gui->ListNext(1);
    ASSERT_EQ(app->replayPage->Selected(), "Test1-Flat_best");
    Name("Test1-Flat_best");
    Click("RplDelete");
    EXPECT_EQ(CloseMessages(), 1);
    EXPECT_TRUE(Files().empty());
    for (const char* box : {"RplName", "RplInfo", "RplInfo2"})
        EXPECT_EQ(W<MyGUI::TextBox>(box)->getCaption().asUTF8(), "") << box << " still tells of the deleted replay";
    EXPECT_EQ(W<MyGUI::EditBox>("RplNameEdit")->getOnlyText().asUTF8(), "");
}

TEST_F(ReplayPageTest, ALessonPlaysItsReplayReversedWithItsCaptions)
{
    ASSERT_TRUE(fs::exists(PathManager::DataDir + "/ghosts/lessons/4b.rpl")) << "made by the build";
    app->pSet->menu = MenuHowToPlay;
    gui->ToggleGui(false);
    Click("BtnLesson4");
    Load();
    ASSERT_TRUE(app->replayPlay);
    EXPECT_TRUE(app->pSet->game.trk_reverse) << "a \"b\" lesson drives the track reversed";
    EXPECT_EQ(app->pSet->game.track, "Isl6-Flooded");
    EXPECT_FALSE(app->pSet->show_times) << "the lap times make room for the captions";
    ASSERT_TRUE(app->replayPage->lessonReplay);
    app->guiShown = false;
    gui->ToggleGui(false);

    struct At
    {
        float t;
        bool shown;
        const char* tag;
    } steps[] = {{0.8f, true, "#{Hint-11text}"}, {9.5f, false, ""}, {12.f, true, "#{Hint-10text}"}};
    auto* wnd = W<MyGUI::Widget>("RplLessonTextWnd");
    auto* text = W<MyGUI::EditBox>("RplLessonText");
    for (const At& a : steps)
    {
        app->SeekReplay(a.t);
        Run(0.1);
        EXPECT_EQ(wnd->getVisible(), a.shown) << a.t;
        if (a.shown)
        {
            EXPECT_EQ(text->getCaption().asUTF8(), MyGUI::LanguageManager::getInstance().replaceTags(a.tag).asUTF8());
            wnd->setVisible(false); // the next caption's text is set as its window opens
            Run(0.05);
        }
    }
    // near its end the menu comes back at the lessons
    app->SeekReplay(app->replay.GetTimeLength() * 0.99);
    Run(0.1);
    EXPECT_TRUE(app->guiShown);
    EXPECT_EQ(app->pSet->menu, MenuHowToPlay);
    EXPECT_TRUE(app->pSet->show_times);
}
