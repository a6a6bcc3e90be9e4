#pragma once
// The game started in this process as a playback run starts it, for the
// recorders: they drive it frame by frame and write what they pressed.
#include "game/app/UnitTestHost.h"
#include <SDL_keycode.h>
#include <SDL_scancode.h>
#include <filesystem>

class App;
class GraphicsSystem;
class SdlInputHandler;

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

class InProcessGame
{
public:
    // `home` is the prepared user folder; the program's folder becomes the working
    // one. False when the window or the scene could not be made.
    bool Start(const std::filesystem::path& home);
    ~InProcessGame(); // the scene, the window and the app go

    // One frame of dt seconds. placeCamera first puts the camera where playback
    // puts a recorded frame's pose (the origin), so both draw the same frame.
    void Frame(double dt, bool placeCamera = false);

    GraphicsSystem* gs = nullptr; // owned by the host
    App& app() const { return *host.app; }

private:
    GamePlaybackHost host;
    bool sceneMade = false;
};
} // namespace e2e
