/*
 * Runs PlayerInputState against a small app that owns one global input system and one per player,
 * loaded from controller files in a fresh folder. Key presses and frames go in through
 * HandleInput(), and ReadInputs() gives a player's action values back. RebuildActions() has to run
 * first, since it ties the actions to controls and fills in the default ones the files lack.
 * Global actions come back through onChannelChanged() once the input mutex is free. The tests
 * cover defaults, saving and reloading, repeated rebuilds, binding detection and reads from
 * another thread.
 */
#include "Events.h"
#include "TempFolder.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <memory>

using namespace ICS;

namespace
{
// Stands in for the game's App: owns the seven systems, hears global actions.
struct FakeApp : InputOwner
{
    std::unique_ptr<InputControlSystem> global;
    std::array<std::unique_ptr<InputControlSystem>, INPUT_PLAYERS> players;
    // Gets the owner while global and players are still null, as Load() runs later, in the
    // constructor body. Standing below them, it is also destroyed before the systems it works
    // with.
    PlayerInputState state{*this};
    std::vector<std::pair<int, float>> actions;
    std::function<void()> onAction;

    explicit FakeApp(const std::string& folder) { Load(folder); }

    void Load(const std::string& folder)
    {
        global = std::make_unique<InputControlSystem>(folder + "/input.xml", nullptr, 100);
        for (int p = 0; p < INPUT_PLAYERS; ++p)
            players[p] = std::make_unique<InputControlSystem>(
                folder + "/input_p" + std::to_string(p) + ".xml", nullptr, 100);
    }
    void SaveAll()
    {
        global->save();
        for (auto& p : players) p->save();
    }
    InputControlSystem* GlobalInput() override { return global.get(); }
    InputControlSystem* PlayerInput(int p) override { return players.at(p).get(); }
    // Records the change before calling onAction, so a hook that fails still leaves the action in
    // the list.
    void onChannelChanged(Channel* c, float current, float) override
    {
        actions.push_back({c->getNumber(), current});
        if (onAction) onAction();
    }

    // Forwarding as the game does it: global first, then players 0 to 5.
    void Key(SDL_Keycode key, bool down)
    {
        state.HandleInput(
            [&]
            {
                const SDL_KeyboardEvent e = keyEvent(key, down);
                if (down)
                {
                    // A system returning false has taken the key, as during binding detection, and
                    // the ones after it do not see the press. Those before it have already handled
                    // it.
                    if (!global->onKeyDown(e)) return;
                    for (auto& p : players)
                        if (!p->onKeyDown(e)) return;
                }
                else
                {
                    // Releases ignore the result and go to all systems, so a control that saw a
                    // press also gets its release.
                    global->onKeyUp(e);
                    for (auto& p : players) p->onKeyUp(e);
                }
            });
    }
    void Frame(float dt)
    {
        // Updating inside HandleInput() keeps ReadInputs() on another thread from seeing half a
        // frame.
        state.HandleInput(
            [&]
            {
                global->update(dt);
                for (auto& p : players) p->update(dt);
            });
    }
    float Value(int player, int action) { return state.ReadInputs(player).values[action]; }
};
} // namespace

TEST(PlayerInputState, WithoutControllerFilesTheDefaultKeysDrive)
{
    TempFolder dir;
    FakeApp app(dir.path.string());
    app.state.RebuildActions();

    app.Key(SDLK_UP, true);
    app.Key(SDLK_LEFT, true);
    // 0.1 s at 3 per second is 0.3: the throttle rises from 0, the steering falls from 0.5 to 0.2.
    app.Frame(0.1f);
    EXPECT_NEAR(app.Value(0, 0), 0.3f, 1e-4); // throttle
    EXPECT_NEAR(app.Value(0, 2), 0.2f, 1e-4); // steering left of the middle
    app.Key(SDLK_LEFT, false);
    app.Key(SDLK_RIGHT, true);
    // RIGHT has this frame to itself and brings the steering from 0.2 back to 0.5.
    app.Frame(0.1f);
    EXPECT_NEAR(app.Value(0, 2), 0.5f, 1e-4);
    EXPECT_EQ(app.Value(1, 0), 0.f); // another player's throttle

    EXPECT_EQ(app.state.GlobalActions().at(2).name, "NextTab");
    EXPECT_EQ(app.state.PlayerActions(0).at(12).name, "Lights");
    // The last two players get controls for their actions but no default keys; 0 stands for no
    // binding.
    for (int p : {4, 5})
        for (const InputAction& a : app.state.PlayerActions(p))
        {
            ASSERT_NE(a.control, nullptr);
            EXPECT_EQ(app.players[p]->getKeyBinding(a.control, INCREASE), 0);
            EXPECT_EQ(app.players[p]->getKeyBinding(a.control, DECREASE), 0);
        }
    // SDL's keycode for a printable key is its character, so the binding can be compared with a
    // plain literal.
    EXPECT_EQ(app.players[3]->getKeyBinding(app.state.PlayerActions(3)[2].control, INCREASE), '\'');
}

