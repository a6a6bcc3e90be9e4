#pragma once
#include "Canvas.h"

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

// Draws a dial into the square (x, y, size) of the canvas.
void DrawDial(Canvas& c, int x, int y, int size, const DialSpec& d, int style);
// The needle quarter: a needle from the centre toward the upper right (45 degrees).
void DrawNeedle(Canvas& c, int x, int y, int size, int style);
