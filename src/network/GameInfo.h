#pragma once
// The description of one network game: what the host publishes to its
// players and to the master server (152 bytes on the wire).
#include <cstdint>
#include <string>
#include <vector>

struct GameInfo
{
    static constexpr size_t Size = 152;
    static constexpr uint8_t NotDescribed = 255; // packetType of a game nobody described yet

    uint8_t packetType = 9; // 9 status, 7 list request
    uint32_t id = 0;        // given by the master server
    uint32_t address = 0;   // host's IPv4, network byte order; filled by the master server
    uint16_t port = 0;      // host's listening port
    uint8_t players = 0;    // host's peers + 1
    uint8_t collisions = 0; // cars collide with each other
    uint8_t laps = 0;
    uint8_t locked = 0; // the game has a password
    uint8_t reversed = 0;
    uint8_t flip = 0;  // flip rule: 0 never, 1 paid with boost, 2 always
    uint8_t boost = 0; // boost rule: 0 never, 1 per lap, 2 over time, 3 always
    float boostPower = 0.8f;
    std::string name;        // 31 bytes at most
    std::string track;       // 30
    uint8_t trackUser = 0;   // a player's own track
    std::string simMode;     // 31
    uint8_t startOrder = 0;  // not 0: reversed start order
    uint8_t vegetCollis = 0; // cars collide with vegetation
    float trees = 1.0f;
    uint8_t damage = 0;  // damage rule: 0 none, 1 reduced, 2 normal
    uint8_t rewind = 0;  // rewind rule: 0 none, 1 always, 2 back in time
    float damageDec = 0; // damage taken off per lap, percent

    std::vector<uint8_t> Encode() const;
    // False for a short record, a non-finite number or a track or simulation
    // name that is not one plain name; rule bytes are clamped to their ranges.
    bool Decode(const uint8_t* data, size_t length);
};
