#pragma once
#include <OgreColourValue.h>
#include <array>
#include <string>
#include <vector>

// One car of a network race as the places and messages see it.
struct NetPlaceCar
{
    int lapsDone = 0;
    float totalTime = 0, bestLap = 0;
    std::string nick; // a peer's name: shown as plain text, never as tags
    Ogre::ColourValue colour{1, 1, 1, 1};
    int timerIndex = 0;
    //  kept between updates by the caller
    int place = 0, lastPlace = 0;
    float msgTimer = 0;
};

// The translated words of the messages.
struct NetPlaceWords
{
    std::string finished = "finished, place"; // "#{FinishedCommaPlace}"
    std::string waiting;                      // "#{NetWaitingForOthers}", empty: not waiting
    std::string msg1, msg2;                   // the game GUI's network messages
};

struct NetPlaces
{
    std::string text;                               // the message box's caption
    std::vector<std::array<std::string, 6>> rows;   // the network results list, sorted
    bool showEnd = false;                           // the first car just got a new place
};

// One update of the places (every 0.2 s): sorts by laps done, then total time;
// finished cars get their place, a new place starts its 4 s message.
NetPlaces UpdateNetPlaces(std::vector<NetPlaceCar>& cars, int numLaps, float elapsed, const NetPlaceWords& w);
