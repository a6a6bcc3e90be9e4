#pragma once
// The cells of the pick window's rows: each begins with a colour code ("#" and six hex
// digits), column 0 the rating, column 1 the name, then the preset's values.
#include "common/data/Presets.h"
#include <string>
#include <vector>

namespace pickrows
{
std::vector<std::string> Sky(const vl::PSky& s); // its own colour
// rowColour: of the preset's scenery, "#000000" without one.
std::vector<std::string> Ter(const vl::PTer& t, const std::string& rowColour);
std::vector<std::string> Grass(const vl::PGrass& g, const std::string& rowColour);
std::vector<std::string> Veget(const vl::PVeget& v, const std::string& rowColour);
std::vector<std::string> Road(const vl::PRoad& r, const std::string& rowColour);
// A terrain texture as its row shows it: without its file ending and its "_d".
std::string TexName(const std::string& texFile);
} // namespace pickrows
