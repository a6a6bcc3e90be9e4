#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vlgen
{
// RIFF WAV, 16-bit PCM, with the plain 16-byte fmt chunk the game reads.
bool writeWav(const std::string& path, const std::vector<int16_t>& pcm, int channels, int rate);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
} // namespace vlgen
