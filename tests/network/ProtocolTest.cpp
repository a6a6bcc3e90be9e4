/*
 * Encodes messages to bytes, decodes them back with DecodePacket and compares, so the wire sizes,
 * byte offsets and limits are pinned from both ends. RoundTrip serves the good packets: it checks
 * the status and type and hands back the decoded message. Bad packets are made by patching or
 * shortening encoded ones, and expect a given Decoded status. Two outcomes are kept apart: some
 * values make the decoder refuse the packet, while others are clamped, filtered or emptied and the
 * packet is still accepted. Address text and the password digest are checked on their own.
 */
#include "network/PasswordDigest.h"
#include "network/Protocol.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace net;

namespace
{
// Uses EXPECT, since ASSERT needs a function that returns void. After a failed decode the code
// therefore goes on to std::get, which throws if the packet holds another type, and the test fails
// there.
template <class T> T RoundTrip(const std::vector<uint8_t>& bytes, uint8_t type)
{
    Packet p;
    const DecodeResult r = DecodePacket(bytes.data(), bytes.size(), p);
    EXPECT_TRUE(r.ok()) << int(type) << " " << DecodedText(r.status);
    EXPECT_EQ(r.type, type);
    return std::get<T>(p);
}

// The values have to stay inside the ranges the decoder clamps to (laps up to 10, flip 2, boost 3,
// damage 2, rewind 2), and the texts within their field widths. Otherwise the byte comparison
// after a round trip would fail.
GameInfo SampleGame()
{
    GameInfo g;
    g.id = 77, g.port = 4243, g.players = 3, g.collisions = 1, g.laps = 5, g.locked = 1, g.reversed = 1;
    g.flip = 2, g.boost = 3, g.boostPower = 1.25f, g.name = "Evening Cup", g.track = "Isl6-Flooded";
    g.trackUser = 1, g.simMode = "normal", g.startOrder = 1, g.vegetCollis = 1, g.trees = 1.5f;
    g.damage = 2, g.rewind = 1, g.damageDec = 40.f;
    return g;
}
} // namespace

