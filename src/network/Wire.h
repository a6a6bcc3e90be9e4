#pragma once
// Little-endian reading and writing of fixed-size packet records. The reader
// never reads past its length: a read beyond the end sets the failed flag and
// yields zeros, so a decoder checks ok() once at the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net
{
class WireWriter
{
public:
    explicit WireWriter(size_t size) : m_bytes(size, 0) {}
    void u8(size_t at, uint8_t v) { m_bytes.at(at) = v; }
    void u16(size_t at, uint16_t v);
    void u32(size_t at, uint32_t v);
    void f32(size_t at, float v);
    void f64(size_t at, double v);
    void text(size_t at, size_t width, const std::string& s); // cut to width-1, NUL-terminated
    std::vector<uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

class WireReader
{
public:
    WireReader(const uint8_t* data, size_t length) : m_data(data), m_length(data ? length : 0) {}
    uint8_t u8(size_t at);
    uint16_t u16(size_t at);
    uint32_t u32(size_t at);
    float f32(size_t at);
    double f64(size_t at);
    std::string text(size_t at, size_t width); // up to the first NUL, never beyond width
    size_t length() const { return m_length; }
    bool ok() const { return !m_failed; }

private:
    bool has(size_t at, size_t n);
    const uint8_t* m_data;
    size_t m_length;
    bool m_failed = false;
};
} // namespace net
