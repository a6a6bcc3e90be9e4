/*
 * Assembles a WAV file in memory and writes it out in one go, with helpers that fix the
 * little-endian byte order on any platform.
 */
#include "WavWriter.h"
#include <filesystem>
#include <fstream>

namespace vlgen
{
namespace
{
void put16(std::vector<uint8_t>& b, unsigned v)
{
    b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, unsigned v)
{
    put16(b, v & 0xffff), put16(b, v >> 16);
}
void put(std::vector<uint8_t>& b, const char* id)
{
    // Copies exactly four characters, without the terminator.
    b.insert(b.end(), id, id + 4);
}
} // namespace

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A failed open leaves the stream in error, so the check at the end covers it too.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool writeWav(const std::string& path, const std::vector<int16_t>& pcm, int channels, int rate)
{
    const unsigned dataBytes = unsigned(pcm.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    put(b, "RIFF");
    // Counts the file after these first 8 bytes: 88200 data bytes give 88236.
    put32(b, 36 + dataBytes);
    put(b, "WAVE");
    put(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, unsigned(channels));
    put32(b, unsigned(rate));
    // Bytes per second, then bytes per frame: mono at 44100 gives 88200 and 2.
    put32(b, unsigned(rate * channels * 2));
    put16(b, unsigned(channels * 2));
    put16(b, 16);
    put(b, "data");
    put32(b, dataBytes);
    for (int16_t v : pcm) put16(b, uint16_t(v));
    return writeFile(path, b);
}
} // namespace vlgen
