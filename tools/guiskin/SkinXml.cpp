/*
 * Builds the XML of MyGUI skins in one string stream, looking up each picture's place in the atlas
 * by element name. Begin opens a resource and remembers its size, the calls after it add
 * properties, sub-skins and children, and End closes it; callers must keep that order. NineSlice,
 * Picture and Stretch differ only in the rectangles they hand to Sub. An element has to be drawn
 * before it is named here, as the atlas lookup throws on an unknown name.
 */
#include "SkinXml.h"
#include <cstdio>

std::string Colour(const Rgba& c)
{
    // Three significant digits and no alpha: TextDim becomes "0.55 0.62 0.72".
    char b[64];
    std::snprintf(b, sizeof b, "%.3g %.3g %.3g", c[0], c[1], c[2]);
    return b;
}

void SkinXml::Begin(const std::string& name, int w, int h, const std::string& own)
{
    // Kept for Polygonal and Rotating, which cover the whole skin.
    skinW = w;
    skinH = h;
    out << "  <Resource type=\"ResourceSkin\" name=\"" << name << "\" size=\"" << w << " " << h << "\" texture=\""
        << (own.empty() ? texture : own) << "\">\n";
}

void SkinXml::Property(const std::string& key, const std::string& value)
{
    // Text goes in unescaped, so keys and values must be free of quotes, ampersands and angle
    // brackets.
    out << "    <Property key=\"" << key << "\" value=\"" << value << "\"/>\n";
}

void SkinXml::Sub(const States& states, int x, int y, int w, int h, const std::string& align, int sx, int sy, int sw,
                  int sh)
{
    // A slice without area is dropped, such as the middle when the margins use up the full width.
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    out << "    <BasisSkin type=\"SubSkin\" offset=\"" << x << " " << y << " " << w << " " << h << "\" align=\"" << align
        << "\">\n";
    for (const auto& [state, elem] : states)
    {
        // sx and sy count from the element's own corner; adding r.x and r.y turns them into atlas
        // pixels.
        const Rect& r = atlas[elem];
        out << "      <State name=\"" << state << "\" offset=\"" << r.x + sx << " " << r.y + sy << " " << sw << " "
            << sh << "\"/>\n";
    }
    out << "    </BasisSkin>\n";
}

void SkinXml::NineSlice(const States& states, int x, int y, int w, int h, int m, const std::string& align)
{
    // The first state's size cuts the slices for all states, so states must not be empty and its
    // elements should be equally large. For "panel" (32 wide, m 11) the middle is 32 - 22 = 10
    // pixels, stretched to 74 in a 96 wide window.
    const Rect& e = atlas[states.front().second];
    const int cw = e.w - 2 * m, ch = e.h - 2 * m;  // the stretched middle of the picture
    const bool hs = align.find("Stretch") != std::string::npos || align.find("HStretch") != std::string::npos;
    const bool vs = align.find("Stretch") != std::string::npos || align.find("VStretch") != std::string::npos;
    const std::string L = hs ? "Left" : "Left", R = hs ? "Right" : "Left", HS = hs ? "HStretch" : "Left";
    const std::string T = vs ? "Top" : "Top", B = vs ? "Bottom" : "Top", VS = vs ? "VStretch" : "Top";
    Sub(states, x, y, m, m, L + " " + T, 0, 0, m, m);
    Sub(states, x + m, y, w - 2 * m, m, HS + " " + T, m, 0, cw, m);
    Sub(states, x + w - m, y, m, m, R + " " + T, e.w - m, 0, m, m);
    Sub(states, x, y + m, m, h - 2 * m, L + " " + VS, 0, m, m, ch);
    Sub(states, x + m, y + m, w - 2 * m, h - 2 * m, HS + " " + VS, m, m, cw, ch);
    Sub(states, x + w - m, y + m, m, h - 2 * m, R + " " + VS, e.w - m, m, m, ch);
    Sub(states, x, y + h - m, m, m, L + " " + B, 0, e.h - m, m, m);
    Sub(states, x + m, y + h - m, w - 2 * m, m, HS + " " + B, m, e.h - m, cw, m);
    Sub(states, x + w - m, y + h - m, m, m, R + " " + B, e.w - m, e.h - m, m, m);
}

void SkinXml::Picture(const States& states, int x, int y, const std::string& align)
{
    const Rect& e = atlas[states.front().second];
    Sub(states, x, y, e.w, e.h, align, 0, 0, e.w, e.h);
}

void SkinXml::Text(int x, int y, int w, int h, const States& colours, const std::string& type)
{
    out << "    <BasisSkin type=\"" << type << "\" offset=\"" << x << " " << y << " " << w << " " << h
        << "\" align=\"Stretch\">\n";
    for (const auto& [state, colour] : colours)
        out << "      <State name=\"" << state << "\" colour=\"" << colour << "\"/>\n";
    out << "    </BasisSkin>\n";
}

void SkinXml::Child(const std::string& type, const std::string& skin, int x, int y, int w, int h,
                    const std::string& align, const std::string& name, const std::string& extra)
{
    // extra follows the closing quote directly, so it must begin with a space.
    out << "    <Child type=\"" << type << "\" skin=\"" << skin << "\" offset=\"" << x << " " << y << " " << w << " "
        << h << "\" align=\"" << align << "\" name=\"" << name << "\"" << extra << "/>\n";
}

void SkinXml::End() { out << "  </Resource>\n"; }

void SkinXml::Stretch(const States& states, int x, int y, int w, int h, const std::string& align)
{
    const Rect& e = atlas[states.front().second];
    // Leaves out a one pixel rim, where the smooth edge lies; the element must be over 2 pixels
    // each way or Sub writes nothing.
    Sub(states, x, y, w, h, align, 1, 1, e.w - 2, e.h - 2);
}

void SkinXml::Polygonal(const std::string& element)
{
    const Rect& e = atlas[element];
    out << "    <BasisSkin type=\"PolygonalSkin\" offset=\"0 0 " << skinW << " " << skinH << "\" align=\"Stretch\">\n"
        << "      <State name=\"normal\" offset=\"" << e.x + 1 << " " << e.y + 1 << " " << e.w - 2 << " " << e.h - 2
        << "\"/>\n    </BasisSkin>\n";
}

void SkinXml::Rotating(const Rect& e)
{
    out << "    <BasisSkin type=\"RotatingSkin\" offset=\"0 0 " << skinW << " " << skinH << "\" align=\"Stretch\">\n"
        << "      <State name=\"normal\" offset=\"" << e.x << " " << e.y << " " << e.w << " " << e.h
        << "\"/>\n    </BasisSkin>\n";
}
