/*
 * Turns presets into the text cells of the pick window's rows. The functions for the preset kinds
 * share one scheme: a rating cell, a name cell, then values formatted as text, each led by a
 * colour code. Apart from the sky, a preset rated 0 gets only the first two cells, so callers must
 * not count on a fixed number.
 */
#include "gui/PickRows.h"
#include "common/gui/ColourScales.h"
#include "common/gui/TextFormat.h"

namespace pickrows
{
namespace
{
// The grey of the rating and its number; only the row colour for none.
std::string Rating(int rate, const std::string& rowColour)
{
    return rate != 0 ? vl::ColorGrayScale(rate) + std::to_string(rate) : rowColour;
}
} // namespace

std::vector<std::string> Sky(const vl::PSky& s)
{
    const std::string& c = s.clr;
    // The material folder's prefix is left out; a short name shows what is past it.
    std::vector<std::string> cells{Rating(s.rate, c), c + (s.mtr.size() > 4 ? s.mtr.substr(4) : std::string())};
    // A sky whose material begins with '-' keeps this cell with only its colour, so a sky row has
    // three cells either way.
    cells.push_back(c + (s.mtr.rfind('-', 0) == 0 ? std::string() : vl::FloatToStr(s.ldPitch, 0, 2)));
    return cells;
}

std::vector<std::string> Ter(const vl::PTer& t, const std::string& c)
{
    std::vector<std::string> cells{Rating(t.rate, c), c + TexName(t.texFile)};
    if (t.rate != 0)
    {
        // The colour step is the tiling times 0.15, cut to a whole number: a tiling of 30 gives 4.
        cells.push_back(vl::ColorRedScale(int(t.tiling * 0.15f)) + vl::FloatToStr(t.tiling, 0, 2));
        cells.push_back(t.triplanar ? "#E0E0E01" : "#6565650"); // a light 1 or a dark 0
    }
    return cells;
}

std::vector<std::string> Grass(const vl::PGrass& g, const std::string& c)
{
    std::vector<std::string> cells{Rating(g.rate, c), c + g.mtr};
    if (g.rate != 0)
    {
        cells.push_back(c + vl::FloatToStr(g.maxSx, 1, 3));
        cells.push_back(c + vl::FloatToStr(g.maxSy, 1, 3));
    }
    return cells;
}

std::vector<std::string> Veget(const vl::PVeget& v, const std::string& c)
{
    std::vector<std::string> cells{Rating(v.rate, c), c + v.name};
    if (v.rate != 0) cells.push_back(c + vl::FloatToStr(v.maxScale, 1, 3));
    return cells;
}

std::vector<std::string> Road(const vl::PRoad& r, const std::string& c)
{
    return {Rating(r.rate, c), c + r.mtr};
}

std::string TexName(const std::string& texFile)
{
    std::string n = texFile;
    const size_t dot = n.rfind('.');
    // A dot at the very start is no file ending. "grass_d.jpg" becomes "grass_d" here and "grass"
    // below.
    if (dot != std::string::npos && dot > 0) n.resize(dot);
    if (n.size() > 2 && n.compare(n.size() - 2, 2, "_d") == 0) n.resize(n.size() - 2);
    return n;
}
} // namespace pickrows
