#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The one JPEG writer of the editor and the asset generators: libjpeg and the standard
// library only, so the generators link it without the editor.
namespace jpegwrite
{
// Writes an 8-bit RGB JPEG (rgb: w * h * 3 bytes, rows top to bottom). On any error of
// the file or the codec: false with why, and no partly written file left behind.
bool Write(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb, int quality, std::string& why);
} // namespace jpegwrite
