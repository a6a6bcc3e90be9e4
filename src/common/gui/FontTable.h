#pragma once
#include <string>
#include <vector>

class Settings;
class SettingsCom;

namespace vl
{
// One GUI or HUD font created at start, sized for the window height.
struct FontRow
{
    const char* name;
    float baseSize;
    int kind; // 0, 1 texts; 2 replay digits; 3 gear digits; 4 frame rate
};
const std::vector<FontRow>& FontRows();

// (window height - 600) / 600 within 0.55 .. 1.2.
float FontScale(int windowHeight);

struct CodeRange
{
    bool add; // false removes the range again
    int first, last;
};

// Everything one font is made of: file, size, code points and spacing.
struct FontSpec
{
    std::string name, source;
    float logSize = 0.f; // base size times scale, as logged
    float size = 0.f;    // with the font setting's multiplier
    bool antialias = false;
    int offsetHeight = 0;
    int spaceWidth = 0; // 0: the font's own
    std::vector<CodeRange> ranges;
};
// language is misc.language: "ja" picks the Japanese font and ranges, "ru" the Cyrillic ones.
FontSpec MakeFontSpec(const FontRow& row, float scale, const std::string& language, const Settings& set);
// game null: the editor's, which has no HUD digits: kinds 2 and 3 get no size and no code points.
FontSpec MakeFontSpec(const FontRow& row, float scale, const std::string& language, const SettingsCom& set,
                      const Settings* game);
// Makes every font of the table anew at this scale (replacing those of the same name).
void CreateFonts(float scale, const Settings& set);
void CreateFonts(float scale, const SettingsCom& set, const Settings* game);
} // namespace vl
