#include "common/data/CarFilter.h"
#include "common/data/CarsXml.h"
#include "common/data/XmlAttr.h"
#include <algorithm>
#include <cassert>
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
bool Listed(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

std::string Colour(const CarsXml& table, const std::string& type)
{
    auto it = table.typeColours.find(type);
    return it == table.typeColours.end() ? std::string() : it->second;
}
} // namespace

void CarFilter::LoadXml(const XMLElement* event)
{
    assert(event);
    const XMLElement* ct = event->FirstChildElement("cartype");
    const XMLElement* c = event->FirstChildElement("car");
    std::string s;
    if (ct)
    {
        if (xml::Str(ct, "names", s)) types = xml::SplitBars(s);
        xml::Int(ct, "whMin", whMin);
        xml::Int(ct, "whMax", whMax);
    }
    if (c)
    {
        if (xml::Str(c, "names", s)) cars = xml::SplitBars(s);
        if (xml::Str(c, "deny", s)) deny = xml::SplitBars(s);
    }
    if (!ct && !c) all = true;
}

bool CarFilter::IsAllowed(const CarsXml& table, const std::string& car) const
{
    if (Listed(cars, car)) return true;
    if (Listed(deny, car)) return false;
    if (!types.empty())
        if (const CarInfo* ci = table.Find(car))
        {
            if (ci->o < whMin || ci->o > whMax) return false;
            if (Listed(types, ci->t)) return true;
        }
    return all;
}

std::string CarFilter::GetTypesText(const CarsXml& table) const
{
    std::string s;
    for (size_t i = 0; i < types.size(); ++i) s += (i ? "," : "") + Colour(table, types[i]) + types[i];
    if (!s.empty()) s += " ";
    for (size_t i = 0; i < cars.size(); ++i)
    {
        if (i) s += ",";
        if (const CarInfo* ci = table.Find(cars[i])) s += Colour(table, ci->t);
        s += cars[i];
    }
    return s;
}
} // namespace vl
