#pragma once
// The multiplayer page's lists: column headers and widths; the port edits' check.
#include <array>
#include <string>

struct NetColumn
{
    const char* colour;
    const char* tag;
    int width;
};
const std::array<NetColumn, 10>& NetGameColumns();  // "MListServers"
const std::array<NetColumn, 5>& NetPlayerColumns(); // "MListPlayers"
const std::array<NetColumn, 6>& NetResultColumns(); // the race-end window's results, no colour
constexpr int NetColLocked = 7, NetColHost = 8, NetColPort = 9;

// A port typed by the player: decimal digits only, 1 to 65535. False leaves port alone.
bool ParseNetPort(const std::string& text, int& port);

// A message box for a network failure; the game goes on.
void NetErrorBox(const std::string& message, const std::string& caption);
