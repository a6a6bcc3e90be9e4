#pragma once
#include "common/gui/SliderValue.h"

// One row of a page's slider table: a float or an int value, its range and curve,
// its decimals and width, and the value the right button restores.
struct SliderRow
{
    const char* name;
    float* f;
    int* i;
    float min, max, power;
    int digits, width;
    float def;
};

// Binds the slider of the row's name to its value (a float wins over an int).
inline void InitSlider(SliderValue& s, const SliderRow& r)
{
    if (r.f)
    {
        s.InitFD(r.name, r.f, r.min, r.max, r.power, r.digits, r.width);
        s.SetDefaultF(r.def);
    }
    else
    {
        s.Init(r.name, r.i, int(r.min), int(r.max), r.power);
        s.SetDefaultI(int(r.def));
    }
}
