/*
 * Converts a game description to and from its fixed 152-byte record. Encode and Decode use the
 * same byte offsets, so a field moved in one must move in the other. Decode fills a separate
 * record and assigns it to this object as its last step, so a rejected packet leaves the object as
 * it was.
 */
#include "network/GameInfo.h"
#include "network/Protocol.h"
#include "network/Wire.h"
#include "common/data/PlainName.h"
#include <algorithm>
#include <cmath>

namespace
{
uint8_t Clamp(uint8_t v, uint8_t lo, uint8_t hi)
{
    return std::clamp(v, lo, hi);
}
} // namespace

std::vector<uint8_t> GameInfo::Encode() const
{
    net::WireWriter w(Size);
    w.u8(0, packetType);
    w.u32(4, id);
    w.u32(8, address);
    w.u16(12, port);
    w.u8(20, players);
    w.u8(21, collisions);
    w.u8(22, laps);
    w.u8(23, locked);
    w.u8(24, reversed);
    w.u8(25, flip);
    w.u8(26, boost);
    w.f32(28, boostPower);
    w.text(32, 32, name);
    w.text(64, 31, track);
    w.u8(95, trackUser);
    w.text(96, 32, simMode);
    w.u8(128, startOrder);
    w.u8(129, vegetCollis);
    w.f32(132, trees);
    w.u8(136, damage);
    w.u8(137, rewind);
    w.f32(140, damageDec);
    return std::move(w.bytes());
}

bool GameInfo::Decode(const uint8_t* data, size_t length)
{
    net::WireReader in(data, length);
    // A longer record is accepted, and whatever follows its first 152 bytes is ignored.
    if (length < Size) return false;
    GameInfo g;
    g.packetType = in.u8(0);
    g.id = in.u32(4);
    g.address = in.u32(8);
    g.port = in.u16(12);
    g.players = in.u8(20);
    g.collisions = Clamp(in.u8(21), 0, 1);
    // Out-of-range bytes move to the nearest bound instead of failing the record: 0 laps become 1
    // and 200 become 10.
    g.laps = Clamp(in.u8(22), 1, 10); // the laps slider's range
    g.locked = Clamp(in.u8(23), 0, 1);
    g.reversed = Clamp(in.u8(24), 0, 1);
    g.flip = Clamp(in.u8(25), 0, 2);
    g.boost = Clamp(in.u8(26), 0, 3);
    g.boostPower = in.f32(28);
    g.name = net::WithoutControlBytes(in.text(32, 31));
    g.track = in.text(64, 30);
    g.trackUser = Clamp(in.u8(95), 0, 1);
    g.simMode = in.text(96, 31);
    g.startOrder = Clamp(in.u8(128), 0, 1);
    g.vegetCollis = Clamp(in.u8(129), 0, 1);
    g.trees = in.f32(132);
    g.damage = Clamp(in.u8(136), 0, 2);
    g.rewind = Clamp(in.u8(137), 0, 2);
    g.damageDec = in.f32(140);
    if (!in.ok()) return false;
    // This must come before the clamps: a NaN compares false with both bounds, so std::clamp would
    // pass it through.
    if (!std::isfinite(g.boostPower) || !std::isfinite(g.trees) || !std::isfinite(g.damageDec)) return false;
    g.boostPower = std::clamp(g.boostPower, 0.f, 2.5f);
    g.trees = std::clamp(g.trees, 0.f, 9.f);
    g.damageDec = std::clamp(g.damageDec, 0.f, 100.f);
    // an undescribed game has no track yet; any other name must be one plain name
    if (!g.track.empty() && !vl::IsPlainName(g.track)) return false;
    if (!g.simMode.empty() && !vl::IsPlainName(g.simMode)) return false;
    *this = g;
    return true;
}
