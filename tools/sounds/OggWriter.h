#pragma once
#include <cstdint>
#include <vector>

namespace vlgen
{
// Ogg Vorbis bytes of interleaved 16-bit samples (quality 0.4, about 128 kbit/s stereo).
std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& pcm, int channels, int rate, float quality = 0.4f);
} // namespace vlgen
