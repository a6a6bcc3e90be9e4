#pragma once
// The multiplayer page's lists: column headers and widths, the cells of a row;
// the port edits' check.
#include <array>
#include <functional>
#include <string>

struct GameInfo;

struct NetColumn
{
    const char* colour; // the header's
    const char* tag;
    int width;
};
const std::array<NetColumn, 10>& NetGameColumns();  // "MListServers"
const std::array<NetColumn, 5>& NetPlayerColumns(); // "MListPlayers"
const std::array<NetColumn, 6>& NetResultColumns(); // the race-end window's results, no colour
constexpr int NetColLocked = 7, NetColHost = 8, NetColPort = 9;

// Resolves a language tag ("#{Yes}") to the shown text.
using NetTr = std::function<std::string(const std::string&)>;

// One row's cells, each starting with its 7-character colour code: the page
// reads the host, port and locked cells back without it.
std::array<std::string, 10> NetGameCells(const GameInfo& g, const NetTr& tr);
struct NetPeerRow
{
    std::string name, car;
    int peers = 0;
    unsigned ping = 0; // ms
    bool ready = false;
    bool own = false;  // the player's own row: its ping shows 0
};
std::array<std::string, 5> NetPeerCells(const NetPeerRow& p, const NetTr& tr);
std::string NetBoostTag(int boost); // the boost rule's language tag

// A port typed by the player: decimal digits only, 1 to 65535. False leaves port alone.
bool ParseNetPort(const std::string& text, int& port);

// A message box for a network failure; the game goes on.
void NetErrorBox(const std::string& message, const std::string& caption);
