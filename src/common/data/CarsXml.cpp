#include "common/data/CarsXml.h"
#include "common/data/XmlAttr.h"
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

bool CarsXml::LoadXml(const std::string& path)
{
    XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != XML_SUCCESS) return false;
    const XMLElement* root = doc.RootElement();
    if (!root) return false;

    cars.clear();
    carmap.clear();
    magic = 0.01f;
    float easy = 1.f, norm = 1.f;
    if (const XMLElement* g = root->FirstChildElement("global"))
    {
        xml::Real(g, "easy", easy);
        xml::Real(g, "norm", norm);
        xml::Real(g, "magic", magic);
    }
    for (const XMLElement* e = root->FirstChildElement("c"); e; e = e->NextSiblingElement("c"))
    {
        CarInfo c;
        xml::Str(e, "id", c.id), xml::Str(e, "m", c.m), xml::Str(e, "t", c.t), xml::Str(e, "a", c.a);
        xml::Real(e, "s", c.s);
        xml::Int(e, "y", c.y), xml::Int(e, "o", c.o), xml::Int(e, "w", c.w);
        xml::Int(e, "r", c.r), xml::Int(e, "d", c.d);
        xml::Int(e, "b", c.b), xml::Int(e, "j", c.j), xml::Int(e, "l", c.l);
        xml::Int(e, "p", c.p), xml::Int(e, "u", c.u);
        if (xml::Real(e, "e", c.e)) c.e *= easy;
        if (xml::Real(e, "n", c.n)) c.n *= norm;
        cars.push_back(c);
        carmap[c.id] = (int)cars.size();
    }
    for (const XMLElement* e = root->FirstChildElement("color"); e; e = e->NextSiblingElement("color"))
    {
        const char* type = e->Attribute("type");
        const char* clr = e->Attribute("color");
        if (type && clr && *type && *clr) typeColours[type] = clr;
    }
    return true;
}

const CarInfo* CarsXml::Find(const std::string& id) const
{
    auto it = carmap.find(id);
    return it == carmap.end() ? nullptr : &cars[it->second - 1];
}
} // namespace vl
