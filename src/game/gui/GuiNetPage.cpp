#include "game/gui/GuiNetPage.h"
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

bool ParseNetPort(const std::string& text, int& port)
{
    if (text.empty() || text.size() > 5) return false;
    int v = 0;
    for (char ch : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        v = v * 10 + (ch - '0');
    }
    if (v < 1 || v > 65535) return false;
    port = v;
    return true;
}
