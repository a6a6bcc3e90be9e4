/*
 * Turns typed messages into the bytes of one packet and received bytes back into a checked
 * message. Each Encode overload writes fields at fixed offsets behind a type byte, and
 * DecodePacket reads the same offsets, so a layout change must be made on both sides. Decoding
 * goes from the type byte to a minimum size, then to the fields, then to checks on their values.
 * The functions share no mutable state. The address helpers validate ports and build the text that
 * identifies a player.
 */
#include "network/Protocol.h"
#include "network/Wire.h"
#include "common/data/PlainName.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace net
{
namespace
{
// Used by the encoders and by the decoder's size check alike. Sizes include unused gaps: TIME_INFO
// has its lap at byte 1 and an 8-byte time at offset 8, so 8 + 8 = 16.
constexpr size_t HandshakeSize = 28, PeerAddressSize = 12, PlayerInfoSize = 52, SignalSize = 2,
                 TimeInfoSize = 16, GameAcceptedSize = 8;
constexpr uint8_t SignalFill = 0x20;

bool Finite(const float* v, int n)
{
    return std::all_of(v, v + n, [](float f) { return std::isfinite(f); });
}

// Read has to succeed before the floats mean anything. A single NaN or infinity then rejects the
// whole state.
bool DecodeCar(const uint8_t* data, size_t length, CarState& c)
{
    if (!c.Read(data, length)) return false;
    return Finite(c.pos, 3) && Finite(c.rot, 4) && Finite(c.linVel, 3) && Finite(c.angVel, 3) &&
           std::isfinite(c.steer);
}

// The fixed size of each type; TEXT_MESSAGE is 1 + text. 0: no such type.
size_t MinimumSize(uint8_t type)
{
    switch (type)
    {
    case HANDSHAKE:
        return HandshakeSize;
    case PEER_ADDRESS:
        return PeerAddressSize;
    case PLAYER_INFO:
        return PlayerInfoSize;
    case TEXT_MESSAGE:
        return 1;
    case CAR_UPDATE:
        return CarState::Size;
    case GAME_LIST:
    case GAME_STATUS:
        return GameInfo::Size;
    case GAME_ACCEPTED:
        return GameAcceptedSize;
    case START_GAME:
    case START_COUNTDOWN:
    case RETURN_LOBBY:
        return SignalSize;
    case TIME_INFO:
        return TimeInfoSize;
    default:
        return 0;
    }
}
} // namespace

std::string WithoutControlBytes(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would compare as -61 and be
    // dropped as a control byte.
    for (char c : s)
        if (uint8_t(c) >= 0x20 && c != 0x7f) out += c;
    return out;
}

int CheckedPort(int port)
{
    if (port < 1 || port > 65535) throw std::runtime_error("The port must be a number from 1 to 65535.");
    return port;
}

ENetAddress ResolveAddress(const std::string& host, int port)
{
    ENetAddress a{};
    // Checked before narrowing, since 65537 would otherwise wrap to port 1.
    a.port = uint16_t(CheckedPort(port));
    if (host.empty() || enet_address_set_host(&a, host.c_str()) < 0)
        throw std::runtime_error("Cannot find the host " + WithoutControlBytes(host) + ".");
    return a;
}

std::string AddressText(const ENetAddress& a)
{
    // For h = 0x04030201 the shifts yield 1, 2, 3 and 4, in that order.
    const uint32_t h = a.host; // network order: the first octet is the lowest byte
    return std::to_string(h & 0xff) + "." + std::to_string((h >> 8) & 0xff) + "." +
           std::to_string((h >> 16) & 0xff) + "." + std::to_string((h >> 24) & 0xff) + ":" +
           std::to_string(a.port);
}

std::vector<uint8_t> Encode(const HandshakeMsg& m)
{
    WireWriter w(HandshakeSize);
    w.u8(0, HANDSHAKE);
    w.u32(4, m.tag);
    w.u32(8, m.version);
    w.text(12, 16, m.password);
    return std::move(w.bytes());
}

std::vector<uint8_t> Encode(const PeerAddressMsg& m)
{
    WireWriter w(PeerAddressSize);
    w.u8(0, PEER_ADDRESS);
    w.u32(4, m.host);
    w.u16(8, m.port);
    return std::move(w.bytes());
}

std::vector<uint8_t> Encode(const PlayerInfoMsg& m)
{
    WireWriter w(PlayerInfoSize);
    w.u8(0, PLAYER_INFO);
    // The default -1 travels as 0xFFFFFFFF and the decoder's cast restores it.
    w.u32(4, uint32_t(m.randomId));
    w.text(8, 16, m.name);
    w.text(24, 10, m.car);
    // bytes 34..49 held the password once: it is checked at the handshake only
    w.u8(50, m.peers);
    w.u8(51, m.ready ? 1 : 0);
    return std::move(w.bytes());
}

std::vector<uint8_t> Encode(const TextMsg& m)
{
    // The limit counts bytes: a 600-byte text becomes a packet of 1 + 500 = 501 bytes, exactly
    // MaxPacketSize.
    const size_t n = std::min(m.text.size(), MaxChatBytes);
    std::vector<uint8_t> b(1 + n);
    b[0] = TEXT_MESSAGE;
    std::copy(m.text.begin(), m.text.begin() + n, b.begin() + 1);
    return b;
}

std::vector<uint8_t> Encode(const CarState& m)
{
    std::vector<uint8_t> b(CarState::Size);
    m.Write(b.data());
    return b;
}

std::vector<uint8_t> Encode(const GameInfo& m)
{
    return m.Encode();
}

std::vector<uint8_t> Encode(const GameAcceptedMsg& m)
{
    WireWriter w(GameAcceptedSize);
    w.u8(0, GAME_ACCEPTED);
    w.u32(4, m.id);
    return std::move(w.bytes());
}

std::vector<uint8_t> Encode(const SignalMsg& m)
{
    // The type is written unchecked, so the caller must set one of the three signal types. The
    // decoder ignores the fill byte's value.
    return {m.type, SignalFill};
}

std::vector<uint8_t> Encode(const TimeInfoMsg& m)
{
    WireWriter w(TimeInfoSize);
    w.u8(0, TIME_INFO);
    w.u8(1, m.lap);
    w.f64(8, m.time);
    return std::move(w.bytes());
}

DecodeResult DecodePacket(const uint8_t* data, size_t length, Packet& out)
{
    DecodeResult r;
    // The result still has its default status here, Empty.
    if (!data || length == 0) return r;
    r.type = data[0];
    const size_t need = MinimumSize(r.type);
    if (need == 0)
    {
        r.status = Decoded::Unknown;
        return r;
    }
    if (length < need)
    {
        r.status = Decoded::Short;
        return r;
    }
    // Provisional: the cases below lower it when a value fails its check.
    r.status = Decoded::Ok;
    WireReader in(data, length);
    switch (r.type)
    {
    case HANDSHAKE:
    {
        HandshakeMsg m;
        m.tag = in.u32(4);
        m.version = in.u32(8);
        m.password = in.text(12, 15);
        out = m;
        break;
    }
    case PEER_ADDRESS:
        out = PeerAddressMsg{in.u32(4), in.u16(8)};
        break;
    case PLAYER_INFO:
    {
        PlayerInfoMsg m;
        m.randomId = int32_t(in.u32(4));
        m.name = WithoutControlBytes(in.text(8, 15));
        m.car = in.text(24, 9);
        // Only the car is blanked; the rest of the player's record is still accepted.
        if (!vl::IsPlainName(m.car)) m.car.clear(); // a car is a folder name
        m.peers = in.u8(50);
        m.ready = in.u8(51) ? 1 : 0;
        out = m;
        break;
    }
    case TEXT_MESSAGE:
        // The one type with an upper limit here: 501 bytes pass, 502 do not.
        if (length > 1 + MaxChatBytes)
            r.status = Decoded::Long;
        else
            out = TextMsg{
                WithoutControlBytes(std::string(reinterpret_cast<const char*>(data + 1), length - 1))};
        break;
    case CAR_UPDATE:
    {
        CarState c;
        if (DecodeCar(data, length, c))
            out = c;
        else
            r.status = Decoded::Invalid;
        break;
    }
    case GAME_LIST:
    case GAME_STATUS:
    {
        // Both types yield a GameInfo, so a caller must look at the result's type to tell them
        // apart.
        GameInfo g;
        if (g.Decode(data, length))
            out = g;
        else
            r.status = Decoded::Invalid;
        break;
    }
    case GAME_ACCEPTED:
        out = GameAcceptedMsg{in.u32(4)};
        break;
    case START_GAME:
    case START_COUNTDOWN:
    case RETURN_LOBBY:
        out = SignalMsg{r.type};
        break;
    case TIME_INFO:
    {
        TimeInfoMsg m{in.u8(1), in.f64(8)};
        // Zero is accepted, and the lap number is not checked.
        if (std::isfinite(m.time) && m.time >= 0)
            out = m;
        else
            r.status = Decoded::Invalid;
        break;
    }
    }
    // Replaces whatever status a case chose. As out may already be assigned by then, callers must
    // test the status first.
    if (!in.ok()) r.status = Decoded::Short;
    return r;
}

const char* DecodedText(Decoded d)
{
    switch (d)
    {
    case Decoded::Ok:
        return "ok";
    case Decoded::Empty:
        return "empty";
    case Decoded::Unknown:
        return "unknown type";
    case Decoded::Short:
        return "too short";
    case Decoded::Long:
        return "too long";
    case Decoded::Invalid:
        return "invalid values";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}
} // namespace net
