/*
 * Holds the fixed colour and name tables for GUI texts and graph titles, and maps a measured value
 * to an entry of the nine-step gradient. The tables are plain lookups by index, so the order of
 * their entries carries the meaning.
 */
#include "ColourTables.h"
#include <cmath>

// FpsGradientIndex relies on this order: entry 3, the green one, stands for the good limit and
// entry 7 for the bad one.
const std::array<std::string, 9> FpsGradientColours{"#A0C0FF", "#20A0FF", "#10FFFF", "#10FF10", "#FFFF10",
                                                    "#FFC010", "#FF8010", "#FF1010", "#C00000"};
const std::array<std::string, 4> AspectRatioColours{"#E0E0E0", "#A0FFFF", "#C0FFC0", "#F0F060"};
const std::array<std::string, 9> DifficultyColours{"#60C0FF", "#00FF00", "#60FF00", "#C0FF00", "#FFFF00",
                                                   "#FFC000", "#FF6000", "#FF4040", "#FF7090"};
const std::array<std::string, 11> RedScaleColours{"#E0D0D0", "#E8C0C0", "#F0B0B0", "#F8A0A0",
                                                  "#FF9090", "#FF8080", "#F07070", "#F06060",
                                                  "#E04040", "#D03030", "#D01818"};
const std::array<std::string, 7> GrayScaleColours{"#808080", "#606060", "#7090A0", "#60C8D8",
                                                  "#A0D0F0", "#D0E0FF", "#FCFEFF"};
const std::array<std::string, 10> VioletScaleColours{"#D0D0E0", "#C0C0E8", "#B0B0F0", "#A0A0F8", "#9090FF",
                                                     "#8080F0", "#A070F0", "#A050FF", "#C080E0", "#C060C0"};
const std::array<std::string, 22> SpectrumColours{
    "#0040FF", "#0080FF", "#30C0FF", "#00FFFF", "#00FF80", "#00FF00", "#60FF00", "#C0FF00",
    "#FFFF00", "#FFD000", "#FF9000", "#FF5000", "#FF2080", "#FF40C0", "#FF80FF", "#FFA0C0",
    "#D0D0D0", "#B0B0FF", "#8080FF", "#C040FF", "#FF4040", "#FF1010"};
const std::array<std::string, 4> PrizeNames{"", "#{Bronze}", "#{Silver}", "#{Gold}"};
// Shares its index with PrizeNames, so both must change together: prize 3 is "#{Gold}" in
// "#E8E050".
const std::array<std::string, 4> PrizeColours{"", "#D0B050", "#D8D8D8", "#E8E050"};

// A colour index wraps around the 21 entries: 23 takes entry 2, the yellow (1, 1, 0).
const std::array<MyGUI::Colour, 21> GraphTitleColours{
    MyGUI::Colour(0, 1, 1),       MyGUI::Colour(0, 1, 0),       MyGUI::Colour(1, 1, 0),
    MyGUI::Colour(1, 0.5f, 0),    MyGUI::Colour(1, 0, 0),       MyGUI::Colour(0.9f, 0.9f, 0.9f),
    MyGUI::Colour(0.8f, 1, 1),    MyGUI::Colour(0.6f, 1, 1),    MyGUI::Colour(0.4f, 1, 1),
    MyGUI::Colour(0.2f, 0.8f, 1), MyGUI::Colour(0.2f, 0.6f, 1), MyGUI::Colour(0.2f, 0.4f, 1),
    MyGUI::Colour(0.2f, 0.2f, 1), MyGUI::Colour(1, 1, 0.9f),    MyGUI::Colour(1, 1, 0.6f),
    MyGUI::Colour(1, 1, 0.3f),    MyGUI::Colour(1, 1, 0),       MyGUI::Colour(1, 0.8f, 0),
    MyGUI::Colour(1, 0.6f, 0),    MyGUI::Colour(1, 0.4f, 0),    MyGUI::Colour(1, 0.2f, 0)};

int FpsGradientIndex(float v, float lo, float hi)
{
    if (hi == lo) return 3; // no range: everything counts as good
    // Maps lo to 3 and hi to 7, leaving room for better and worse values. With lo 60 and hi 20, a
    // value of 40 gives 5, 100 gives -1 and ends at 0, and 0 gives 9 and ends at 8. The signs
    // cancel when lo exceeds hi.
    const float x = (v - lo) * 4.f / (hi - lo) + 3.f;
    if (!std::isfinite(x) || x <= 0.f) return 0; // no number: the first colour, never a cast of NaN
    int i = static_cast<int>(x);
    return i < 0 ? 0 : i > 8 ? 8 : i;
}
