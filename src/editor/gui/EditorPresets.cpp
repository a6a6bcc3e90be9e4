#include "gui/EditorPresets.h"
#include "common/gui/GraphicsPresets.h"
#include "common/settings/EditorSettings.h"
#include <array>

namespace vl
{
namespace
{
struct Row
{
    bool trackmap, brushPreview;
    int terSkip, miniSkip;
};
// Lowest .. Ultra: the slow presets refresh the terrain and minimap less often.
constexpr std::array<Row, GraphicsPresetCount> Rows = {{
    {false, false, 20, 20},
    {true, false, 10, 20},
    {true, true, 3, 6},
    {true, true, 2, 4},
    {true, true, 2, 2},
    {true, true, 1, 2},
    {true, true, 1, 1},
    {true, true, 1, 1},
}};
constexpr int RoadSkip = 12; // every preset: the road's refresh is its own matter
} // namespace

bool ApplyEditorPreset(EditorSettings& s, int preset)
{
    if (preset < 0 || preset >= GraphicsPresetCount) return false;
    const Row& r = Rows[size_t(preset)];
    s.trackmap = r.trackmap, s.brushPreview = r.brushPreview;
    s.terSkip = r.terSkip, s.miniSkip = r.miniSkip, s.roadSkip = RoadSkip;
    return true;
}
} // namespace vl