// Before the systems are read (no rebuild yet) nothing is pressed: the two-way axes,
// steering and flip, at their middle, not full left.
TEST(PlayerInputState, UnreadSystemsGiveTheActionsAtRest)
{
    TempFolder dir;
    FakeApp app(dir.path.string());
    // No controls exist yet, so the values have to come from the action type alone.
    for (int p = 0; p < INPUT_PLAYERS; ++p)
        for (const InputAction& a : DefaultPlayerActions(p))
            EXPECT_EQ(app.Value(p, a.id), a.type == ActionAxis ? 0.5f : 0.f) << "player " << p << " " << a.name;
    app.state.RebuildActions();
    EXPECT_EQ(app.Value(0, 2), 0.5f) << "steering, read from its system";
}

TEST(PlayerInputState, ThrottleRampsInAThirdOfASecondAndButtonsJump)
{
    TempFolder dir;
    FakeApp app(dir.path.string());
    app.state.RebuildActions();
    app.Key(SDLK_UP, true);
    app.Key(SDLK_a, true);
    for (int i = 0; i < 10; ++i)
    {
        // 1/30 s at 3 per second adds 0.1, so full throttle takes ten frames, while the button
        // stands at 1 from the first.
        app.Frame(1.f / 30);
        EXPECT_NEAR(app.Value(0, 0), (i + 1) / 10.f, 1e-4);
        EXPECT_EQ(app.Value(0, 6), 1.f); // ShiftUp
    }
    // Far more than needed: the value must stop at exactly 1, or the release below would start too
    // high.
    app.Frame(0.5f);
    EXPECT_EQ(app.Value(0, 0), 1.f);
    app.Key(SDLK_UP, false);
    app.Key(SDLK_a, false);
    // Half of the 1/3 s way back, hence 0.5; the next frame of the same length ends at exactly 0.
    app.Frame(1.f / 6);
    EXPECT_NEAR(app.Value(0, 0), 0.5f, 1e-4);
    EXPECT_EQ(app.Value(0, 6), 0.f);
    app.Frame(1.f / 6);
    EXPECT_EQ(app.Value(0, 0), 0.f);
}

TEST(PlayerInputState, FirstRunWritesTheDefaultsAndReadsThemBackEqual)
{
    TempFolder dir;
    const std::string folder = dir.path.string();
    {
        // The inner scope ends the first app before a second one loads the same files.
        FakeApp first(folder);
        first.state.RebuildActions();
        first.SaveAll();
    }
    std::vector<std::string> written;
    // Order matters: index 0 is the global file and index p + 1 belongs to player p, which the
    // checks and the loop at the end rely on.
    for (const char* name : {"input.xml", "input_p0.xml", "input_p1.xml", "input_p2.xml", "input_p3.xml",
                             "input_p4.xml", "input_p5.xml"})
        written.push_back(readText(dir.file(name)));
    EXPECT_NE(written[1].find(R"(<KeyBinder key="Up" direction="INCREASE"/>)"), std::string::npos);
    EXPECT_NE(written[0].find(R"(stepSize="MAX" stepsPerSeconds="MAX" axisBindable="false")"),
              std::string::npos);

    FakeApp second(folder);
    // Counted before RebuildActions(), so these controls can only come from the file. The same
    // count afterwards shows that none was added.
    EXPECT_EQ(second.players[0]->getControls().size(), size_t(PLAYER_ACTIONS));
    second.state.RebuildActions(); // every action has its control from the file
    EXPECT_EQ(second.players[0]->getControls().size(), size_t(PLAYER_ACTIONS));
    EXPECT_EQ(second.global->getControls().size(), size_t(GLOBAL_ACTIONS));
    Control* steer = second.state.PlayerActions(0)[2].control;
    EXPECT_EQ(second.players[0]->getKeyBinding(steer, DECREASE), SDLK_LEFT);
    EXPECT_EQ(steer->getInitialValue(), 0.5f);
    EXPECT_EQ(steer->getStepsPerSecond(), 30.f);
    // Saving what was just read has to give the same text, or the files would change with each
    // run.
    second.SaveAll();
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(readText(dir.file(i == 0 ? "input.xml" : "input_p" + std::to_string(i - 1) + ".xml")),
                  written[i]);
}