TEST(Protocol, EveryPacketHasItsSizeAndReadsBackAsSent)
{
    HandshakeMsg h;
    h.password = PasswordDigest("secret");
    const auto hb = Encode(h);
    EXPECT_EQ(hb.size(), 28u);
    const auto h2 = RoundTrip<HandshakeMsg>(hb, HANDSHAKE);
    // Version and tag were not set above: these are the defaults of HandshakeMsg, so a change of
    // protocol version has to be made here too.
    EXPECT_EQ(h2.version, 4u);
    EXPECT_EQ(h2.tag, 6u);
    EXPECT_EQ(h2.password, h.password);

    // The host has its first octet in the lowest byte: 0x0500a8c0 is c0, a8, 00, 05, which is
    // 192.168.0.5.
    const auto pa = Encode(PeerAddressMsg{0x0500a8c0, 24680});
    EXPECT_EQ(pa.size(), 12u);
    EXPECT_EQ(RoundTrip<PeerAddressMsg>(pa, PEER_ADDRESS).port, 24680);

    PlayerInfoMsg pi;
    pi.randomId = 31000, pi.name = "Ana", pi.car = "HI", pi.peers = 3, pi.ready = 1;
    const auto pib = Encode(pi);
    // This stops the test on a wrong size, because the loop below reads up to byte 49 and would
    // run past a shorter buffer.
    ASSERT_EQ(pib.size(), 52u);
    for (size_t i = 34; i < 50; ++i) EXPECT_EQ(pib[i], 0) << "the password field carries nothing";
    const auto pi2 = RoundTrip<PlayerInfoMsg>(pib, PLAYER_INFO);
    EXPECT_EQ(pi2.randomId, 31000);
    EXPECT_EQ(pi2.name, "Ana");
    EXPECT_EQ(pi2.car, "HI");
    EXPECT_EQ(pi2.peers, 3);

    // A text packet is the type byte followed by the characters, with no length and no terminator,
    // so the packet size alone tells where the text ends.
    EXPECT_EQ(RoundTrip<TextMsg>(Encode(TextMsg{"hello"}), TEXT_MESSAGE).text, "hello");
    EXPECT_EQ(RoundTrip<TextMsg>(Encode(TextMsg{""}), TEXT_MESSAGE).text, "")
        << "a single byte is an empty text";

    CarState c;
    // 1.5 and -0.25 are exact in binary, so they can be compared with plain equality after the
    // trip.
    c.pos[0] = 1.5f, c.rot[3] = 1, c.steer = -0.25f, c.boost = 200, c.brake = 255;
    const auto cb = Encode(c);
    EXPECT_EQ(cb.size(), 64u);
    const auto c2 = RoundTrip<CarState>(cb, CAR_UPDATE);
    EXPECT_EQ(c2.pos[0], 1.5f);
    EXPECT_EQ(c2.steer, -0.25f);
    EXPECT_EQ(c2.brake, 255);

    const GameInfo g = SampleGame();
    const auto gb = Encode(g);
    EXPECT_EQ(gb.size(), 152u);
    const auto g2 = RoundTrip<GameInfo>(gb, GAME_STATUS);
    // Encoding the decoded copy again compares the 152 bytes at once, so a field that is written
    // but not read back shows up without a check of its own.
    EXPECT_EQ(g2.Encode(), gb) << "every field reads back";

    EXPECT_EQ(RoundTrip<GameAcceptedMsg>(Encode(GameAcceptedMsg{1234}), GAME_ACCEPTED).id, 1234u);
    // These three signals carry no data. Their packet is the type and a fixed second byte, and the
    // type alone says which signal it is.
    for (uint8_t t : {START_GAME, START_COUNTDOWN, RETURN_LOBBY})
    {
        const auto sb = Encode(SignalMsg{t});
        EXPECT_EQ(sb, (std::vector<uint8_t>{t, 0x20}));
        EXPECT_EQ(RoundTrip<SignalMsg>(sb, t).type, t);
    }
    // 65.125 is 65 + 1/8, exact in a double, so the time must come back bit for bit.
    const auto tb = Encode(TimeInfoMsg{3, 65.125});
    EXPECT_EQ(tb.size(), 16u);
    const auto t2 = RoundTrip<TimeInfoMsg>(tb, TIME_INFO);
    EXPECT_EQ(t2.lap, 3);
    EXPECT_EQ(t2.time, 65.125);
}

TEST(Protocol, TextsAreCutToTheirFieldWidth)
{
    // 40 characters is longer than the text fields checked here, so what comes back shows how many
    // characters each one holds.
    const std::string longText(40, 'x');
    PlayerInfoMsg pi;
    pi.name = longText, pi.car = longText;
    const auto p = RoundTrip<PlayerInfoMsg>(Encode(pi), PLAYER_INFO);
    EXPECT_EQ(p.name, longText.substr(0, 15));
    EXPECT_EQ(p.car, longText.substr(0, 9));

    HandshakeMsg h;
    h.password = longText;
    // 15 characters is also the length PasswordDigest returns, so a digest passes through this
    // field uncut. Lengthening the digest means widening the field with it.
    EXPECT_EQ(RoundTrip<HandshakeMsg>(Encode(h), HANDSHAKE).password, longText.substr(0, 15));

    GameInfo g = SampleGame();
    g.name = longText, g.track = longText, g.simMode = longText;
    const auto g2 = RoundTrip<GameInfo>(Encode(g), GAME_STATUS);
    EXPECT_EQ(g2.name, longText.substr(0, 31));
    // The track holds 30 characters, one fewer than the name and the sim mode.
    EXPECT_EQ(g2.track, longText.substr(0, 30));
    EXPECT_EQ(g2.simMode, longText.substr(0, 31));

    const std::string chat(MaxChatBytes + 40, 'c');
    // The sender cuts a chat line itself: one type byte plus MaxChatBytes. One byte more is what
    // the decoder refuses as Long.
    EXPECT_EQ(Encode(TextMsg{chat}).size(), 1 + MaxChatBytes);
}

