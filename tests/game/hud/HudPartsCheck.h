#pragma once
// The HUD parts the running game logs after each layout ("HUD part" lines, window
// pixels), and what every layout must keep to: each part inside its player's view and
// none covering another, but for the gear and speed digits on the dials' rims, where
// they are at 1920 x 1080.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hudparts
{
// One line of the game's layout log.
struct Part
{
    std::string role, name;
    int x = 0, y = 0, w = 0, h = 0;
    bool shown = false;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
};
using Layout = std::map<int, std::vector<Part>>; // by player

// The parts of the last layout in the log; `window` gets its size ("W x H").
Layout LastLayout(const std::string& log, std::string& window);
// Every player's parts of the layout are in: the last part each player logs is there.
bool Whole(const Layout& layout, int players);
// Test expectations over a layout of `players` views; `where` names it in failures.
void ExpectFits(const Layout& layout, int players, const std::string& where);
// A game home whose settings are the shipped defaults with a race on Des4-Canyon that
// starts at once, the boost amount shown and damage counted (the "%" figure), for
// `players` views in a window of w x h; the graphics turned down (LowGraphics.h).
bool WriteRaceHome(const std::filesystem::path& home, int players, int w, int h);
} // namespace hudparts
