#pragma once
#include <string>

class App;
namespace vl
{
struct Challenge;
}

// The driving aids one race may show or use. A challenge forbids some of them by its
// rules, and a replay shown without aids has no pace notes and no trail.
struct RaceAids
{
    bool minimap = true, arrow = true, beam = true, trackGhost = true, paceNotes = true, trail = true;
    bool abs = true, tcs = true; // may be on; whether they are is the player's setting

    // played: the challenge of the race, or none (nothing is forbidden then).
    static RaceAids Of(const vl::Challenge* played, bool replayPlay, bool replayHidesAids);
    std::string LogLine() const; // "Race aids: minimap 1 arrow 0 ..."
};

// The aids of the race the App is loading or playing: its challenge's rules.
RaceAids PlayedRaceAids(const App& app);
