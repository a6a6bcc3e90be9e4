/*
 * Provides the contents of the multiplayer lists and checks typed ports. Names received from the
 * network pass through PlainNetText and fixed tags through the caller's tr, then a seven-character
 * colour code goes in front. The page reads the host, port and locked cells back without that
 * code, so its length and the column order, which NetColLocked, NetColHost and NetColPort index,
 * have to stay in step with NetGameCells.
 */
#include "game/gui/GuiNetPage.h"
#include "common/gui/ColourScales.h"
#include "game/gui/NetChatText.h"
#include "network/GameInfo.h"
#include <arpa/inet.h>
#include <cctype>

const std::array<NetColumn, 10>& NetGameColumns()
{
    static const std::array<NetColumn, 10> c{{{"#C0FFC0", "#{Game name}", 160},
                                              {"#50FF50", "#{Track}", 120},
                                              {"#80FFC0", "#{Laps}", 60},
                                              {"#FFFF00", "#{Players}", 60},
                                              {"#80FFFF", "#{Collis.}", 70},
                                              {"#A0D0FF", "#{Simulation}", 80},
                                              {"#A0D0FF", "#{Boost}", 90},
                                              {"#FF6060", "#{Locked}", 60},
                                              {"#FF9000", "#{NetHost}", 140},
                                              {"#FFB000", "#{NetPort}", 80}}};
    return c;
}

const std::array<NetColumn, 5>& NetPlayerColumns()
{
    static const std::array<NetColumn, 5> c{{{"#80C0FF", "#{Player}", 140},
                                             {"#F08080", "#{Vehicle}", 80},
                                             {"#C0C060", "#{Peers}", 60},
                                             {"#60F0F0", "#{Ping}", 80},
                                             {"#40F040", "#{NetReady}", 60}}};
    return c;
}

const std::array<NetColumn, 6>& NetResultColumns()
{
    static const std::array<NetColumn, 6> c{{{"", "", 40},
                                             {"", "#{TBPlace}", 60},
                                             {"", "#{NetNickname}", 180},
                                             {"", "#{TBTime}", 120},
                                             {"", "#{TBBest}", 120},
                                             {"", "#{TBLap}", 60}}};
    return c;
}

std::string NetBoostTag(int boost)
{
    static const char* const tags[4] = {"#{Never}", "#{FuelLap}", "#{FuelTime}", "#{Always}"};
    return boost >= 0 && boost < 4 ? tags[boost] : "#{Any}";
}

std::array<std::string, 10> NetGameCells(const GameInfo& g, const NetTr& tr)
{
    auto yesNo = [&](bool b) { return tr(b ? "#{Yes}" : "#{No}"); };
    // Starts as an empty string, which is what the cell shows if inet_ntop fails. INET_ADDRSTRLEN
    // leaves room for the longest dotted address and its final zero.
    char host[INET_ADDRSTRLEN] = "";
    in_addr a{};
    // s_addr expects this same byte order, so there is no ntohl here: on a little-endian machine
    // it would turn the octets round.
    a.s_addr = g.address; // the master server's bytes, first octet first
    inet_ntop(AF_INET, &a, host, sizeof host);
    return {"#C0FFC0" + PlainNetText(g.name),
            "#50FF50" + PlainNetText(g.track),
            "#80FFC0" + std::to_string(g.laps),
            "#FFFF00" + std::to_string(g.players),
            "#80FFFF" + yesNo(g.collisions != 0),
            "#D0D0FF" + PlainNetText(g.simMode),
            "#A0D0FF" + tr(NetBoostTag(g.boost)),
            "#FF6060" + yesNo(g.locked != 0),
            "#FF9000" + std::string(host),
            "#FFB000" + std::to_string(g.port)};
}

std::array<std::string, 5> NetPeerCells(const NetPeerRow& p, const NetTr& tr)
{
    // One colour level per 100 ms, from 1: 250 ms gives 3. The own row shows a fixed 0 and ignores
    // p.ping.
    const std::string ping = p.own ? "#C0F0F0" "0" : vl::ColorDiff(int(p.ping / 100) + 1) + std::to_string(p.ping);
    return {"#C0E0FF" + PlainNetText(p.name),
            "#80FFFF" + PlainNetText(p.car),
            "#F0F060" + std::to_string(p.peers),
            ping,
            std::string(p.ready ? "#60FF60" : "#FF8080") + tr(p.ready ? "#{Yes}" : "#{No}")};
}

bool ParseNetPort(const std::string& text, int& port)
{
    // Five digits reach at most 99999, so v cannot overflow below. Leading zeros count: 00080 is
    // 80, 000080 is refused.
    if (text.empty() || text.size() > 5) return false;
    int v = 0;
    for (char ch : text)
    {
        // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        v = v * 10 + (ch - '0');
    }
    // port is written only after this last test, so 0 or 65536 leaves the caller's value as it
    // was.
    if (v < 1 || v > 65535) return false;
    port = v;
    return true;
}
