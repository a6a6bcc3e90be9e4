/*
 * Copies a window's pixels into memory and answers brightness questions about them, so tests can
 * compare frames.
 */
#pragma once
#include <OgrePixelFormat.h>
#include <OgreRenderWindow.h>
#include <cstdint>
#include <vector>

// The window's pixels, read back after a frame.
struct Shot
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;

    static Shot Grab(Ogre::RenderWindow* win)
    {
        Shot s;
        s.w = int(win->getWidth()), s.h = int(win->getHeight());
        s.rgba.resize(size_t(s.w * s.h * 4));
        Ogre::PixelBox box(uint32_t(s.w), uint32_t(s.h), 1, Ogre::PF_BYTE_RGBA, s.rgba.data());
        // The first box gives the region to read, the second the destination; here both are the
        // whole window.
        win->copyContentsToMemory(box, box);
        return s;
    }
    // Four bytes per pixel in rows from the top, without a bounds check.
    const uint8_t* At(int x, int y) const { return &rgba[size_t(y * w + x) * 4]; }
    float Luma(int x, int y) const
    {
        const uint8_t* p = At(x, y);
        return (p[0] * 0.3f + p[1] * 0.59f + p[2] * 0.11f) / 255.f;
    }
    // Mean brightness of a rectangle in window fractions.
    float MeanLuma(float l, float t, float r, float b) const
    {
        double sum = 0;
        int n = 0;
        for (int y = int(t * h); y < int(b * h); y += 2)
            for (int x = int(l * w); x < int(r * w); x += 2, ++n) sum += Luma(x, y);
        // A rectangle without samples gives 0.
        return n ? float(sum / n) : 0.f;
    }
};
