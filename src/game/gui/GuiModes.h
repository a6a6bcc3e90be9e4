#pragma once
// Game-mode titles and the difficulty presets of the setup menu, free of widgets.
#include <array>
#include <cstddef>
#include <string>

// "game.menu" values.
enum GameMenu
{
    MenuMain = 0,
    MenuSetup,
    MenuGames,
    MenuSingle,
    MenuTutorial,
    MenuChampionship,
    MenuChallenge,
    MenuCollection,
    MenuCareer,
    MenuHowToPlay,
    MenuReplays,
    MenuHelp,
    MenuOptions,
    MenuMaterials,
    MenuKeep
};
// Tabs of the game window.
enum GameTab
{
    TabBack = 0,
    TabTracks,
    TabCars,
    TabPaints,
    TabSplit,
    TabNetwork,
    TabCareer,
    TabStages,
    TabCareerInfo
};

struct ModeTitle
{
    std::string caption; // language tags not yet translated
    float r, g, b;
};
// peers: network players + 1, 1 on the network tab without a game, else 0.
ModeTitle GameModeTitle(int peers, int menu, int players);

constexpr int TrackFilters = 16;
struct TrackFilterBounds
{
    std::array<int, TrackFilters> lower, upper;
};
const TrackFilterBounds& DefaultTrackFilters();

// One difficulty level's preset: track list order and filter, start track and car, HUD aids.
struct DifficultyPreset
{
    int sortColumn;
    bool sortUp, filterOn;
    int maxDiff, maxJ, maxP, maxL; // upper bounds of track filters 1, 7, 9 and 13
    bool beam, arrow, trail, minimap;
    const char* car;
    const char* track;
};
constexpr int DifficultyLevels = 7;
const std::array<DifficultyPreset, DifficultyLevels>& DifficultyPresets();

// Simulation-mode list entry to mode and damage type; the mode stays for other entries.
struct SimChoice
{
    const char* mode; // null: unchanged
    int damage;
};
SimChoice SimModeOfEntry(int entry);

// A stored index limited to a combo box's items (0 for an empty one).
int ClampComboIndex(int value, size_t count);

// The countdown slider (0..1): whole half seconds from 0 to 5, and its value text (" 2.0").
float CountdownSeconds(float pos);
std::string CountdownText(float seconds);

// Information text of the setup and games menus (tags untranslated); empty for other rows.
std::string GamesInfoText(int menu, int ySetup, int yGames);
