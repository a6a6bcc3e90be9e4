#pragma once

class EditorSettings;

namespace vl
{
// The editor's own values a graphics preset sets: the minimap and brush preview switches
// and the frames between terrain, minimap and road refreshes. False: no such preset.
bool ApplyEditorPreset(EditorSettings& set, int preset);
} // namespace vl
