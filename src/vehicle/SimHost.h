#pragma once
#include "CarInput.h"
#include <string>

struct ReplaySoundFrame;

// What the game simulation needs of the application that drives it. The game's
// App implements it; tests use a small fake. Every hook is the application's to
// answer: one it leaves out does not compile.
class SimHost
{
public:
    virtual ~SimHost() = default;

    virtual bool RaceStarted() const = 0;        // race state says the race has begun
    virtual void NewPoses(float tickLength) = 0; // per-tick work after each simulation tick
    // One player's 13 channel values and their one-axis option, copied under the input mutex.
    virtual void ReadPlayerInputs(int player, PlayerChannels& out, bool& oneAxis) = 0;

    virtual bool GuiShown() const = 0;             // a menu or window: cars keep their inputs
    virtual void ResetObjects() = 0;               // dynamic objects back to their start
    virtual void ResetCollectibles() = 0;          // gems shown again
    virtual void RewindPaceNotes(int carId) = 0;   // the car's view restarts its pace notes
    virtual void SaveUserTracks() = 0;             // at the end: the user's track ratings
    // The tires and surfaces were read again in a running race: the track's
    // surfaces are looked up anew, or every wheel would roll on the default one.
    virtual void SimDataReloaded() = 0;
    // The car's current replay frame while a replay plays, else null.
    virtual const ReplaySoundFrame* ReplayFrameFor(int carId) const = 0;
};