TEST(Protocol, AddressTextNamesHostBytesFirstOctetFirst)
{
    const struct
    {
        uint8_t b[4];
        uint16_t port;
        const char* text;
    } cases[] = {{{192, 168, 1, 5}, 24680, "192.168.1.5:24680"},
                 {{10, 0, 0, 7}, 24680, "10.0.0.7:24680"},
                 {{127, 0, 0, 1}, 1, "127.0.0.1:1"},
                 {{0, 0, 0, 0}, 65535, "0.0.0.0:65535"}};
    for (const auto& c : cases)
    {
        ENetAddress a;
        a.host = uint32_t(c.b[0]) | uint32_t(c.b[1]) << 8 | uint32_t(c.b[2]) << 16 | uint32_t(c.b[3]) << 24;
        a.port = c.port;
        EXPECT_EQ(AddressText(a), c.text);
    }
}

TEST(Protocol, PasswordsTravelAsASaltedDigest)
{
    // The published SHA-256 result for "abc" ties the hash to the standard, so other
    // implementations give the same text.
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // 1000 bytes fill 15 blocks of 64 and part of another, so this input takes the hash through
    // several blocks. Only the length of the hex text is checked.
    EXPECT_EQ(Sha256Hex(std::string(1000, 'a')).size(), 64u);
    EXPECT_EQ(PasswordDigest(""), "") << "a game without a password";
    const std::string d = PasswordDigest("hunter2");
    EXPECT_EQ(d.size(), 15u);
    EXPECT_EQ(d.find("hunter2"), std::string::npos);
    // The same password must give the same digest on each call, or two sides that know it could
    // not compare digests.
    EXPECT_EQ(d, PasswordDigest("hunter2"));
    EXPECT_NE(d, PasswordDigest("hunter3"));
    // Rules out a digest that is just the first 15 hex characters of the plain SHA-256.
    EXPECT_NE(d, Sha256Hex("hunter2").substr(0, 15)) << "salted";
}

TEST(Protocol, MalformedPacketsAreRefusedBeforeAnyFieldIsRead)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The offset must leave four bytes inside the packet, so 60 is the highest usable one. The
    // copy goes through memcpy because the bytes are not float objects.
    auto car = [](size_t at, float v) // a float of the 64 bytes, by its offset
    {
        std::vector<uint8_t> b = Encode(CarState{});
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    // Sets the field before encoding, where car overwrites bytes afterwards. The encoder must let
    // a NaN through for this case to reach the decoder.
    auto steer = [](float v)
    {
        CarState c;
        c.steer = v;
        return Encode(c);
    };
    // Starts with an acceptable track name, so the one field that change spoils is the reason for
    // the refusal.
    auto game = [](void (*change)(GameInfo&))
    {
        GameInfo g;
        g.track = "Isl6-Flooded";
        change(g);
        return Encode(g);
    };
    // Takes the bytes by value and keeps the first n. The cases pass one less than the full size,
    // such as 27 of 28 for the handshake, to test the exact limit.
    auto cut = [](std::vector<uint8_t> b, size_t n)
    {
        b.resize(n);
        return b;
    };
    // The empty case may hand over a null pointer with size 0, so the size has to be looked at
    // before the type byte. The long chat is 2 + MaxChatBytes copies of the type byte: the first
    // is the type, the rest is a text one byte too long. A negative lap time is refused, not
    // raised to zero.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        Decoded status;
    } cases[] = {
        {"empty", {}, Decoded::Empty},
        {"unknown 1", {1, 0, 0, 0}, Decoded::Unknown},
        {"unknown 2", {2}, Decoded::Unknown},
        {"unknown 14", {14, 0x20}, Decoded::Unknown},
        {"unknown 255", {255}, Decoded::Unknown},
        {"short handshake", cut(Encode(HandshakeMsg{}), 27), Decoded::Short},
        {"short peer address", cut(Encode(PeerAddressMsg{1, 2}), 11), Decoded::Short},
        {"short player info", cut(Encode(PlayerInfoMsg{}), 51), Decoded::Short},
        {"short car update", cut(Encode(CarState{}), 63), Decoded::Short},
        {"short game status", cut(Encode(GameInfo{}), 151), Decoded::Short},
        {"short game accepted", cut(Encode(GameAcceptedMsg{}), 7), Decoded::Short},
        {"short start", {START_GAME}, Decoded::Short},
        {"short time info", cut(Encode(TimeInfoMsg{}), 15), Decoded::Short},
        {"long chat", std::vector<uint8_t>(2 + MaxChatBytes, TEXT_MESSAGE), Decoded::Long},
        {"car position NaN", car(8, nan), Decoded::Invalid},
        {"car rotation Inf", car(28, inf), Decoded::Invalid},
        {"car velocity -Inf", car(32, -inf), Decoded::Invalid},
        {"car spin NaN", car(52, nan), Decoded::Invalid},
        {"car steering NaN", steer(nan), Decoded::Invalid},
        {"lap time NaN", Encode(TimeInfoMsg{1, std::nan("")}), Decoded::Invalid},
        {"lap time Inf", Encode(TimeInfoMsg{1, HUGE_VAL}), Decoded::Invalid},
        {"lap time negative", Encode(TimeInfoMsg{1, -3.0}), Decoded::Invalid},
        {"boost power NaN", game([](GameInfo& g) { g.boostPower = NAN; }), Decoded::Invalid},
        {"trees Inf", game([](GameInfo& g) { g.trees = INFINITY; }), Decoded::Invalid},
        {"damage decrease NaN", game([](GameInfo& g) { g.damageDec = NAN; }), Decoded::Invalid},
        {"track climbs out", game([](GameInfo& g) { g.track = "../../etc"; }), Decoded::Invalid},
        {"track with a folder", game([](GameInfo& g) { g.track = "a/b"; }), Decoded::Invalid},
        {"sim mode climbs out", game([](GameInfo& g) { g.simMode = ".."; }), Decoded::Invalid},
    };
    for (const auto& c : cases)
    {
        Packet p;
        EXPECT_EQ(DecodePacket(c.bytes.data(), c.bytes.size(), p).status, c.status) << c.what;
    }
}

