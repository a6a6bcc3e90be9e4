/*
 * Moves integers, floating-point values and text between caller-chosen offsets and a packet
 * buffer, byte by byte with shifts, so the stored integer order does not depend on the host.
 * Writes go through at(), which throws past the end, while reads pass has() first, whose failure
 * flag stays set through later good reads.
 */
#include "network/Wire.h"
#include <algorithm>
#include <cstring>

namespace net
{
void WireWriter::u16(size_t at, uint16_t v)
{
    for (int i = 0; i < 2; ++i) m_bytes.at(at + i) = uint8_t(v >> (8 * i));
}

void WireWriter::u32(size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) m_bytes.at(at + i) = uint8_t(v >> (8 * i));
}

void WireWriter::f32(size_t at, float v)
{
    uint32_t u;
    // Copies the bit pattern, so the value goes through u32 unrounded.
    std::memcpy(&u, &v, 4);
    u32(at, u);
}

void WireWriter::f64(size_t at, double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) m_bytes.at(at + i) = uint8_t(u >> (8 * i));
}

void WireWriter::text(size_t at, size_t width, const std::string& s)
{
    // One byte stays free for the NUL: "abcde" in width 4 stores "abc" and a zero. Width 0 stores
    // nothing, as the loop does not run.
    const size_t n = std::min(s.size(), width - 1);
    for (size_t i = 0; i < width; ++i) m_bytes.at(at + i) = i < n ? uint8_t(s[i]) : 0;
}

bool WireReader::has(size_t at, size_t n)
{
    // The second test catches a wrapped sum: the largest size_t plus 2 gives 1, which could pass
    // the first.
    if (at + n <= m_length && at + n >= at) return true;
    m_failed = true;
    return false;
}

uint8_t WireReader::u8(size_t at)
{
    return has(at, 1) ? m_data[at] : 0;
}

uint16_t WireReader::u16(size_t at)
{
    if (!has(at, 2)) return 0;
    return uint16_t(m_data[at] | (m_data[at + 1] << 8));
}

uint32_t WireReader::u32(size_t at)
{
    if (!has(at, 4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(m_data[at + i]) << (8 * i);
    return v;
}

float WireReader::f32(size_t at)
{
    const uint32_t u = u32(at);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

double WireReader::f64(size_t at)
{
    if (!has(at, 8)) return 0;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(m_data[at + i]) << (8 * i);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

std::string WireReader::text(size_t at, size_t width)
{
    if (!has(at, width)) return std::string();
    size_t n = 0;
    while (n < width && m_data[at + n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(m_data + at), n);
}
} // namespace net
