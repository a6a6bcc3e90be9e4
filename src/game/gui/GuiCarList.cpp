/*
 * Turns car data into what the car tab shows: coloured texts, a sorted view of the list, bar
 * positions and graph points, all as plain values. Only CarStats::Load reads a file; CarStatRowsOf
 * and VelGraphLines take the CarStats it filled and work on defaults without it. Texts carry
 * #RRGGBB colour codes and untranslated #{...} tags. The order of graph points matters, since each
 * list is laid out as one continuous line.
 */
#include "game/gui/GuiCarList.h"
#include "game/hud/HudColours.h"
#include "vehicle/CarInputMapper.h"
#include "common/gui/ColourScales.h"
#include "common/gui/TextFormat.h"
#include <algorithm>
#include <tinyxml2.h>

using namespace vl;

const std::array<CarColumn, CarListColumns>& CarColumns()
{
    static const std::array<CarColumn, CarListColumns> cols{{{"#BBA8A8Id", 34},
                                                             {"#BBA8A8#{Name}", 80},
                                                             {"#C0B0A0>", 27},
                                                             {"#C0D0E0*", 15},
                                                             {"#C0C0E0!", 15},
                                                             {"#80A0E0-", 15},
                                                             {"#B0B0B0o", 15},
                                                             {"#B0B8C0%", 37},
                                                             {" ", 45}}};
    return cols;
}

std::string CarTypeColour(const CarsXml& cars, const std::string& type)
{
    const auto it = cars.typeColours.find(type);
    return it != cars.typeColours.end() && it->second.size() == 7 ? it->second : "#C0D0E0";
}

std::array<std::string, CarListColumns - 1> CarRowCells(const std::string& typeColour, const std::string& id,
                                                        const std::string& name, const CarInfo& c, float x)
{
    // A negative estimate counts as 0 here and shows 100, while DrivabilityText gives no text for
    // it. With x = 0.3 the last cell gets colour level int(3.1) = 3 and the number 70.
    x = std::max(x, 0.f);
    return {typeColour + id,
            typeColour + name,
            ColorSpectrum(int(c.s * 1.5f)) + FloatToStr(c.s, 1, 3),
            ColorGrayScale(c.r) + " " + std::to_string(c.r),
            ColorDiff(c.d) + " " + std::to_string(c.d),
            ColorRedScale(int(c.w * 2.0f)) + " " + std::to_string(c.w),
            ColorVioletScale(int(c.o * 2.0f)) + " " + std::to_string(c.o),
            ColorDiff(int(x * 7 + 1)) + " " + FloatToStr((1.f - x) * 100.f, 0, 3)};
}

// Sorts light entries of two pointers, so neither items nor names are copied. The result points
// into source and holds only while those list nodes live. names pairs with source by position;
// items past its end sort by their own name.
std::vector<const CarListItem*> SortedCars(const std::list<CarListItem>& source, int column, bool sortUp,
                                           const std::vector<std::string>& names)
{
    struct Entry
    {
        const CarListItem* item;
        const std::string* name;
    };
    std::vector<Entry> v;
    size_t i = 0;
    for (const auto& it : source) v.push_back({&it, i < names.size() ? &names[i++] : &it.name});
    const int col = std::clamp(column, 0, 6); // a bad stored column still picks one of the seven
    auto greater = [col](const Entry& a, const Entry& b)
    {
        const CarInfo &x = *a.item->car, &y = *b.item->car;
        switch (col)
        {
        case 0:
            return x.id > y.id;
        case 1:
            return *a.name > *b.name;
        case 2:
            return x.s > y.s;
        case 3:
            return x.r > y.r;
        case 4:
            return x.d > y.d;
        case 5:
            return x.w > y.w;
        default:
            return x.o > y.o;
        }
    };
    std::stable_sort(v.begin(), v.end(), greater);
    // Reversing also turns round cars with equal keys: 3a, 5, 3b sorts to 5, 3a, 3b, and with
    // sortUp becomes 3b, 3a, 5.
    if (sortUp) std::reverse(v.begin(), v.end());
    std::vector<const CarListItem*> out;
    for (const auto& e : v) out.push_back(e.item);
    return out;
}

int FirstShownCarRow(int selected)
{
    return std::max(selected - 5, 0);
}

int CarYearGrade(int year)
{
    // Integer division drops toward zero, so 1981 to 1999 all give 1. Years up to 1980 give 0, and
    // from 2020 on 4.
    return std::clamp((year - 1990) / 10 + 1, 0, 4);
}

