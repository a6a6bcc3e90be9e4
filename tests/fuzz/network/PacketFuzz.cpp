// Any bytes a peer or a master server may send go through the decoder: it must
// neither read out of bounds nor accept what it cannot write back the same way.
#include "network/Protocol.h"
#include <cmath>
#include <cstdlib>

namespace
{
template <class T> std::vector<uint8_t> Again(const net::Packet& p)
{
    return net::Encode(std::get<T>(p));
}

std::vector<uint8_t> EncodeAny(const net::Packet& p)
{
    return std::visit([](const auto& m) { return net::Encode(m); }, p);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    net::Packet p;
    const net::DecodeResult r = net::DecodePacket(data, size, p);
    if (!r.ok()) return 0;
    // a decoded packet is one the program could have sent: encoding it and
    // reading it again gives the same record
    const std::vector<uint8_t> once = EncodeAny(p);
    net::Packet q;
    if (!net::DecodePacket(once.data(), once.size(), q).ok()) std::abort();
    if (EncodeAny(q) != once) std::abort();
    if (const auto* t = std::get_if<net::TimeInfoMsg>(&p); t && !std::isfinite(t->time)) std::abort();
    // a car state that reaches the body is one a car can have
    if (const auto* c = std::get_if<CarState>(&p); c && !c->Plausible()) std::abort();
    return 0;
}
