#pragma once
// The sliders and checks of the option and race-setup pages: widget, setting, range.
#include <string>
#include <vector>

class Settings;
class SliderValue;

struct OptionSlider
{
    const char* widget;
    float* pF; // one of the two is set
    int* pI;
    float min, max, power;
    int digits, width; // float value text
    float reset;       // NaN: none
    const char* unit = "";
};
struct OptionCheck
{
    const char* widget;
    bool* pB;
};
struct OptionTables
{
    std::vector<OptionSlider> sliders;
    std::vector<OptionCheck> checks;
    std::vector<OptionSlider> fonts; // bound after the pages, with the GUI scale
};
// extra: values without a settings key (sound info flag, wireframe, car preview mode).
OptionTables OptionBindings(Settings& s, bool& wireframe, int& carPreview);
// Binds a slider binder to its widget and setting as the option pages do.
void BindOptionSlider(SliderValue& sv, const OptionSlider& o);
