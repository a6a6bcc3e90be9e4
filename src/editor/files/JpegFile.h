#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace trackfiles
{
// Writes an 8-bit RGB JPEG (rgb: w * h * 3 bytes, rows top to bottom). Any error of the
// file or the codec is logged and gives false; the program goes on, and no partly
// written file is left behind.
bool WriteJpeg(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb, int quality = 90);
} // namespace trackfiles
