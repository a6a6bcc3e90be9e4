// A car slides on its roof over Test1-Flat: the race's replay keeps the scrape its sound
// pass heard, the saved file carries it, and playing the file scrapes again.
#include "WindowlessApp.h"
#include "../../vehicle/sim/FakeSound.h"
#include "game/car/CarModel.h"
#include "common/replay/Replay2.h"
#include "common/scene/Scene.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace
{
class ReplayScrapeSound : public WindowlessApp
{
protected:
    ReplayScrapeSound() : WindowlessApp("replay_scrape") {}

    void SetUp() override
    {
        WindowlessApp::SetUp();
        app.gameSim->UseSoundPort(&port); // every voice's gain is seen
        app.pSet->gui.track = "Test1-Flat";
        app.pSet->gui.track_user = false;
        app.pSet->gui.pre_time = 0.f;
        app.pSet->rpl_rec = true;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_NO_FATAL_FAILURE(LoadToRace());
        ASSERT_FALSE(app.cars.empty());
        ASSERT_NE(app.cars.front()->car, nullptr);
    }
    CAR& Car() { return *app.cars.front()->car; }
    // Ticks of the race; the loudest scrape the car's sound pass and its scrape voice had.
    struct Heard
    {
        float level = 0, gain = 0;
    };
    Heard Run(double seconds)
    {
        Heard h;
        for (double t = 0; t < seconds; t += 0.05)
        {
            app.PostStep();
            app.gameSim->oneLoop(0.05);
            h.level = std::max(h.level, Car().LastSoundLevels().scrape);
            if (const VoiceLog* v = port.Find("crash/scrap")) h.gain = std::max(h.gain, v->gain);
        }
        return h;
    }
    // The loudest scrape of the first car's frames from a time on.
    static float MostScrape(const vl::Replay2& r, float from = 0.f)
    {
        float most = 0;
        if (r.frames.empty()) return most;
        for (const vl::ReplayFrame& f : r.frames[0])
            if (f.time >= from && (f.flags & vl::RF_Scrape) && !f.scrape.empty())
                most = std::max(most, float(f.scrape[0].level[0]));
        return most;
    }

    FakeSoundPort port;
};
} // namespace

TEST_F(ReplayScrapeSound, ARoofSlideIsRecordedSavedAndScrapesAgainWhenPlayed)
{
    Run(1.0); // dropped at the start
    const float slide = app.replay.GetTimeLength();

    // Upside down just above the ground, sliding forward at 54 km/h.
    const Ogre::Vector3 start = app.scene->startPos[0];
    const float pos[3] = {start.x, start.y, 1.5f}, roof[4] = {1.f, 0.f, 0.f, 0.f};
    const float vel[3] = {15.f, 0.f, 0.f}, spin[3] = {0.f, 0.f, 0.f};
    Car().SetPoseAndVelocity(pos, roof, vel, spin);
    const Heard race = Run(2.0);
    ASSERT_GT(race.level, 0.05f) << "the roof slide scraped";
    EXPECT_GT(race.gain, 0.f) << "the race's scrape voice sounded";
    const float recorded = MostScrape(app.replay, slide);
    EXPECT_GT(recorded, 0.05f) << "the replay keeps the scrape";
    EXPECT_LE(recorded, 1.f);

    app.cars.front()->finishPlace = 1; // the race ends: its replay is written
    Run(0.05);
    ASSERT_FALSE(app.savedReplay.empty());
    vl::Replay2 back;
    ASSERT_TRUE(back.LoadFile(app.savedReplay));
    EXPECT_NEAR(MostScrape(back, slide), recorded, 0.01f) << "the file carries the scrape";

    const std::string saved = app.savedReplay;
    ASSERT_EQ(app.StartReplay(saved), App::ReplayStart::Started);
    ASSERT_NO_FATAL_FAILURE(LoadToRace());
    ASSERT_TRUE(app.replayPlay);
    const Heard played = Run(back.GetTimeLength());
    EXPECT_GT(played.level, 0.05f) << "the replay's sound pass hears the scrape";
    EXPECT_GT(played.gain, 0.f) << "and the scrape voice sounds";
}
