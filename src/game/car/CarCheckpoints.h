#pragma once
#include <OgreVector.h>
#include <functional>
#include <string>

class CarModel;

// What the checkpoint step needs of the race around it: the lap timer, the
// sounds, the lap ghost, the network and the hand-overs to the main thread.
// Every hook is optional; the App fills them, tests fake them.
struct LapRace
{
    std::function<int(int car)> lapCount;               // laps completed
    std::function<double(int car)> lapClock, totalTime, lastLap; // seconds
    std::function<bool(int car)> saveRecord;            // ends the lap; true: a new best
    std::function<void(const std::string& name)> playSound;
    std::function<void(int laps, float lastLap)> netLapTime; // car 0 in a network race
    std::function<void()> saveLapGhost;                     // writes the lap ghost and shows it
    std::function<void()> clearLapGhost;                    // the next lap records from empty
    std::function<void(int car)> lapRefill;                 // boost fuel and damage between laps
    std::function<void(int car)> storeCheckpointPose;       // the car's reset place
    std::function<void(int car)> beamWork;                  // place the beam on the main thread
    std::function<void(int kind, float time)> raceEnd;      // 1 championship, 2 challenge

    bool lessonShown = false, replayPlaying = false, networked = false;
    int finishCounter = 1;
    bool raceEndHanded = false; // the career hears of the race end once
    bool ownFinished = false;   // a network race: car 0 has driven its laps (its replay is written)
};

// Follows car model i at position P (renderer axes) for one tick: the start
// box, the checkpoint spheres, wrong checkpoints, loop camera, lap ends.
void CheckpointStep(CarModel& m, int i, const Ogre::Vector3& P, LapRace& race);
