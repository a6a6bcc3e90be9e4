#pragma once

// Sizes and places of the loading screen, in pixels; pure arithmetic so the
// layout can be checked without a window.
struct ScreenRect
{
    int left = 0, top = 0, width = 0, height = 0;
};

struct LoadingScreenSize
{
    int barWidth = 580;   // loadBarWidth
    int barHeight = 22;   // loadBarHeight
    int boxHeight = 150;  // loadBoxHeight
};

// The box with caption and bar: centred, near the bottom. `windowHeight` is the
// render window's height; the box lies 140 px above its bottom edge.
ScreenRect LoadingBoxRect(const LoadingScreenSize& s, int windowWidth, int windowHeight);
// The background image covering the window at aspect 1.6, centred.
ScreenRect LoadingBackRect(int windowWidth, int windowHeight);
// The bar's width for 0..100 percent, in 32-bit floats, cut toward zero.
int LoadingBarWidth(const LoadingScreenSize& s, float percent);
