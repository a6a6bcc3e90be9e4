/*
 * Hands the picture to jpegwrite::Write and logs the reason it gives for a failure.
 */
#include "files/JpegFile.h"
#include "common/log/Log.h"
#include "files/JpegWrite.h"

namespace trackfiles
{
bool WriteJpeg(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb, int quality)
{
    std::string why;
    if (jpegwrite::Write(path, w, h, rgb, quality, why)) return true;
    LogO("!Error: JPEG " + path + " not written: " + why);
    return false;
}
} // namespace trackfiles
