#pragma once
#include "Atlas.h"
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Writes MyGUI "ResourceSkin" entries whose pictures come from the atlas.
class SkinXml
{
public:
    SkinXml(const Atlas& atlas, std::string texture) : atlas(atlas), texture(std::move(texture)) {}

    // (state name, atlas element) pairs of one picture.
    using States = std::vector<std::pair<std::string, std::string>>;

    // A skin on the atlas, or on a picture of its own (own: its file name).
    void Begin(const std::string& name, int w, int h, const std::string& own = "");
    void Property(const std::string& key, const std::string& value);
    // A picture stretched by nine slices: corners of m pixels keep their size.
    void NineSlice(const States& states, int x, int y, int w, int h, int m, const std::string& align = "Stretch");
    // A picture of fixed size at (x, y).
    void Picture(const States& states, int x, int y, const std::string& align);
    // The middle of a picture stretched over the rectangle.
    void Stretch(const States& states, int x, int y, int w, int h, const std::string& align);
    // MyGUI's "PolygonalSkin" sub-skin, drawing lines with one atlas element.
    void Polygonal(const std::string& element);
    // MyGUI's "RotatingSkin" main sub-skin over the whole skin, showing one atlas element,
    // or that part of the skin's own picture.
    void Rotating(const std::string& element) { Rotating(atlas[element]); }
    void Rotating(const Rect& part);
    void Text(int x, int y, int w, int h, const States& colours, const std::string& type = "SimpleText");
    void Child(const std::string& type, const std::string& skin, int x, int y, int w, int h, const std::string& align,
               const std::string& name, const std::string& extra = "");
    void End();

    std::string Str() const { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MyGUI type=\"Resource\" version=\"1.1\">\n" + out.str() + "</MyGUI>\n"; }

private:
    void Sub(const States& states, int x, int y, int w, int h, const std::string& align, int sx, int sy, int sw, int sh);

    const Atlas& atlas;
    std::string texture;
    std::ostringstream out;
    int skinW = 0, skinH = 0;
};

std::string Colour(const Rgba& c);
