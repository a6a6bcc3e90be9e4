#pragma once

namespace vl
{
// Slider travel: the value 0..1 from a pointer x, the wheel and the track's place.
float SliderValueAt(int x, int parentLeft, int trackWidth, int parentWidth);  // clamped to 0..1
float SliderWheel(float value, int rel);  // one notch (120) up lowers by 1/16; clamped
int SliderTrackX(int parentWidth, int trackWidth, float value);  // left of the track
float Clamp01(float v);

// A setting's range mapped onto the slider through a power curve (power 1 is linear).
struct SliderRange
{
    float min = 0.f;    // value at the left end
    float range = 1.f;  // max - min
    float power = 1.f;  // curve exponent; 2 spreads the low end over more travel

    float ToPos(float v) const;     // slider position of a setting value
    float ToFloat(float p) const;   // float setting of a slider position
    int ToInt(float p) const;       // int setting of a slider position, rounded up from .55
    float Clamp(float v) const;     // v limited to the range (either direction)
};
}  // namespace vl
