// Distance helpers the skin's drawn shapes share (pixels, y down).
#pragma once

float Clamp01(float v);
// Distance from p to the segment a-b.
float SegDist(float px, float py, float ax, float ay, float bx, float by);
// Signed distance from p to the outline of a polygon of n points: negative inside.
float PolyDist(const float (*poly)[2], int n, float px, float py);
