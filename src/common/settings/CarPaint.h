#pragma once
#include <array>
#include <string>

using PaintHsv = std::array<float, 3>; // hue, saturation, value (shown with hue 1 - h)

// One car paint: colours and body material values. A plain value type.
struct CarPaint
{
    int type = 0; // 0 one colour, 1 two colours, 2 (or any other) three colours
    std::array<PaintHsv, 2> clr{{{0.35f, 0.98f, 0.8f}, {0.35f, 0.98f, 0.8f}}}; // body and second colour
    float gloss = 0.9f; // diffuse/specular mix of one-colour paints
    float rough = 0.25f;
    float clear_coat = 1.f;
    float clear_rough = 0.01f;
    float fresnel = 1.f;
    std::array<PaintHsv, 3> clr3{{{0.35f, 0.98f, 0.8f}, {0.35f, 0.98f, 0.8f}, {0.35f, 0.98f, 0.8f}}};
    float p1all = 0.2f, p2mul = 4.f, p3pow = 3.f; // three-colour paint parameters
    std::string group;                      // title of a group row shown before this paint ('@' for '#')
    bool new_line = false;                  // the paints list starts a new row after this paint
    int rate = 0;                           // 0..3, bigger icon for higher
    PaintHsv clr_light{0.35f, 0.98f, 0.8f}; // derived: light colour, never stored
    int list_y = 0;                         // row position in the paints list, never stored

    // Number of colour entries the type stores: 1, 2 or 3.
    int ColourCount() const { return type == 0 ? 1 : type == 1 ? 2 : 3; }
    void UpdateLightColour() { clr_light = type == 2 ? clr3[1] : clr[0]; }
};