TEST(PlayerInputState, KeysFromTheFileAreKept)
{
    TempFolder dir;
    // Holds a single control, on channel 2, the id of the steering action. The other actions are
    // left to RebuildActions().
    writeText(
        dir.file("input_p0.xml"),
        R"(<Controller><Control name="steer" autoChangeDirectionOnLimitsAfterStop="false" autoReverseToInitialValue="true" initialValue="0.5" stepSize="0.1" stepsPerSeconds="30">
        <KeyBinder key="D" direction="INCREASE"/><KeyBinder key="A" direction="DECREASE"/>
        <Channel number="2" direction="DIRECT" percentage="1"/></Control></Controller>)");
    FakeApp app(dir.path.string());
    app.state.RebuildActions();
    Control* steer = app.state.PlayerActions(0)[2].control;
    EXPECT_EQ(steer->getName(), "steer");
    EXPECT_EQ(app.players[0]->getKeyBinding(steer, INCREASE), SDLK_d);
    EXPECT_EQ(app.players[0]->getKeyBinding(steer, DECREASE), SDLK_a);
    EXPECT_EQ(app.players[0]->getKeyBinding(app.state.PlayerActions(0)[6].control, INCREASE), 0)
        << "ShiftUp's default key a is now the steering's";
    // RIGHT is a default steering key, but a control that came from the file gets no default keys
    // added, so nothing moves.
    app.Key(SDLK_RIGHT, true);
    app.Frame(0.1f);
    EXPECT_FLOAT_EQ(app.Value(0, 2), 0.5f);
}

TEST(PlayerInputState, RebuildingAgainAddsNoControlsAndOneListener)
{
    TempFolder dir;
    FakeApp app(dir.path.string());
    app.state.RebuildActions();
    app.state.RebuildActions();
    EXPECT_EQ(app.global->getControls().size(), size_t(GLOBAL_ACTIONS));
    EXPECT_EQ(app.players[5]->getControls().size(), size_t(PLAYER_ACTIONS));
    // A second listener on a channel would report each change twice, and the action would run
    // twice.
    for (int id = 0; id < GLOBAL_ACTIONS; ++id) EXPECT_EQ(app.global->getChannel(id)->listeners().size(), 1u);
    app.Key(SDLK_F3, true);
    app.Frame(0.016f);
    EXPECT_EQ(app.actions, (std::vector<std::pair<int, float>>{{2, 1.f}})); // NextTab, once
}

TEST(PlayerInputState, GlobalActionsRunAfterTheInputMutexIsReleased)
{
    TempFolder dir;
    FakeApp app(dir.path.string());
    app.state.RebuildActions();
    bool simulationRan = false;
    // Runs inside onChannelChanged(). Were the mutex still held there, the other thread could not
    // finish ReadInputs() and the wait would time out.
    app.onAction = [&]
    {
        // Like a new game: waits for the simulation thread, which needs the input mutex.
        auto tick = std::async(std::launch::async, [&] { return app.state.ReadInputs(0); });
        // A failed assertion leaves just this lambda, so the flag set below tells the test body
        // whether the read went through.
        ASSERT_EQ(tick.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "deadlock";
        tick.get();
        simulationRan = true;
    };
    app.Key(SDLK_F5, true); // RestartGame
    app.Frame(0.016f);
    EXPECT_TRUE(simulationRan);
    ASSERT_EQ(app.actions.size(), 1u);
    EXPECT_EQ(app.actions[0], std::make_pair(3, 1.f));
    // Releasing the key is a change as well, reported with 0, and would call the hook again.
    app.onAction = nullptr;
    app.Key(SDLK_F5, false);
    app.Frame(0.016f);
    EXPECT_EQ(app.actions.back(), std::make_pair(3, 0.f));
}

TEST(PlayerInputState, DetectionInOnePlayersSystemStopsTheKeyThere)
{
    TempFolder dir;
    // Adds nothing to the library's listener, whose own handling binds the detected key. Declared
    // before app, as the system keeps a pointer to it.
    struct Capture : DetectingBindingListener
    {
    } listener;
    FakeApp app(dir.path.string());
    // Swapped in before RebuildActions(), so that player 1's actions get their controls in the new
    // system.
    app.players[1] = std::make_unique<InputControlSystem>("", &listener, 100);
    app.state.RebuildActions();
    Control* lights = app.state.PlayerActions(1)[12].control;
    app.players[1]->beginBindingDetection(lights, INCREASE);
    app.Key(SDLK_UP, true); // player 0 handles it first, then player 1 takes it
    app.Frame(0.1f);
    EXPECT_NEAR(app.Value(0, 0), 0.3f, 1e-4);
    EXPECT_EQ(app.players[1]->getKeyBinding(lights, INCREASE), SDLK_UP);
    // Detection ended with the one key it took, so this press works as a normal key again.
    app.Key(SDLK_u, true); // player 1's throttle
    app.Frame(0.1f);
    EXPECT_NEAR(app.Value(1, 0), 0.3f, 1e-4);
}

TEST(PlayerInputState, ReadingClampsThePlayerAndGivesTheOneAxisFlag)
{
    TempFolder dir;
    writeText(dir.file("input_p5.xml"), R"(<Controller><Global oneAxisThrottleBrake="true"/></Controller>)");
    FakeApp app(dir.path.string());
    app.state.RebuildActions();
    // Player 9 is clamped to 5, whose file sets the flag. Player 0 has no file and keeps false.
    EXPECT_TRUE(app.state.ReadInputs(9).oneAxisThrottleBrake);
    EXPECT_FALSE(app.state.ReadInputs(0).oneAxisThrottleBrake);
    EXPECT_EQ(app.state.ReadInputs(7).values[2], 0.5f);
}
