#pragma once

namespace vl
{
// Registers the program's own widget types ("MultiList2", "Slider") with the GUI's
// factory manager. Safe to call again: registration happens once per process.
void RegisterWidgetFactories();
}  // namespace vl