int DrivabilityLevel(float x)
{
    // The cap comes before the cast, so a huge x cannot overflow the int. Level 7 starts at x =
    // 6/7, 0.5 gives int(4.5) = 4, and x must not be negative or the level drops below 1.
    return int(std::min(7.f * x + 1.f, 7.f));
}

std::string DrivabilityText(float raw)
{
    if (raw < 0.f) return "";
    const float x = std::max(raw, 0.f);
    const int level = DrivabilityLevel(x);
    // The verdict switches at 0.85, just before level 7 begins, so #{Diff7} is never built. For
    // raw 0.5 the text is 50% with #{Diff4}, for 0.9 it is 10% with #{Undrivable}.
    const std::string verdict = x > 0.85f ? "#{Undrivable}" : "#{Diff" + std::to_string(level) + "}";
    return ColorDiff(level) + FloatToStr((1.f - x) * 100.f, 0, 3) + "%   " + verdict;
}

bool CarStats::Load(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    // Leaving before the reset below keeps the old figures after a failed load, so the caller has
    // to go by the return value.
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return false;
    *this = CarStats();
    const tinyxml2::XMLElement* root = doc.RootElement();
    hasRoot = root != nullptr;
    if (!root) return true;
    auto read = [&](const char* el, const char* at, float& v, float def = 0.f)
    {
        // The default goes in first because QueryFloatAttribute leaves v alone when the attribute
        // is missing or not a number. For torqueMul it must be 1, as CarStatRowsOf multiplies by
        // it.
        v = def;
        if (const auto* e = root->FirstChildElement(el)) e->QueryFloatAttribute(at, &v);
    };
    read("car", "mass", mass);
    read("com", "frontPercent", frontPercent);
    read("torque", "max", torqueMax);
    read("torque", "mul", torqueMul, 1.f);
    read("power", "max", powerMax);
    read("bhpPerTon", "val", bhpPerTon);
    read("top", "speed", topSpeed);
    read("accel", "t60", t60);
    read("accel", "t100", t100);
    read("accel", "t160", t160);
    read("accel", "t200", t200);
    read("stop", "s100", s100);
    if (const auto* g = root->FirstChildElement("velGraph"))
        for (const auto* p = g->FirstChildElement("p"); p; p = p->NextSiblingElement("p"))
        {
            float t, v;
            if (p->QueryFloatAttribute("t", &t) == tinyxml2::XML_SUCCESS &&
                p->QueryFloatAttribute("v", &v) == tinyxml2::XML_SUCCESS)
                velGraph.emplace_back(t, v);
        }
    return true;
}

std::array<CarStatRow, CarStatRows> CarStatRowsOf(const CarStats& s, bool showEngine, bool mph, bool easy)
{
    // Shortens only the time bars, never the printed seconds: with easy set, 8 s to 100 km/h
    // counts as 6 of 8, and StatBarLeft gives 32 instead of 0.
    const float k = easy ? 0.75f : 1.f;
    auto n3 = [](float v) { return FloatToStr(v, 0, 3); };
    auto n4 = [](float v) { return FloatToStr(v, 1, 4); };
    auto speed = [&](float kmh, float miles)
    { return mph ? n3(miles) + " #{UnitMph}" : n3(kmh) + " #{UnitKmh}"; };
    std::array<CarStatRow, CarStatRows> r;
    r[0] = {"#80E080#{Car_Mass}", "#90FF90" + n3(s.mass) + " #{UnitKg}", s.mass, 3000};
    r[1] = {"#B0E0B0#{Car_MassFront}", "#C0FFC0" + n3(s.frontPercent) + "%", s.frontPercent, 100};
    r[2] = {"#E0C0A0#{Car_MaxTorque}", "#F0D0B0" + n3(s.torqueMax) + " #{UnitNm}", s.torqueMax, 970};
    r[3] = {"#E0B090#{Car_MaxPower}", "#F0C0A0" + n3(s.powerMax) + " #{UnitBhp}", s.powerMax, 700};
    r[4] = {"#E0E0A0#{Car_BhpPerTon}", "#F0F0B0" + n3(s.bhpPerTon * s.torqueMul), s.bhpPerTon * s.torqueMul,
            450};
    r[5] = {"#80C0FF#{Car_TopSpeed}",
            ColourToHex(SpeedToColour(s.topSpeed)) + speed(s.topSpeed, s.topSpeed * 0.621371f), s.topSpeed,
            500};
    r[6] = {"#8ECEFE#{Car_TimeTo} " + speed(100, 62.137096f), "#9EDEFF" + n4(s.t100) + " #{UnitS} ",
            s.t100 * k, 8};
    r[7] = {"#88C8F8#{Car_TimeTo} " + speed(160, 99.41936f), "#98D8FF" + n4(s.t160) + " #{UnitS} ",
            s.t160 * k, 17};
    r[8] = {"#80C0F0#{Car_TimeTo} " + speed(200, 124.27419f), "#90D0FF" + n4(s.t200) + " #{UnitS} ",
            s.t200 * k, 27};
    r[9] = {"#70E0E0#{Car_StopTimeFrom} " + speed(100, 62.137096f), "#80F0F0" + n4(s.s100) + " #{UnitS} ",
            s.s100 * k, 5};
    for (int i = 2; i <= 4; ++i) r[i].visible = showEngine;
    r[7].visible = s.t160 > 0.f;
    r[8].visible = s.t200 > 0.f;
    return r;
}

