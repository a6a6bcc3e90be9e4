/*
 * Computes the loading screen's rects and bar width from the window size alone, with no state.
 */
#include "game/app/LoadingScreenLayout.h"

ScreenRect LoadingBoxRect(const LoadingScreenSize& s, int windowWidth, int windowHeight)
{
    const int w = windowWidth, h = windowHeight + 30;
    return {w / 2 - s.barWidth / 2, h - s.boxHeight - 20, s.barWidth + 20, s.boxHeight};
}

ScreenRect LoadingBackRect(int windowWidth, int windowHeight)
{
    const int w = windowWidth, h = windowHeight + 30;
    ScreenRect r;
    // A 1280 by 720 window counts as 750 high, ratio 1.71: the image becomes 1280 by 800 with top
    // -25, its overflow split evenly.
    if (float(w) / float(h) <= 1.6f)
    {
        r.width = int(float(h) * 1.6f);
        r.height = h;
        r.left = -(r.width - w) / 2;
    }
    else
    {
        r.width = w;
        r.height = int(float(w) / 1.6f);
        r.top = -(r.height - h) / 2;
    }
    return r;
}

int LoadingBarWidth(const LoadingScreenSize& s, float percent)
{
    return int(percent * 0.01f * float(s.barWidth));
}
