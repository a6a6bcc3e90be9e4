#pragma once
#include <MyGUI_Colour.h>
#include <array>
#include <string>

// Colour tags ("#RRGGBB") placed before GUI and HUD texts, and the debug graph title colours.
extern const std::array<std::string, 9> FpsGradientColours; // good to bad
extern const std::array<std::string, 4> AspectRatioColours; // other, 16:10, 16:9, 4:3
extern const std::array<std::string, 9> DifficultyColours;  // levels 0..8, larger take 8
extern const std::array<std::string, 11> RedScaleColours;
extern const std::array<std::string, 7> GrayScaleColours;
extern const std::array<std::string, 10> VioletScaleColours;
extern const std::array<std::string, 22> SpectrumColours;
extern const std::array<std::string, 4> PrizeNames; // none, bronze, silver, gold (language tags)
extern const std::array<std::string, 4> PrizeColours;
extern const std::array<MyGUI::Colour, 21> GraphTitleColours; // by colour index modulo 21

// Entry of FpsGradientColours for value v between lo (good) and hi (bad); lo may exceed hi.
int FpsGradientIndex(float v, float lo, float hi);
