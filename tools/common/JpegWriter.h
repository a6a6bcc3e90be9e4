#pragma once
// The generators' JPEG files, through the editor's writer (the library vl_jpeg_write).
#include "files/JpegWrite.h"
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace gen
{
// rgb: w * h * 3 bytes, rows top to bottom. A failure says why on standard error.
inline bool WriteJpeg(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb, int quality = 88)
{
    std::string why;
    if (jpegwrite::Write(path, w, h, rgb, quality, why)) return true;
    std::cerr << "JPEG " << path << " not written: " << why << '\n';
    return false;
}
}  // namespace gen
