// The career pages' start buttons clicked in the game: the event's first track loads,
// the stage window shows that track's preview picture, and its start button starts
// the race.
#include "GameRun.h"
#include "e2e/InProcessGame.h"
#include "RaceHome.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/career/CareerLists.h"
#include "common/data/DataSets.h"
#include "common/gui/MultiList2.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include <MyGUI.h>
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRenderWindow.h>
#include <SDL_events.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// One case per career page. With a null stageWindow the test ends once the race runs; otherwise
// all three stage names must be set, since the rest of the test uses them.
struct ButtonRun
{
    const char* name;
    const char* settings;   // the recordings' settings: the game opens on the event's page
    const char* button;     // the start button of that page
    // Its first two characters are used again as the prefix of the stage's log line: "|] Starting
    // chall: 0" leads to a search for "|] Starting stage.".
    const char* startLine;  // logged by the start
    const char* stageWindow; // the stage window and its picture, none for a collection
    const char* stageImage;
    const char* stageButton;
    // A function, not a pointer to the list, because this table is filled before a game and its
    // CGui exist. The lambdas capture nothing, so they convert to plain function pointers.
    MyGUI::MultiList2* (*list)(const CGui&);
};

const ButtonRun Runs[] = {
    {"Tutorial", "career_tutorial.cfg", "btnTutStart", "|| Starting champ: 0", "WndChampStage", "ChampStageImg",
     "btnChampStageStart", [](const CGui& g) { return g.liChamps; }},
    {"Challenge", "career_challenge.cfg", "btnChallStart", "|] Starting chall: 0", "WndChallStage", "ChallStageImg",
     "btnChallStageStart", [](const CGui& g) { return g.liChalls; }},
    {"Collection", "career_collection.cfg", "btnCollectStart", "|| Starting collection: 0", nullptr, nullptr, nullptr,
     [](const CGui& g) { return g.liCollect; }},
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is printed by name and not
// as the raw bytes of the struct.
void PrintTo(const ButtonRun& r, std::ostream* os) { *os << r.name; }

MyGUI::Widget* Shown(const std::string& name) { return e2e::ShownWidget(name); }
void Click(SdlInputHandler& input, MyGUI::Widget* w) { e2e::InjectClick(input, w); }

// Averages every second pixel in both directions; x1 and y1 are exclusive. An area of 4 by 4 from
// 0, 0 gives 4 samples, at 0 and 2 on each axis. An empty area returns the zero colour instead of
// dividing by zero.
Ogre::ColourValue Mean(const Ogre::Image& img, int x0, int y0, int x1, int y1)
{
    Ogre::ColourValue sum(0, 0, 0, 0);
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
            sum += img.getColourAt(size_t(x), size_t(y), 0), ++n;
    return n ? sum / float(n) : sum;
}

// Brightness here is r + g + b, so 0 to 3, and the result is the brightest sample less the
// darkest. A box of one colour gives 0 whatever the colour is. An empty area gives -3 from the
// start values, which no lower bound above zero accepts.
float Spread(const Ogre::Image& img, int x0, int y0, int x1, int y1)
{
    float lo = 3.f, hi = 0.f;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
        {
            const Ogre::ColourValue c = img.getColourAt(size_t(x), size_t(y), 0);
            lo = std::min(lo, c.r + c.g + c.b), hi = std::max(hi, c.r + c.g + c.b);
        }
    return hi - lo;
}

class CareerButtons : public ::testing::TestWithParam<ButtonRun>
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        // The process id and the case name keep cases that run at the same time out of each
        // other's folders.
        home = fs::temp_directory_path() / ("vl_careerbtn_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(home);
    }
    void TearDown() override
    {
        // After a failure the folder stays, with the log and the screenshot that the messages
        // point to.
        if (!HasFailure()) fs::remove_all(home);
    }
    std::string Log() const { return gamerun::ReadText(home / "vellora3" / "Ogre.log"); }
    std::string Tail() const
    {
        const std::string s = Log();
        return s.size() > 3000 ? s.substr(s.size() - 3000) : s;
    }
    // Frames until `done` holds; false after `most` frames.
    template <class F> bool FramesUntil(e2e::InProcessGame& game, int most, F done)
    {
        // The condition is tested after each frame, so at least one frame runs even if it holds
        // already. A limit of 900 frames at 1/30 s is 30 seconds of game time.
        for (int i = 0; i < most; ++i)
        {
            game.Frame(1.0 / 30.0);
            if (done()) return true;
        }
        return false;
    }
    fs::path home;
};
} // namespace

