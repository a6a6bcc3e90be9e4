#pragma once
#include "game/hud/HudDebug.h"
#include "game/hud/HudLayout.h"
#include "game/hud/HudTimes.h"
#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
}

// What the HUD shows of one car, filled by the application each frame from the
// car model, its newest pose and the simulation's published car view (the HUD
// never touches the simulation itself).
struct HudCar
{
    int type = 0;        // 0 local player, 1 remote, 2 replay, 3 ghost, 4 and 5 other ghosts
    int vehicleType = 0; // 0 car, 1 spaceship, 2 sphere, 3 drone, 4 hovercar, 5 hovercraft
    bool hasCar = false; // a simulated car (types below 3)
    bool visible = true;
    Ogre::ColourValue colour{1, 1, 1, 1}; // marker on the track maps
    float x = 0, y = 0, z = 0;            // world position of the newest pose
    float yaw = 0;                        // degrees
    Ogre::Quaternion rot;                 // orientation of the car's node
    bool inCarView = false;               // its camera is the in-car view (view type 3)

    float speed = 0; // m/s
    float rpm = 0;
    int gear = 1;
    float damage = 0, boostFuel = 0; // percent, amount
    bool absOn = false, absActive = false, tcsOn = false, tcsActive = false;

    //  times and places
    TimesInput times;
    int finishPlace = 0; // 0: not finished
    float lapFade = 0;   // lap results shown while above 0
    // The lap results are made anew: raised at each checkpoint the car passes and by a
    // new HUD, lowered once they are; also made anew when the lap times they show change.
    bool newCheckpoint = true;
    int lapMadeLaps = -1;
    float lapMadeLast = -1, lapMadeBest = -1;
    bool wrongCheckpoint = false;
    float warnTimer = 0; // owned by the HUD: the warning stays up 2 s
    std::string cameraName;
    bool cameraChanged = false;
    std::string nick;
    bool reset = false; // put back to the start this frame: the arrow snaps
    // The lap last written to the log (laps done, its time): a rebuilt HUD does not log it again.
    int loggedLaps = -1;
    float loggedLap = 0;
};

// The race as the HUD sees it.
struct HudRace
{
    std::vector<HudCar> cars;       // local players first
    std::vector<HudViewRect> views; // one per local player
    int localPlayers = 1;
    float terrainSize = 1000.f; // world size of the first terrain, metres
    std::string mapFolder;      // track folder with "road.png" and "terrain.jpg", empty: none
    bool hasRoad = true;        // a main road of more than 2 points: laps and checkpoints
    bool raceStarted = false;
    float countdown = 0; // start countdown left, seconds
    bool waitingForOthers = false;
    bool ghostAdded = false; // a ghost car after the players
    bool replay = false;
    int damageType = 1, boostType = 3;
    bool championship = false; // a championship or challenge is played
    bool loading = false;
    // The race's rules (a challenge may forbid them), set at its load.
    bool arrowsAllowed = true, minimapAllowed = true;
    std::vector<const Ogre::Camera*> cameras; // one per local player
    HudDebug debug; // developer texts, filled only while one is on

    //  a collection: the gems not yet taken, with their scene index
    bool collection = false;
    struct Gem
    {
        int index = 0;
        Ogre::Vector3 pos;
    };
    std::vector<Gem> gems;
    int collected = 0, collectAll = 0;
    int prize = -2;        // -1 not passed, 0..2 the prize won, else still running
    float collectBest = 0; // best time of the collection, 0 none
};