TEST(Protocol, ReceivedValuesAreKeptInTheirRanges)
{
    std::vector<uint8_t> b = Encode(GameInfo{});
    // 200 is above the limit of the byte fields at these offsets. They must come out at their
    // highest value, such as 10 laps, with the packet still accepted.
    for (size_t at : {21, 22, 23, 24, 25, 26, 95, 128, 129, 136, 137}) b[at] = 200;
    b[32] = 'a', b[33] = '\n', b[34] = 'b'; // a name with a control byte
    Packet p;
    ASSERT_TRUE(DecodePacket(b.data(), b.size(), p).ok());
    // A reference into p, good only until the next DecodePacket writes another message there, so
    // the checks of g come before the player packet below.
    const GameInfo& g = std::get<GameInfo>(p);
    EXPECT_EQ(g.collisions, 1);
    EXPECT_EQ(g.laps, 10);
    EXPECT_EQ(g.locked, 1);
    EXPECT_EQ(g.reversed, 1);
    EXPECT_EQ(g.flip, 2);
    EXPECT_EQ(g.boost, 3);
    EXPECT_EQ(g.trackUser, 1);
    EXPECT_EQ(g.startOrder, 1);
    EXPECT_EQ(g.vegetCollis, 1);
    EXPECT_EQ(g.damage, 2);
    EXPECT_EQ(g.rewind, 2);
    EXPECT_EQ(g.name, "ab");

    PlayerInfoMsg pi;
    pi.name = "Bo";
    // Here a path in the name empties the field and keeps the packet, whereas a path in a game's
    // track refuses the whole packet.
    pi.car = "../x";
    auto pb = Encode(pi);
    pb[51] = 2; // any non-zero byte is ready
    ASSERT_TRUE(DecodePacket(pb.data(), pb.size(), p).ok());
    EXPECT_EQ(std::get<PlayerInfoMsg>(p).car, "") << "a car is one plain name";
    EXPECT_EQ(std::get<PlayerInfoMsg>(p).ready, 1);

    // Control bytes are dropped and the printable ones stay: without its escape byte, the sequence
    // that clears a terminal is left as the plain text "[2J".
    std::vector<uint8_t> chat = {TEXT_MESSAGE, 'h', 0x1b, '[', '2', 'J', 'i', '\r'};
    ASSERT_TRUE(DecodePacket(chat.data(), chat.size(), p).ok());
    EXPECT_EQ(std::get<TextMsg>(p).text, "h[2Ji");
}
