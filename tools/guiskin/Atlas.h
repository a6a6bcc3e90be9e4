#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Rgba = std::array<float, 4>;

// Look of one rounded box: vertical gradient fill, border, corner radius.
struct BoxStyle
{
    Rgba top, bottom, border;
    float radius = 6.f;
    float borderWidth = 1.f;
};

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
};

// The skin texture: boxes and glyphs drawn with smooth edges, packed in rows.
class Atlas
{
public:
    explicit Atlas(int size) : size(size), pixels(size_t(size) * size * 4, 0) {}

    Rect Box(const std::string& name, int w, int h, const BoxStyle& style);
    Rect Check(const std::string& name, int s, const BoxStyle& box, const Rgba& mark);  // box with a tick
    Rect Arrow(const std::string& name, int s, const Rgba& colour, int dir);  // 0 down, 1 up, 2 left, 3 right
    Rect Pointer(const std::string& name, int s);                            // mouse arrow
    Rect Knob(const std::string& name, int s, const BoxStyle& style);

    const Rect& operator[](const std::string& name) const { return rects.at(name); }
    bool Save(const std::string& path) const;
    int Size() const { return size; }

private:
    Rect Alloc(const std::string& name, int w, int h);
    void Blend(int x, int y, const Rgba& c, float coverage);

    int size;
    std::vector<uint8_t> pixels;
    std::map<std::string, Rect> rects;
    int penX = 1, penY = 1, rowH = 0;
};
