/*
 * Describes the fonts to create: a fixed table gives name, base size and kind, FontScale turns the
 * window height into a factor, and MakeFontSpec combines a row with both and the user's settings.
 * The row's kind decides which multiplier, code points and spacing apply. Nothing is loaded here,
 * the result is plain data.
 */
#include "FontTable.h"
#include "common/settings/Settings.h"
#include <algorithm>

namespace vl
{
const std::vector<FontRow>& FontRows()
{
    static const std::vector<FontRow> rows = {
        {"font.small", 29.55f, 0}, {"font.normal", 33.49f, 0}, {"font.big", 38.415f, 0},
        {"hud.text", 42.f, 1},     {"hud.replay", 32.f, 2},    {"DigGear", 96.f, 3},
        {"hud.fps", 32.f, 4},
    };
    return rows;
}

float FontScale(int windowHeight)
{
    // A height of 1200 gives 1.0; 720 would give 0.2 and is raised to 0.55, and from 1320 upwards
    // the factor stays at 1.2.
    return std::clamp((float(windowHeight) - 600.f) / 600.f, 0.55f, 1.2f);
}

FontSpec MakeFontSpec(const FontRow& row, float scale, const std::string& language, const Settings& set)
{
    return MakeFontSpec(row, scale, language, set, &set);
}

FontSpec MakeFontSpec(const FontRow& row, float scale, const std::string& language, const SettingsCom& set,
                      const Settings* game)
{
    const bool japanese = language == "ja", cyrillic = language == "ru";
    FontSpec f;
    f.name = row.name;
    f.source = japanese ? "NotoSansJP.ttf" : "DejaVuLGCSans.ttf";
    f.logSize = row.baseSize * scale;
    const float size = f.logSize;
    switch (row.kind)
    {
    case 0:
    case 1:
        // Kind 1 has its own multiplier only in the game; without game settings it follows
        // font_gui like kind 0.
        f.size = size * (row.kind == 0 || !game ? set.font_gui : game->font_times);
        f.ranges = {{true, 33, 400}, {true, 536, 539}};
        // Order matters: the removal cuts 1026 to 1039 out of the range added before it, leaving
        // 1025 and 1040 to 1105.
        if (cyrillic)
            f.ranges.insert(
                f.ranges.end(),
                {{true, 1025, 1105}, {true, 8470, 8470}, {false, 1026, 1039}, {true, 9728, 9738}});
        if (japanese)
            f.ranges.insert(f.ranges.end(), {{true, 12448, 12543},
                                             {true, 12353, 12438},
                                             {true, 13312, 19893},
                                             {true, 19968, 40907},
                                             {true, 63744, 64106},
                                             {true, 11904, 12245}});
        break;
    case 2:
        // Leaves size at 0 and ranges empty, while name, source and logSize are already filled in.
        if (!game) break; // the editor: the common values only
        f.size = size * set.font_gui;
        f.ranges = {{true, 37, 58}};
        f.offsetHeight = -1;
        f.spaceWidth = 4;
        break;
    case 3:
        if (!game) break;
        f.size = size * game->font_hud;
        f.ranges = {{true, 37, 58}, {true, 78, 78}, {true, 82, 82}};
        f.antialias = true;
        f.offsetHeight = -1;
        // Taken from the size before font_hud is applied: a logged size of 96 gives 42 whatever
        // the multiplier.
        f.spaceWidth = int(size * 0.4375f);
        break;
    default:
        f.size = size;
        f.ranges = {{true, 33, 127}};
        f.spaceWidth = int(size * 0.4375f);
        break;
    }
    return f;
}
} // namespace vl
