#pragma once
class App;
struct GameSetup;

// The setup a new game plays, from the menu's (or the kept played one): the car
// preview's track, the career event's stage and, in a network game, the host's
// game with one local player. True: the career stage holds the start.
bool MakePlayedSetup(App& app, GameSetup& played);

// The track the developer's car preview stands its cars on.
inline constexpr const char* CarPreviewTrack = "Sav8-SlowFrenzy";
