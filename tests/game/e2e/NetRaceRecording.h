#pragma once
// The network race on loopback: two game programs sharing one user folder, started
// together, the second as the extra local instance ("1": local port + 1, name + "1"),
// meeting through a master server on loopback. The frame schedule of their two
// recordings, and the folder they run in.
#include "LowGraphics.h"
#include "RaceHome.h"
#include <MyGUI.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdint>
#include <string>

namespace netrace
{
constexpr double Fps = 20.0;
constexpr uint32_t PageFrame = 10;       // Return opens the multiplayer page
// Played at their frame rate: the player who joins has joined from the list about
// 7 s after its menus show, chats at 12 s (a line sent before the host knows the
// sender's name is not shown, and the name comes a second or two after the join)
// and is ready at 13 s; the host greets at 14 s and tries to start from 16 s on,
// every 15 frames for 6 s.
constexpr uint32_t GuestChatFrame = 240, HostChatFrame = 280;
constexpr uint32_t StartFrom = 320;
constexpr uint32_t StartUntil = 440;
// Both then wait at the hold frame until their race is under way and drive down
// the straight from there; the joined player plays on a little longer, so the
// host's last look at its results is not of a left game.
constexpr uint32_t RaceFrom = StartUntil + 5;
constexpr uint32_t DriveFrames = 760;
constexpr uint32_t HostFrames = RaceFrom + DriveFrames, GuestFrames = HostFrames + 40;
// On a busy machine one program's frames fall behind the other's by many seconds, and
// a program that ended on its own schedule could leave before the other finished. So
// both play on for up to this many frames more, and the test closes them once each has
// seen both finishes and taken its last look.
constexpr uint32_t PlayOnFrames = 1200;
inline const char* GuestChat = "hello from the list";
inline const char* HostChat = "welcome aboard";
constexpr int WindowWidth = 960, WindowHeight = 540;
inline const char* HostRecording = "net_host.json";
inline const char* GuestRecording = "net_guest.json";

// True when a UDP socket can be bound to the loopback port.
inline bool PortFree(int port)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// A port p with p + 1 free too: the host's and the extra instance's.
inline int FreePortPair()
{
    for (int p = 20000 + int(::getpid() % 20000) * 2; p < 65000; p += 2)
        if (PortFree(p) && PortFree(p + 1)) return p;
    return 0;
}

// The first row of a multi-column list: the first item of its first column's list.
inline MyGUI::Widget* FirstListRow(MyGUI::Widget* list)
{
    if (!list) return nullptr;
    if (auto* box = list->castType<MyGUI::ListBox>(false))
        if (box->getItemCount() > 0) return box->getWidgetByIndex(0);
    for (size_t i = 0; i < list->getChildCount(); ++i)
        if (MyGUI::Widget* row = FirstListRow(list->getChildAt(i))) return row;
    return nullptr;
}

// The race home with the host's port (0: the default one) as the local and the
// connect port, the master server's port (0: none), the graphics turned down, and the
// menus' window size.
inline bool PrepareHome(const std::filesystem::path& home, int port, int masterPort = 0)
{
    if (!e2e::PrepareRaceHome(home, "net_race.cfg")) return false;
    const std::filesystem::path game = home / "vellora3" / "game.cfg";
    CfgFile cfg;
    if (!cfg.Load(game.string())) return false;
    if (port > 0) cfg.Set("network.local_port", port), cfg.Set("network.connect_port", port);
    if (masterPort > 0)
        cfg.Set("network.master_server_address", "127.0.0.1"), cfg.Set("network.master_server_port", masterPort);
    // the race's checks are of the logs, the replay and the cars' pixels, not of the looks
    if (!lowgfx::Apply(cfg)) return false;
    if (!cfg.Write(game.string())) return false;
    return e2e::SetVideoMode(home, WindowWidth, WindowHeight);
}
} // namespace netrace
