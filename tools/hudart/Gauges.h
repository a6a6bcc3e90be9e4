#pragma once
#include "Canvas.h"
#include "game/hud/HudGauges.h"

// One dial of a gauge atlas quarter: values from 0 to maxValue over 270 degrees
// clockwise from startAngle (degrees, y up), numbered every labelStep.
struct DialSpec
{
    float startAngle = 180.f;
    float maxValue = 240.f;
    float majorStep = 20.f, minorStep = 10.f, labelStep = 20.f;
    float labelDiv = 1.f; // printed number = value / labelDiv
    float redFrom = -1.f; // red zone start, <0: none
    const char* unit = "";
    Rgba accent{0.2f, 0.75f, 1.f, 1.f};
};

// The colours of one gauge picture (the HUD's gauge type picks it).
struct GaugeLook
{
    Rgba faceInner, faceOuter;
    bool metalBezel = true;  // a bright metal ring, else a dark ring with the accent arc
    Rgba bezel{0.55f, 0.6f, 0.68f, 0.95f}, bezelShine{0.85f, 0.9f, 0.95f, 0.6f};
    Rgba major{0.95f, 0.97f, 1, 1}, minor{0.7f, 0.76f, 0.85f, 0.9f}, number{0.92f, 0.95f, 1, 1};
    Rgba needle{1.f, 0.32f, 0.12f, 1};
    const Rgba* accent = nullptr; // replaces the dials' own accent when set
};

// Looks 0 to 5, one per gauge type; 0 has its needle scale, the others share type 1's.
const GaugeLook& LookOfGaugeType(int type);

// Draws a dial into the square (x, y, size) of the canvas.
void DrawDial(Canvas& c, int x, int y, int size, const DialSpec& d, const GaugeLook& look);
// The needle quarter: a needle from the centre toward the upper right (45 degrees).
void DrawNeedle(Canvas& c, int x, int y, int size, const GaugeLook& look);
