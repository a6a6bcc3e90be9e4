#pragma once
// Reads the screenshots of end-to-end runs and measures what a player would see.
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRoot.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace e2e
{
struct Picture
{
    Ogre::Image img;
    float Lum(uint32_t x, uint32_t y) const
    {
        const Ogre::ColourValue c = img.getColourAt(x, y, 0);
        return (c.r + c.g + c.b) / 3.f;
    }
    // Strongly coloured pixels of the lower middle: the painted car seen from behind.
    int CarPixels() const
    {
        int n = 0;
        for (uint32_t y = img.getHeight() / 2; y < img.getHeight() * 19 / 20; ++y)
            for (uint32_t x = img.getWidth() * 7 / 20; x < img.getWidth() * 13 / 20; ++x)
            {
                const Ogre::ColourValue c = img.getColourAt(x, y, 0);
                const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                n += hi > 0.3f && hi - lo > 0.35f;
            }
        return n;
    }
    // Red paint pixels of the lower middle two quarters, where the follow camera shows the red car.
    int RedPixels() const
    {
        int red = 0;
        for (uint32_t y = img.getHeight() / 3; y < img.getHeight(); ++y)
            for (uint32_t x = img.getWidth() / 4; x < img.getWidth() * 3 / 4; ++x)
            {
                const Ogre::ColourValue c = img.getColourAt(x, y, 0);
                red += c.r > 0.4f && c.r > 2.f * c.g && c.r > 2.f * c.b;
            }
        return red;
    }
    // Share of sampled pixels that differ between two pictures.
    float Differs(const Picture& o) const { return DiffersOutside(o, 0.f, 0.f, 0.f, 0.f); }
    // The same, leaving out a box given in shares of the width and height (a window over the scene).
    float DiffersOutside(const Picture& o, float left, float top, float right, float bottom) const
    {
        const uint32_t w = img.getWidth(), h = img.getHeight();
        const auto inBox = [&](uint32_t x, uint32_t y)
        { return x >= left * w && x < right * w && y >= top * h && y < bottom * h; };
        int n = 0, d = 0;
        for (uint32_t y = 0; y < h; y += 5)
            for (uint32_t x = 0; x < w; x += 5)
            {
                if (inBox(x, y)) continue;
                ++n;
                d += std::abs(Lum(x, y) - o.Lum(x, y)) > 0.05f;
            }
        return n ? float(d) / float(n) : 0.f;
    }
    // Spread of brightness: a blank or one-colour frame has almost none.
    float Contrast() const
    {
        float lo = 1.f, hi = 0.f;
        for (uint32_t y = 0; y < img.getHeight(); y += 4)
            for (uint32_t x = 0; x < img.getWidth(); x += 4) lo = std::min(lo, Lum(x, y)), hi = std::max(hi, Lum(x, y));
        return hi - lo;
    }
};

class PngReader
{
public:
    PngReader() : root(std::make_unique<Ogre::Root>("", "", ""))
    {
        root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    }
    Picture Load(const std::filesystem::path& path)
    {
        Ogre::DataStreamPtr s(new Ogre::FileStreamDataStream(new std::ifstream(path, std::ios::binary)));
        Picture p;
        p.img.load(s, "png");
        return p;
    }

private:
    std::unique_ptr<Ogre::Root> root;
};
} // namespace e2e
