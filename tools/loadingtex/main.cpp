// Draws the loading screen's images: a dusk racing backdrop with light
// streaks, the caption box, the bar's groove and the glossy bar itself.
// Usage: gen_loadingtex <data folder>
#include "Painter.h"
#include <OgreImage.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace
{
const Rgb Night{0.02f, 0.03f, 0.06f}, Dusk{0.10f, 0.16f, 0.30f}, Accent{0.25f, 0.62f, 1.0f};

// Layers go from back to front: sky, haze, road, lights, streaks. Vignette and grain come last so
// that they cover all of them alike.
Canvas Backdrop()
{
    Canvas c(1600, 1000);
    c.VerticalGradient(Night, Dusk);
    // Horizon haze, then a road running to the vanishing point with its edge lights.
    const float hx = 800.f, hy = 560.f;
    c.Glow(0.f, hy, 1600.f, hy, 60.f, {0.10f, 0.12f, 0.20f});
    for (int y = int(hy); y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            const float t = (y - hy) / (c.Height() - hy);  // 0 at the horizon
            // The half width grows from 40 at the horizon to nearly 940 in the bottom row. The
            // outer edge lights below run between the same two offsets, so change both together.
            const float half = 40.f + t * 900.f;
            if (std::abs(x - hx) < half) c.At(x, y) = Mix(c.At(x, y), {0.05f, 0.055f, 0.07f}, 0.85f);
        }
    for (float side : {-1.f, 1.f})
    {
        c.Glow(hx + side * 40.f, hy, hx + side * 940.f, 1000.f, 3.f, {0.9f, 0.55f, 0.15f});
        c.Glow(hx + side * 10.f, hy, hx + side * 300.f, 1000.f, 2.f, {0.35f, 0.35f, 0.4f});
    }
    // Speed streaks above the road.
    for (int i = 0; i < 14; ++i)
    {
        const float y = 180.f + 27.f * i + 13.f * std::sin(i * 1.7f);
        // Multiplying by 7 modulo 11 scatters the starts: streaks 0, 1 and 2 take slots 0, 7 and
        // 3, so neighbours don't line up.
        const float x0 = 80.f + 97.f * ((i * 7) % 11), len = 260.f + 40.f * (i % 5);
        c.Glow(x0, y, x0 + len, y + 0.15f * len, 1.6f, Mix(Accent, {1.f, 1.f, 1.f}, 0.2f * (i % 3)));
    }
    c.Vignette(0.7f);
    c.Grain(0.015f, 7u);
    return c;
}

Canvas Box()
{
    Canvas c(600, 150);
    c.VerticalGradient({0.07f, 0.09f, 0.15f}, {0.03f, 0.04f, 0.07f});
    c.Glow(0.f, 1.f, 600.f, 1.f, 2.f, Accent);  // accent line along the top
    // Drawn after the accent line, so the frame's outer row tints it by 60% instead of being lit
    // over.
    c.RoundedFrame(3, {0.30f, 0.40f, 0.60f}, 0.6f);
    c.Grain(0.01f, 3u);
    return c;
}

Canvas Groove()
{
    Canvas c(580, 26);
    c.VerticalGradient({0.04f, 0.05f, 0.08f}, {0.14f, 0.16f, 0.22f});
    c.RoundedFrame(2, {0.35f, 0.42f, 0.55f}, 0.7f);
    return c;
}

Canvas Bar()
{
    Canvas c(256, 22);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            const float v = float(y) / (c.Height() - 1);
            // Fades from 0.35 at the top to 0 at 45% of the height, so it ends without a visible
            // step. Blue starts at 1.35 there, which Bytes cuts to 1.
            const float gloss = v < 0.45f ? 0.35f * (1.f - v / 0.45f) : 0.f;
            const Rgb base = Mix({0.12f, 0.55f, 1.0f}, {0.05f, 0.25f, 0.75f}, v);
            c.At(x, y) = {base.r + gloss, base.g + gloss, base.b + gloss};
        }
    return c;
}

bool Save(const Canvas& c, const std::string& path)
{
    std::vector<uint8_t> bytes = c.Bytes();
    Ogre::Image img;
    // The image uses this memory without copying it, so bytes has to outlive img.
    img.loadDynamicImage(bytes.data(), c.Width(), c.Height(), 1, Ogre::PF_BYTE_RGB);
    try
    {
        // The file extension picks the codec, which main has to load first.
        img.save(path);
    }
    catch (const Ogre::Exception& e)
    {
        std::cerr << "gen_loadingtex: " << e.getDescription() << "\n";
        return false;
    }
    return std::filesystem::file_size(path) > 0;
}
}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: gen_loadingtex <data folder>\n";
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/gui/";
    // Has to exist before Root, which would otherwise set up a log manager of its own.
    Ogre::LogManager logs;
    logs.createLog("", true, false, true);  // no log file, no console
    Ogre::Root root("", "", "");
    root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_FreeImage");

    // Stops at the first image that fails; those already written stay on disk.
    const bool ok = Save(Backdrop(), dir + "background2.jpg") && Save(Box(), dir + "loading_back.jpg") &&
                    Save(Groove(), dir + "loading_bar2.jpg") && Save(Bar(), dir + "loading_bar1.jpg");
    return ok ? 0 : 1;
}