int StatBarLeft(float v, float max)
{
    // An empty bar sits at 128 and a full one at 0: 1500 of 3000 gives 64. Values over max stay at
    // 0, and max must not be 0.
    return int(128.f * std::max(1.f - v / max, 0.f));
}

GraphLines VelGraphLines(const CarStats& s, float wndW, float wndH)
{
    const float sx = wndW / 1248.f, sy = wndH / 935.f, B = 166.f * sy;
    GraphLines g;
    g.curve.emplace_back(0.f, B);
    for (const auto& [t, v] : s.velGraph) g.curve.emplace_back(10.f * sx * t, B - 0.4f * sy * v);
    const float Y = float(int(B + 10.f));
    const float times[] = {0, 5, 10, 20, 30, 40};
    for (int i = 0; i < 6; ++i)
    {
        const float x = 10.f * sx * times[i];
        // Lines alternate between upward and downward, so each starts at the edge where the last
        // one ended and the links run along that edge instead of across the graph.
        if (i % 2 == 0) g.grid.emplace_back(x, Y), g.grid.emplace_back(x, -10.f);
        else g.grid.emplace_back(x, -10.f), g.grid.emplace_back(x, Y);
    }
    // Six time lines end at the bottom; from there the path runs right and back to the left edge,
    // where the speed lines begin. An odd number of times would end at the top and add a slanted
    // link.
    g.grid.emplace_back(500.f * sx, Y);
    g.grid.emplace_back(-10.f, Y);
    const float speeds[] = {0, 100, 200, 300};
    for (int i = 0; i < 4; ++i)
    {
        const float y = B - 0.4f * sy * speeds[i];
        if (i % 2 == 0) g.grid.emplace_back(-10.f, y), g.grid.emplace_back(500.f * sx, y);
        else g.grid.emplace_back(500.f * sx, y), g.grid.emplace_back(-10.f, y);
    }
    return g;
}

GraphLines SteerGraphLines(float range, float velFactor, float effect, float wndW, float wndH)
{
    const float c = wndW / 1248.f, d = wndH / 935.f * 166.f;
    GraphLines g;
    for (int i = 0; i <= 200; ++i)
    {
        // From km/h to m/s: step 200 is 300 km/h, or 83.3 m/s, and lands at x = 416.7 at the
        // design size.
        const float v = float(i) / 200.f * 300.f / 3.6f;
        const float f = SpeedSensitiveSteering(v, range, velFactor, effect);
        g.curve.emplace_back(5.f * c * v, d - f * d);
    }
    const float e = float(int(d + 10.f));
    for (int j = 0; j <= 5; ++j)
    {
        const float x = float(j) * 50.f / 3.6f * 5.f * c;
        if (j % 2 == 0) g.grid.emplace_back(x, e), g.grid.emplace_back(x, -10.f);
        else g.grid.emplace_back(x, -10.f), g.grid.emplace_back(x, e);
    }
    g.grid.emplace_back(500.f * c, e);
    g.grid.emplace_back(-10.f, e);
    for (int j = 0; j <= 3; ++j)
    {
        const float y = d - float(j) * d * 0.25f;
        if (j % 2 == 0) g.grid.emplace_back(-10.f, y), g.grid.emplace_back(500.f * c, y);
        else g.grid.emplace_back(500.f * c, y), g.grid.emplace_back(-10.f, y);
    }
    return g;
}
