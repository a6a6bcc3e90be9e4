#pragma once
#include "OgreCommon/UnitTest.h"

class App;

// Playback builds the game exactly as a normal start does: the App, its
// settings, the network library and the graphics system.
class GamePlaybackHost : public PlaybackHost
{
public:
    GraphicsSystem* createSystems() override;
    void destroySystems(GraphicsSystem* gs) override;
    std::string windowTitle() const override;

    App* app = nullptr;  // owned between createSystems and destroySystems
};

// Connects the recorder to the game: the App's camera, and no recording of
// keys while a password field has the focus.
void ConnectRecorder(UnitTest& ut, App*& app);

// True when the GUI's key focus is a password edit.
bool IsPasswordFocused();

// A race's cars on a track (not the menu's backdrop), counted down, no longer
// waiting for the other players: where a recording's hold frame plays on.
bool RaceUnderWay(const App& a);
