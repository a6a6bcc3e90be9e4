/*
 * Checks the text side of the network page: reading a port, the game list's column order and the
 * cells of peer and game rows. Each cell is a seven-character colour code such as "#C0F0F0"
 * followed by its text, so the tests cut with substr(7) to compare the text alone.
 */
#include "game/gui/GuiNetPage.h"
#include "common/gui/ColourScales.h"
#include "network/GameInfo.h"
#include <arpa/inet.h>
#include <gtest/gtest.h>

TEST(ParseNetPort, OnlyWholePortNumbersAreTaken)
{
    const struct
    {
        const char* text;
        bool ok;
        int port;
    } cases[] = {{"4243", true, 4243}, {"1", true, 1},       {"65535", true, 65535}, {"65536", false, 77},
                 {"0", false, 77},     {"", false, 77},       {"42a", false, 77},     {"-5", false, 77},
                 {" 80", false, 77},   {"123456", false, 77}, {"99999999999", false, 77}};
    for (const auto& c : cases)
    {
        // A value no case expects from parsing, so a rejected text that still wrote to the port
        // would show.
        int port = 77;
        EXPECT_EQ(ParseNetPort(c.text, port), c.ok) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

// The game row test below picks its cells by these same indices, so headers and cells must keep
// one order.
TEST(NetColumns, GameListKeepsTheColumnsThePageReads)
{
    EXPECT_STREQ(NetGameColumns()[NetColLocked].tag, "#{Locked}");
    EXPECT_STREQ(NetGameColumns()[NetColHost].tag, "#{NetHost}");
    EXPECT_STREQ(NetGameColumns()[NetColPort].tag, "#{NetPort}");
}

namespace
{
// Takes the translator's place and returns tags unchanged, so cells can be compared as "#{Yes}".
std::string Echo(const std::string& s) { return s; }
}  // namespace

// One colour step per 100 of ping, starting at 1 and stopping at 8: 250 gives 2 + 1 = 3, and 5000
// stays at 8.
TEST(NetCells, EveryCellStartsWithItsColourAndThePingGoesUpTheDifficultyScale)
{
    struct Case
    {
        unsigned ping;
        int scale; // index into the difficulty colours
    } cases[] = {{0, 1}, {99, 1}, {100, 2}, {250, 3}, {799, 8}, {5000, 8}};
    for (const Case& c : cases)
    {
        const auto cells = NetPeerCells({"Guest", "HI", 2, c.ping, true, false}, Echo);
        EXPECT_EQ(cells[3], vl::ColorDiff(c.scale) + std::to_string(c.ping)) << c.ping;
    }
    // The last flag marks the own row: its ping of 321 is dropped and "0" follows the colour
    // "#C0F0F0".
    const auto own = NetPeerCells({"Host", "ES", 1, 321, false, true}, Echo);
    EXPECT_EQ(own[3], "#C0F0F00") << "the own row has no round trip";
    EXPECT_EQ(own[4], "#FF8080#{No}");
    // MyGUI shows "##" as a plain "#", so doubling it keeps a name from changing the row's colour.
    const auto peer = NetPeerCells({"Gu#FF0000est", "HI", 2, 10, true, false}, Echo);
    EXPECT_EQ(peer[0], "#C0E0FFGu##FF0000est") << "a peer's colour codes show as text";
    EXPECT_EQ(peer[4], "#60FF60#{Yes}");
}

TEST(NetCells, GameRowReadsBackHostPortAndLockAndNamesTheBoostRule)
{
    GameInfo g;
    g.name = "Evening";
    g.track = "Des4-Canyon";
    // The address is held in network byte order, hence htonl.
    g.address = htonl(0x7F000001); // 127.0.0.1
    g.port = 4243;
    g.locked = 1;
    // 7 lies outside the known rules 0 to 3 and must fall back to "#{Any}".
    const char* boosts[][2] = {{"0", "#{Never}"}, {"1", "#{FuelLap}"}, {"2", "#{FuelTime}"},
                               {"3", "#{Always}"}, {"7", "#{Any}"}};
    for (const auto& b : boosts)
    {
        g.boost = uint8_t(std::stoi(b[0]));
        const auto cells = NetGameCells(g, Echo);
        EXPECT_EQ(cells[6].substr(7), b[1]);
        for (const auto& cell : cells) EXPECT_EQ(cell.size() >= 7 && cell[0] == '#', true) << cell;
        EXPECT_EQ(cells[NetColHost].substr(7), "127.0.0.1");
        EXPECT_EQ(cells[NetColPort].substr(7), "4243");
        EXPECT_EQ(cells[NetColLocked].substr(7), "#{Yes}");
        EXPECT_EQ(cells[5].substr(0, 7), "#D0D0FF") << "the mode's cell is paler than its header";
    }
}
