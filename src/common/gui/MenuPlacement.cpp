#include "MenuPlacement.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace vl
{
namespace
{
const int MinInfoHeight = 96; // the window's frame and caption take 60
const int MinMenuWidth = 900;  // the game window's captions fit from here at the smallest fonts
}

float MenuMargin(int Wh)
{
    const float h = float(Wh);
    float m = 0.f;
    if (h >= 710.f) m = 0.05f;
    if (h >= 758.f) m = 0.1f;
    if (h >= 1014.f) m = 0.f;
    if (h >= 1040.f) m = 0.1f;
    return m;
}

MenuPlace PlaceMenuWindows(int Ww, int Wh, float fontWnds)
{
    MenuPlace p;
    const float h = float(Wh);
    p.preview = {int((Ww - Wh) * 0.5f), 0, Wh, Wh};
    float H = (1.f - (MenuMargin(Wh) + fontWnds)) * h, W = H * 4.f / 3.f;
    float y = (h - H) * 0.5f;
    const double q = 0.12 * Ww;
    p.quit = {int(Ww - q), 0, int(q + 2.0), 36};
    // The fonts stop shrinking long before the windows do: on a low wide screen a 4:3
    // window cuts its captions, so it takes the width it has at 1280 x 720 and starts
    // below the quit button. Not when the player asked for smaller windows.
    const float wide = std::min(float(MinMenuWidth), float(Ww - 16));
    if (W < wide && fontWnds <= 0.f)
    {
        W = wide;
        y = std::max(y, float(p.quit.top + p.quit.height + 4));
        H = std::min(H, h - y);
    }
    const float x = float(int((Ww - W) * 0.5f));
    p.window = {int(x), int(y), int(W), int(H)};
    // The info banner along the top ends before the quit button: on a narrow screen the
    // menu windows reach under it. It is never so low that its frame leaves no room for a
    // line of text and its button.
    p.info = {int(x), 0, std::min(int(W), p.quit.left - 4 - int(x)), std::max(int(0.15f * h), MinInfoHeight)};
    return p;
}

PixelRect PlaceMainWindow(int Ww, int Wh, int w, int h, const PixelRect& info)
{
    const int below = info.top + info.height + 4; // a gap under the banner
    int y = (Wh - h) / 2;
    y = std::max(y, below);
    y = std::max(0, std::min(y, Wh - h));
    return {(Ww - w) / 2, y, w, h};
}

int VideoModeAspect(int width, int height)
{
    const float r = float(width) / float(height);
    if (std::fabs(r - 1.6f) < 0.05f) return 1;
    if (std::fabs(r - 16.f / 9.f) < 0.05f) return 2;
    if (std::fabs(r - 4.f / 3.f) < 0.05f) return 3;
    return 0;
}

namespace
{
// The numbers of "1280 x 720 @ 60" split at blanks and at x.
std::vector<std::string> Parts(const std::string& s)
{
    std::vector<std::string> v;
    std::string cur;
    for (char c : s)
        if (c == ' ' || c == 'x')
        {
            if (!cur.empty()) v.push_back(cur);
            cur.clear();
        }
        else
            cur += c;
    if (!cur.empty()) v.push_back(cur);
    return v;
}
int ToInt(const std::string& s)
{
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    return end == s.c_str() ? 0 : int(v);
}
} // namespace

bool ParseVideoMode(const std::string& option, VideoModeEntry& e)
{
    const size_t a = option.find_first_not_of(' '), b = option.find_last_not_of(' ');
    if (a == std::string::npos) return false;
    const std::string s = option.substr(a, b - a + 1);
    if (s.find("16-bit") != std::string::npos) return false;
    const std::vector<std::string> p = Parts(s);
    if (p.size() < 2) return false;
    e.width = ToInt(p[0]), e.height = ToInt(p[1]);
    if (e.width < 800 || e.height < 600) return false;
    static const char* colour[4] = {"#E0E0E0", "#A0FFFF", "#C0FFC0", "#F0F060"};
    static const char* suffix[4] = {"", "  16:10", "  16:9", "  4:3"};
    const int g = VideoModeAspect(e.width, e.height);
    e.text = std::string(colour[g]) + std::to_string(e.width) + " x " + std::to_string(e.height) + suffix[g];
    return true;
}

void SortVideoModes(std::vector<VideoModeEntry>& modes)
{
    std::stable_sort(modes.begin(), modes.end(),
                     [](const VideoModeEntry& a, const VideoModeEntry& b)
                     { return a.width != b.width ? a.width > b.width : a.height > b.height; });
}

bool VideoModeSize(const std::string& text, int& width, int& height)
{
    if (text.size() <= 7) return false;
    const std::vector<std::string> p = Parts(text.substr(7));
    if (p.size() < 2) return false;
    const int w = ToInt(p[0]), h = ToInt(p[1]);
    if (w <= 0 || h <= 0) return false;
    width = w, height = h;
    return true;
}
} // namespace vl
