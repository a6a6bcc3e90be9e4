/*
 * Feeds key and text events through a real input handler into a recorder, and checks both what
 * lands in the recording and what still reaches the game. Input gathers until recordFrame closes
 * the frame. The first frame gets a record for its camera pose, and later ones only if something
 * changed, but the frame counter moves on either way. The remaining tests cover the choice of mode
 * from the command line, the way through a JSON file and back, and the errors for files that
 * cannot be opened.
 */
#include "OgreCommon/SdlInputHandler.h"
#include "OgreCommon/UnitTest.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
// Takes the handler's mouse requests and does nothing with them, since these tests look only at
// keys and text.
struct QuietSdl : SdlMouseApi
{
    void GetWindowSize(SDL_Window*, int& w, int& h) override { w = 800, h = 600; }
    void WarpMouseInWindow(SDL_Window*, int, int) override {}
    void SetWindowGrab(SDL_Window*, bool) override {}
    void ShowCursor(bool) override {}
    void SetRelativeMouseMode(bool) override {}
    void FlushMouseMotion() override {}
};

struct App : GameState
{
    std::vector<SDL_Keycode> downs, ups;
    int texts = 0, clicks = 0;
    void onKeyDown(const SDL_Event& e) override { downs.push_back(e.key.keysym.sym); }
    void onKeyUp(const SDL_Event& e) override { ups.push_back(e.key.keysym.sym); }
    void onTextInput(const SDL_Event&) override { ++texts; }
    void onMouseDown(const SDL_Event&, uint8_t) override { ++clicks; }
    void onJoyDeviceAdded(const SDL_Event&) override {}
    void onJoyDeviceRemoved(const SDL_Event&) override {}
};

SDL_Event Key(bool down, SDL_Keycode key, SDL_Scancode scan)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scan;
    return e;
}

UnitTest WithArgs(std::vector<const char*> args)
{
    // Index 0 holds the program name, as it does in the arguments of main.
    args.insert(args.begin(), "vellora3");
    UnitTest ut;
    ut.readOptions(int(args.size()), args.data());
    return ut;
}

// A recorder in record mode standing in as the handler's keyboard listener.
struct Recording : ::testing::Test
{
    QuietSdl sdl;
    App app;
    SdlInputHandler input{nullptr, &app, &app, &app, sdl};
    UnitTest ut = WithArgs({"--ut_record=x.json"});
    // A camera that stays still: after the first frame, a new record can then come only from
    // input.
    const float still[3] = {0, 0, 0}, ident[4] = {1, 0, 0, 0};

    // The handler already has the app as its listener at this point, and the tests expect keys to
    // reach both the recording and the app.
    void SetUp() override { ut.hookKeyboard(input); }
    void Press(SDL_Keycode k, SDL_Scancode s)
    {
        input.HandleEvent(Key(true, k, s));
        input.HandleEvent(Key(false, k, s));
    }
    // Hands out the live list, not a copy, so a later call sees the records added in between.
    const std::vector<FrameRecord>& Records() const { return ut.getRecording().records; }
};
}  // namespace

TEST(UnitTestOptions, ModesFromTheCommandLine)
{
    // An option with an empty value chooses no mode. Of two modes the later one wins, path
    // included: recording a.json followed by playback of b.json gives playback of b.json, and the
    // other way round gives recording to a.json.
    struct Case
    {
        std::vector<const char*> args;
        bool record, playback;
        const char* path;
    } cases[] = {
        {{}, false, false, ""},
        {{"--ut_record="}, false, false, ""},
        {{"--ut_playback="}, false, false, ""},
        {{"--ut_record"}, false, false, ""},  // no "=": no match
        {{"--ut_record=a.json"}, true, false, "a.json"},
        {{"--ut_record=a.json", "--ut_playback=b.json"}, false, true, "b.json"},
        {{"--ut_playback=b.json", "--ut_record=a.json"}, true, false, "a.json"},
        {{"", "check", "--ut_playback=p/q.json"}, false, true, "p/q.json"},
    };
    for (const Case& c : cases)
    {
        const UnitTest ut = WithArgs(c.args);
        EXPECT_EQ(ut.inRecordMode(), c.record) << c.path;
        EXPECT_EQ(ut.inPlaybackMode(), c.playback) << c.path;
        EXPECT_EQ(ut.getRecordingPath(), c.path);
    }
    const UnitTest ut = WithArgs({"--ut_compress=yes", "--ut_skip_dump", "--ut_output=shots"});
    EXPECT_TRUE(ut.getCompress());
    EXPECT_TRUE(ut.getSkipDump());
    EXPECT_EQ(ut.getOutputFolder(), "shots");
    EXPECT_FALSE(WithArgs({"--ut_output=x"}).getCompress());
}

