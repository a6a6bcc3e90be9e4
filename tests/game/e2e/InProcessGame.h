#pragma once
// The game started in this process as a playback run starts it, for the
// recorders: they drive it frame by frame and write what they pressed.
#include "game/app/UnitTestHost.h"
#include <SDL_keycode.h>
#include <SDL_scancode.h>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class App;
class GraphicsSystem;
class SdlInputHandler;
namespace MyGUI
{
class Widget;
}

namespace e2e
{
// A folder removed when this goes out of scope.
struct RemovedAtEnd
{
    std::filesystem::path folder;
    ~RemovedAtEnd()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// A key pressed or let go, handed to the program's input as SDL delivers it.
void InjectKey(SdlInputHandler& input, SDL_Keycode key, SDL_Scancode sc, bool down);
// The pointer moved to the widget's middle and the left button clicked there.
void InjectClick(SdlInputHandler& input, const MyGUI::Widget* w);
// The GUI widget of that name when it is shown, else none.
MyGUI::Widget* ShownWidget(const std::string& name);

// Ends the test program when the game it runs in-process outlives `seconds`: a
// stalled frame (a draw that never ends) holds the main thread, so this thread
// prints the game log's tail and exits, and the suite gets the failure with
// those lines at once instead of at ctest's time-out, which shows nothing.
class RunWatchdog
{
public:
    RunWatchdog(int seconds, std::string logPath);
    ~RunWatchdog(); // the run ended in time
    RunWatchdog(const RunWatchdog&) = delete;
    RunWatchdog& operator=(const RunWatchdog&) = delete;

private:
    std::mutex m;
    std::condition_variable wake;
    bool done = false;
    std::thread watcher;
};

class InProcessGame
{
public:
    // `home` is the prepared user folder; the program's folder becomes the working
    // one, and its plugin and resource lists are copied beside this test program.
    // False when the window or the scene could not be made.
    bool Start(const std::filesystem::path& home);
    ~InProcessGame(); // the scene, the window and the app go

    // One frame of dt seconds. placeCamera first puts the camera where playback
    // puts a recorded frame's pose (the origin), so both draw the same frame.
    void Frame(double dt, bool placeCamera = false);
    // The key held down for that many frames of dt seconds, then let go.
    void HoldKey(SDL_Keycode key, SDL_Scancode sc, int frames, double dt);

    GraphicsSystem* gs = nullptr; // owned by the host
    App& app() const { return *host.app; }

private:
    GamePlaybackHost host;
    bool sceneMade = false;
    std::unique_ptr<RunWatchdog> watchdog; // from the start to the end of the run
};
} // namespace e2e
