#pragma once

namespace vl
{
// Creates the fonts of hud_font.xml that the GUI does not have yet. The fonts made at
// start are sized for the window; loading the whole file would replace them.
void LoadHudFonts();
} // namespace vl
