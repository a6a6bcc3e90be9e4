#pragma once
#include "common/FloatText.h"
#include "common/gui/TextFormat.h"
#include <OgreTimer.h>
#include <filesystem>
#include <string>

// Number and path forms shared by the export files.
namespace exporttext
{
inline std::string Num(float v) { return vl::FloatText(v); } // shortest text that reads back the same
inline std::string Fix(float v, int dec, int width, char fill = ' ') { return vl::FloatToStr(v, int8_t(dec), int8_t(width), fill); }
inline std::string Secs(Ogre::Timer& t) { return Fix(float(t.getMilliseconds()) * 0.001f, 1, 3); }
// Every a in s replaced by b, left to right.
inline std::string ReplaceAll(std::string s, const std::string& a, const std::string& b)
{
    for (size_t p = s.find(a); p != std::string::npos; p = s.find(a, p + b.size())) s.replace(p, a.size(), b);
    return s;
}
// Folder and file joined by the file system's rules, whatever separator the folder ends with.
inline std::string Join(const std::string& dir, const std::string& file)
{
    return (std::filesystem::path(dir) / file).string();
}
} // namespace exporttext
