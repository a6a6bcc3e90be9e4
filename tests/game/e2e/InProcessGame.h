#pragma once
// The game started in this process as a playback run starts it, for the
// recorders: they drive it frame by frame and write what they pressed.
#include "game/app/UnitTestHost.h"
#include <filesystem>

class App;
class GraphicsSystem;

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

class InProcessGame
{
public:
    // `home` is the prepared user folder; the program's folder becomes the working
    // one. False when the window or the scene could not be made.
    bool Start(const std::filesystem::path& home);
    ~InProcessGame(); // the scene, the window and the app go

    GraphicsSystem* gs = nullptr; // owned by the host
    App& app() const { return *host.app; }

private:
    GamePlaybackHost host;
    bool sceneMade = false;
};
} // namespace e2e