TEST_F(Recording, KeysOfOnePassLandInOneRecordAndReachTheGame)
{
    Press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    input.HandleEvent(Key(true, SDLK_DOWN, SDL_SCANCODE_DOWN));
    ut.recordFrame(still, ident);
    ASSERT_EQ(Records().size(), 1u);
    // This refers into the record list, so it must not be used once another record is added, as a
    // growing vector can move its elements.
    const auto& keys = Records()[0].keyStrokes;
    // Return down, Return up and Down down make three strokes in one frame, in the order they
    // came.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].keyCode, SDLK_RETURN);
    EXPECT_EQ(keys[0].scanCode, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(keys[0].released);
    EXPECT_TRUE(keys[1].released);
    EXPECT_EQ(keys[2].keyCode, SDLK_DOWN);
    EXPECT_EQ(app.downs, (std::vector<SDL_Keycode>{SDLK_RETURN, SDLK_DOWN}));
    EXPECT_EQ(app.ups.size(), 1u);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    input.HandleEvent(text);
    EXPECT_EQ(app.texts, 1) << "typing still works while recording";
}

TEST_F(Recording, CameraKeysAndScreenshotKeys)
{
    // Every press carries the same key code, and only the scan codes differ, so it is the scan
    // code that marks a camera key. The game still gets all six, while the recording keeps the
    // pose they lead to.
    for (SDL_Scancode s : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_PAGEUP,
                           SDL_SCANCODE_PAGEDOWN})
        Press(SDLK_w, s);
    ut.recordFrame(still, ident);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_TRUE(Records()[0].keyStrokes.empty()) << "only the pose";
    EXPECT_EQ(app.downs.size(), 6u);

    // The pose has not changed, so the second record is due to F12 alone. It is kept as a
    // screenshot flag and not as a key stroke.
    Press(SDLK_F12, SDL_SCANCODE_F12);
    ut.recordFrame(still, ident);
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[1].frameId, 1u);
    EXPECT_TRUE(Records()[1].screenshotRenderWindow);
    EXPECT_TRUE(Records()[1].keyStrokes.empty());
}

TEST_F(Recording, OnlyFramesWithChangesGetRecords)
{
    // Frames 0 to 4 share one pose, so only frame 0 gets a record.
    for (int i = 0; i < 5; ++i) ut.recordFrame(still, ident);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].frameId, 0u);

    const float moved[3] = {0, 0, 1};
    // This is frame 5, which moves. Frame 6 repeats it and gets no record, frame 7 turns, and the
    // counter then stands at 8.
    ut.recordFrame(moved, ident);
    ut.recordFrame(moved, ident);
    const float turned[4] = {0, 1, 0, 0};
    ut.recordFrame(moved, turned);
    ASSERT_EQ(Records().size(), 3u);
    EXPECT_EQ(Records()[1].frameId, 5u);
    EXPECT_EQ(Records()[1].cameraPos[2], 1.f);
    EXPECT_EQ(Records()[2].frameId, 7u);
    EXPECT_EQ(ut.getCurrentFrame(), 8u);
}

TEST_F(Recording, NothingRecordedWhileAPasswordIsTyped)
{
    bool password = true;
    // The flag is captured by reference, so changing it later takes effect without setting the
    // callback again.
    ut.holdRecording = [&password] { return password; };
    Press(SDLK_s, SDL_SCANCODE_E);
    Press(SDLK_F12, SDL_SCANCODE_F12);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(app.downs.size(), 2u) << "the field still gets the keys";
    password = false;
    Press(SDLK_x, SDL_SCANCODE_X);
    ut.recordFrame(still, ident);
    ASSERT_EQ(Records().size(), 1u);
    // Two strokes, X down and X up: keys pressed during the hold are dropped for good, not added
    // once it ends.
    EXPECT_EQ(Records()[0].keyStrokes.size(), 2u);
}

TEST(UnitTestFiles, SaveWritesTheFileAndLoadReportsAMissingOne)
{
    const auto dir = std::filesystem::temp_directory_path() / ("vl_ut_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "rec.json").string();
    // The joined string lives until the end of this statement, so its pointer stays valid while
    // the options are read.
    UnitTest ut = WithArgs({("--ut_record=" + path).c_str()});
    const float p[3] = {1, 2, 3}, q[4] = {1, 0, 0, 0};
    ut.recordFrame(p, q);
    ut.saveToJson(path, true);
    // Binary mode keeps line ends as they were written, so the comparison is byte for byte.
    std::ifstream f(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, ut.buildJsonText());
    const InputRecording back = ParseRecordingJson(text, path);
    ASSERT_EQ(back.records.size(), 1u);
    // The frame recorded as 0 comes back as 2, and one recorded frame gives a count of 4, so frame
    // numbers read from a file are not the ones recordFrame counted.
    EXPECT_EQ(back.records[0].frameId, 2u);
    EXPECT_EQ(back.frameCount, 4u);

    try
    {
        ut.saveToJson((dir / "no" / "such" / "x.json").string(), false);
        ADD_FAILURE();
    }
    catch (const Ogre::FileNotFoundException& e)
    {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(e.getDescription().rfind("Could not write to file ", 0), 0u);
    }

    // Creating the systems throws an error that no catch below takes, so the test also fails if
    // loading gets that far before it notices the missing file.
    struct NoHost : PlaybackHost
    {
        GraphicsSystem* createSystems() override { throw std::logic_error("not reached"); }
        void destroySystems(GraphicsSystem*) override {}
        std::string windowTitle() const override { return ""; }
    } host;
    try
    {
        ut.loadFromJson((dir / "missing.json").string(), "", host);
        ADD_FAILURE();
    }
    catch (const Ogre::FileNotFoundException& e)
    {
        EXPECT_EQ(e.getDescription(), "Could not open file " + (dir / "missing.json").string());
        EXPECT_EQ(e.getSource(), "UnitTest::loadFromJson");
    }
    std::filesystem::remove_all(dir);
}

TEST_F(Recording, TypedTextIsRecordedUnlessPrivate)
{
    auto type = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array, so snprintf cuts a longer text to fit and
        // always ends it with a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        input.HandleEvent(e);
    };
    // Two pieces typed within one frame are joined into a single text, "fast".
    type("fa");
    type("st");
    ut.recordFrame(still, ident);
    bool password = true;
    ut.holdRecording = [&password] { return password; };
    type("secret");
    ut.recordFrame(still, ident);
    // The private text is dropped and the pose is the same, so the second frame leaves no record
    // at all.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].text, "fast");
    EXPECT_EQ(app.texts, 3) << "every piece reached the game";
}