TEST_P(CareerButtons, StartTheEventsFirstTrackAndItsStage)
{
    const ButtonRun& r = GetParam();
    ASSERT_TRUE(e2e::PrepareRaceHome(home, r.settings));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the menu's buttons inside the window
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    MyGUI::MultiList2* list = r.list(*app.gui);
    ASSERT_TRUE(FramesUntil(game, 60, [&] { return Shown(r.button) && list && list->getItemCount() > 0; }))
        << "no " << r.button << Tail();
    for (int i = 0; i < 20; ++i) game.Frame(1.0 / 30.0);

    // The player marks the first event with the list key, then clicks the page's button.
    e2e::InjectKey(input, SDLK_DOWN, SDL_SCANCODE_DOWN, true);
    game.Frame(1.0 / 30.0); // held for a frame, as a player's key is
    e2e::InjectKey(input, SDLK_DOWN, SDL_SCANCODE_DOWN, false);
    for (int i = 0; i < 3; ++i) game.Frame(1.0 / 30.0);
    // The start lines end in event index 0, so the key has to have marked a row before the button
    // is clicked.
    ASSERT_NE(list->getIndexSelected(), MyGUI::ITEM_NONE) << "the list key marked no event";
    const vl::DataSets* d = app.gui->Data();
    ASSERT_NE(d, nullptr);
    const std::string kind = r.name;
    // The expected track comes from the data the game loaded, so the test follows changes to the
    // shipped events. A collection holds its track directly, while the other two kinds hold a list
    // whose first entry is the first stage. An empty list makes at() throw, which fails the test.
    const std::string track = kind == "Collection" ? d->colls->all.at(0).track
                              : kind == "Tutorial" ? d->champs->all.at(0).tracks.at(0).name
                                                   : d->challs->all.at(0).tracks.at(0).name;
    Click(input, Shown(r.button));
    size_t started = std::string::npos;
    ASSERT_TRUE(FramesUntil(game, 900,
                            [&]
                            {
                                // The log is read anew after each frame because the game is still
                                // writing it. The race line is searched from the event's start
                                // line on, so a race logged earlier can't satisfy the wait. The
                                // position stays in `started` for the stage check at the end.
                                const std::string log = Log();
                                started = log.find(r.startLine);
                                return started != std::string::npos &&
                                       log.find("Race started: " + track, started) != std::string::npos;
                            }))
        << "the button did not start a race on " << track << Tail();
    EXPECT_EQ(app.pSet->game.track, track);
    std::string log = Log();
    EXPECT_EQ(log.find("Career events can't be started"), std::string::npos);
    // A collection has no stage window to wait for: its race has to be running without a pause,
    // and the test is done.
    if (!r.stageWindow)
    {
        EXPECT_TRUE(FramesUntil(game, 60, [&] { return app.RaceStarted() && !app.simPaused; })) << Tail();
        return;
    }

    // The stage window waits over the paused race with the stage track's preview.
    ASSERT_TRUE(FramesUntil(game, 30, [&] { return Shown(r.stageWindow) != nullptr; })) << Tail();
    for (int i = 0; i < 3; ++i) game.Frame(1.0 / 30.0);
    EXPECT_TRUE(app.careerPause);
    // castType with false returns null for a widget of another type instead of throwing, so a
    // wrong widget ends in the assertion below.
    auto* img = Shown(r.stageImage) ? Shown(r.stageImage)->castType<MyGUI::ImageBox>(false) : nullptr;
    ASSERT_NE(img, nullptr);
    Ogre::RenderWindow* win = game.gs->getRenderWindow();
    Ogre::Image shot(Ogre::PF_BYTE_RGBA, win->getWidth(), win->getHeight());
    // The image was made with the window's size, so the box and the pixel buffer match and nothing
    // is scaled on the way.
    win->copyContentsToMemory(Ogre::Box(0, 0, shot.getWidth(), shot.getHeight()), shot.getPixelBox());
    // Saved before the picture checks, so that the path in their messages leads to a real file.
    const std::string shotPath = (home / "stage.png").string();
    shot.save(shotPath);
    Ogre::Image preview;
    {
        std::ifstream f(fs::path(VL_SOURCE_DIR) / "data" / "tracks" / track / "preview" / "view.jpg", std::ios::binary);
        ASSERT_TRUE(f.good()) << "the track ships no preview";
        // The false keeps Ogre from deleting the ifstream, which lives on the stack. The block
        // ends the data stream first and the file after it.
        Ogre::DataStreamPtr s(new Ogre::FileStreamDataStream(&f, false));
        preview.load(s, "jpg");
    }
    const MyGUI::IntCoord c = img->getAbsoluteCoord();
    // Four pixels are cut from each side to keep the box's edge out of the samples, and the rest
    // is clamped to the window, as getColourAt must stay inside the image. A left edge at -10
    // gives -6 and then 0.
    const int x0 = std::max(c.left + 4, 0), y0 = std::max(c.top + 4, 0);
    const int x1 = std::min(c.right() - 4, int(shot.getWidth())), y1 = std::min(c.bottom() - 4, int(shot.getHeight()));
    // A box too small or mostly outside the window stops here, before its averages are compared.
    ASSERT_GT(x1 - x0, 100) << shotPath;
    ASSERT_GT(y1 - y0, 40) << shotPath;
    const Ogre::ColourValue shown = Mean(shot, x0, y0, x1, y1);
    // The window draws the preview at another size, so pixels can't be matched one to one; the
    // average colour hardly depends on the scale. The 0.08 allowed per channel is about 20 steps
    // of 255. Alpha is not compared.
    const Ogre::ColourValue want = Mean(preview, 0, 0, int(preview.getWidth()), int(preview.getHeight()));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(shown[size_t(k)], want[size_t(k)], 0.08f) << "channel " << k << ", see " << shotPath;
    // The averages alone would also accept a box filled evenly with the right mean colour, so some
    // contrast is required too.
    EXPECT_GT(Spread(shot, x0, y0, x1, y1), 0.5f) << "a flat box, no picture: " << shotPath;

    // Its start button lets the race go.
    Click(input, Shown(r.stageButton));
    EXPECT_TRUE(FramesUntil(game, 30, [&] { return !Shown(r.stageWindow) && !app.careerPause; })) << Tail();
    // Read again, because the copy above was taken before the click and can't hold the stage's
    // start line.
    log = Log();
    EXPECT_NE(log.find(std::string(r.startLine).substr(0, 2) + " Starting stage.", started), std::string::npos) << Tail();
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Career, CareerButtons, ::testing::ValuesIn(Runs),
                         [](const ::testing::TestParamInfo<ButtonRun>& i) { return std::string(i.param.name); });
