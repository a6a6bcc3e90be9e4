#pragma once
// Every packet the game's two network clients exchange: between players and
// with the master server. One ENet packet each, the type in its first byte.
#include "network/CarState.h"
#include "network/GameInfo.h"
#include <cstdint>
#include <enet/enet.h>
#include <string>
#include <variant>
#include <vector>

namespace net
{
enum PacketType : uint8_t
{
    HANDSHAKE = 0,
    PEER_ADDRESS = 3,
    PLAYER_INFO = 4,
    TEXT_MESSAGE = 5,
    CAR_UPDATE = 6,
    GAME_LIST = 7,
    GAME_ACCEPTED = 8,
    GAME_STATUS = 9,
    START_GAME = 10,
    START_COUNTDOWN = 11,
    TIME_INFO = 12,
    RETURN_LOBBY = 13,
};

constexpr uint32_t ProtocolVersion = 4;
constexpr uint32_t HandshakeTag = 6; // also the master-server client's connection data
constexpr uint32_t MasterConnectData = 6;
constexpr size_t MaxChatBytes = 500; // longer chat texts are cut when sent, dropped when received
constexpr size_t MaxPacketSize = 1 + MaxChatBytes; // the largest packet of the protocol, for ENet

// Reasons a connection ends with (the data word of an ENet disconnection).
enum DisconnectReason : uint32_t
{
    REASON_NONE = 0,
    REASON_WRONG_PASSWORD = 1,
    REASON_WRONG_VERSION = 2,
    REASON_MASTER_REFUSED = 3,
};

struct HandshakeMsg
{
    uint32_t tag = HandshakeTag;
    uint32_t version = ProtocolVersion;
    std::string password; // the password's digest, never the clear text
};
struct PeerAddressMsg
{
    uint32_t host = 0; // network byte order
    uint16_t port = 0;
};
struct PlayerInfoMsg
{
    int32_t randomId = -1;
    std::string name, car;
    uint8_t peers = 0;
    uint8_t ready = 0; // any non-zero byte is ready
};
struct TextMsg
{
    std::string text;
};
struct SignalMsg // START_GAME, START_COUNTDOWN, RETURN_LOBBY
{
    uint8_t type = START_GAME;
};
struct TimeInfoMsg
{
    uint8_t lap = 0;
    double time = 0; // seconds
};
struct GameAcceptedMsg
{
    uint32_t id = 0;
};

using Packet = std::variant<HandshakeMsg, PeerAddressMsg, PlayerInfoMsg, TextMsg, CarState, GameInfo,
                            GameAcceptedMsg, SignalMsg, TimeInfoMsg>;

std::vector<uint8_t> Encode(const HandshakeMsg& m);
std::vector<uint8_t> Encode(const PeerAddressMsg& m);
std::vector<uint8_t> Encode(const PlayerInfoMsg& m); // the password field is always sent empty
std::vector<uint8_t> Encode(const TextMsg& m);       // cut to MaxChatBytes
std::vector<uint8_t> Encode(const CarState& m);
std::vector<uint8_t> Encode(const GameInfo& m);
std::vector<uint8_t> Encode(const GameAcceptedMsg& m);
std::vector<uint8_t> Encode(const SignalMsg& m);
std::vector<uint8_t> Encode(const TimeInfoMsg& m);

enum class Decoded
{
    Ok,
    Empty,   // no bytes
    Unknown, // no such packet type
    Short,   // fewer bytes than the type needs
    Long,    // a chat text over MaxChatBytes
    Invalid, // a non-finite number, a name that is not plain, a negative lap time
};
struct DecodeResult
{
    Decoded status = Decoded::Empty;
    uint8_t type = 0;
    bool ok() const { return status == Decoded::Ok; }
};

// Reads one received packet into out: sizes are checked before any field is
// read, texts are cut to their field and stripped of control bytes. out is
// meaningful only when the result is Ok.
DecodeResult DecodePacket(const uint8_t* data, size_t length, Packet& out);
const char* DecodedText(Decoded d);

// "a.b.c.d:port", first octet first: the key of a player.
std::string AddressText(const ENetAddress& a);
// The port, when it is one a player may use (1..65535); std::runtime_error otherwise.
int CheckedPort(int port);
// The address of a host given as a name or a dotted quad, with a checked port;
// std::runtime_error when the name cannot be resolved.
ENetAddress ResolveAddress(const std::string& host, int port);
// A text with its control bytes removed, for logs and names from peers.
std::string WithoutControlBytes(const std::string& s);
} // namespace net
