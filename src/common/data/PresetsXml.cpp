/*
 * Reads the scene content catalogue from XML into one section per kind of entry. LoadXml clears
 * the sections, then runs Section once for each element name with a small reader that fills an
 * entry and returns its lookup key. Objects refer to material lists by name, so a second pass over
 * their elements links them once those lists are complete. Entries start from the defaults in
 * their structs.
 */
#include "common/data/PresetsXml.h"
#include "common/data/XmlAttr.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cstdio>
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
// An absent attribute leaves the colour as it was, which the fog colours of the sky rely on.
void Hsv(const XMLElement* e, const char* name, HsvColour& c)
{
    if (const char* a = e->Attribute(name)) c.Load(a);
}

// Appends without clearing, one entry for each matching element in file order, even when keys
// repeat. The object pass in LoadXml counts on that to match elements with list positions.
template <class T, class Read>
void Section(const XMLElement* root, const char* elem, PresetSection<T>& sec, Read read)
{
    for (const XMLElement* e = root->FirstChildElement(elem); e; e = e->NextSiblingElement(elem))
    {
        // A fresh entry each time, so no value leaks from one element into the next.
        T t;
        std::string key = read(e, t);
        sec.Add(t, key);
    }
}

// Three or four numbers r g b [a]; anything else is black.
Ogre::ColourValue Rgba(const char* text)
{
    float c[4] = {0.f, 0.f, 0.f, 1.f};
    // Catches anything after the fourth number: "1 0 0 0.5 x" makes five conversions, which falls
    // through to black.
    char extra = 0;
    int n = std::sscanf(text, "%f %f %f %f %c", &c[0], &c[1], &c[2], &c[3], &extra);
    if (n == 3)
        c[3] = 1.f;
    else if (n != 4)
        return Ogre::ColourValue(0.f, 0.f, 0.f, 1.f);
    return Ogre::ColourValue(c[0], c[1], c[2], c[3]);
}
} // namespace

bool PresetsXml::LoadXml(const std::string& path)
{
    XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != XML_SUCCESS)
    {
        LogO("!Can't load presets.xml: " + path);
        return false;
    }
    const XMLElement* root = doc.RootElement();
    if (!root) return false;

    // Objects and material lists are cleared in the same go, since the objects hold pointers into
    // the lists. A file that can't be parsed returns before this and keeps the old content.
    sky.Clear(), ter.Clear(), road.Clear(), grass.Clear();
    veg.Clear(), mats.Clear(), obj.Clear(), col.Clear();

    Section(root, "s", sky,
            [](const XMLElement* e, PSky& s)
            {
                xml::Int(e, "r", s.rate), xml::Str(e, "m", s.mtr), xml::Str(e, "c", s.clr);
                xml::Real(e, "y", s.ldYaw), xml::Real(e, "p", s.ldPitch);
                Hsv(e, "fc", s.fogClr);
                // Copied before "gc" is read, so the second fog colour follows the first unless it
                // has its own.
                s.fogClr2 = s.fogClr;
                Hsv(e, "gc", s.fogClr2);
                xml::Real(e, "d", s.clouds), xml::Real(e, "t", s.hours), xml::Real(e, "l", s.latitude);
                return s.mtr;
            });
    Section(root, "t", ter,
            [](const XMLElement* e, PTer& t)
            {
                xml::Int(e, "r", t.rate), xml::Str(e, "t", t.texFile), xml::Str(e, "n", t.texNorm);
                xml::Str(e, "sc", t.sc), xml::Str(e, "su", t.surfName);
                xml::Real(e, "s", t.tiling), xml::FlagPos(e, "tp", t.triplanar);
                xml::Real(e, "ro", t.rough), xml::Real(e, "me", t.metal), xml::FlagPos(e, "re", t.reflect);
                // Keeps roughness above zero, whatever the file says: 0 becomes 0.01.
                t.rough = std::max(0.01f, t.rough);
                xml::Real(e, "du", t.dust), xml::Real(e, "md", t.mud), xml::Real(e, "ds", t.dustS);
                Hsv(e, "tr", t.tclr);
                xml::Real(e, "aa", t.angMin), xml::Real(e, "ab", t.angMax), xml::Real(e, "d", t.dmg);
                // The diffuse lookup key is the texture file, so of two layers with the same
                // texture GetTer finds the later one; both stay in the list.
                return t.texFile;
            });
    Section(root, "r", road,
            [](const XMLElement* e, PRoad& r)
            {
                xml::Int(e, "r", r.rate), xml::Str(e, "m", r.mtr), xml::Str(e, "sc", r.sc);
                xml::Str(e, "su", r.surfName), xml::FlagPos(e, "re", r.reflect),
                    xml::FlagPos(e, "a", r.alpha);
                xml::Real(e, "du", r.dust), xml::Real(e, "md", r.mud), xml::Real(e, "ds", r.dustS);
                Hsv(e, "tr", r.tclr);
                return r.mtr;
            });
    Section(root, "g", grass,
            [](const XMLElement* e, PGrass& g)
            {
                xml::Int(e, "r", g.rate), xml::Str(e, "g", g.mtr), xml::Str(e, "sc", g.sc);
                xml::Real(e, "xa", g.minSx), xml::Real(e, "ya", g.minSy);
                xml::Real(e, "xb", g.maxSx), xml::Real(e, "yb", g.maxSy);
                return g.mtr;
            });
    Section(root, "v", veg,
            [](const XMLElement* e, PVeget& v)
            {
                xml::Int(e, "r", v.rate), xml::Str(e, "p", v.name), xml::Str(e, "sc", v.sc),
                    xml::Str(e, "m", v.mtr);
                xml::FlagPos(e, "b", v.bush);
                xml::Real(e, "sa", v.minScale), xml::Real(e, "sb", v.maxScale);
                xml::Real(e, "wx", v.windX), xml::Real(e, "wy", v.windY);
                xml::Int(e, "rd", v.addRdist), xml::Real(e, "ab", v.maxTerAng),
                    xml::Real(e, "fd", v.maxDepth);
                xml::FlagPos(e, "al", v.alpha);
                // "vd" and "vD" are two different attributes, as XML names are case-sensitive.
                xml::Real(e, "vd", v.visDist), xml::Real(e, "vD", v.farDist), xml::Real(e, "y", v.yOfs);
                return v.name;
            });
    Section(root, "mats", mats,
            [](const XMLElement* e, PMats& m)
            {
                xml::Str(e, "n", m.name);
                std::string list;
                // Without the attribute the entry stays, with an empty list of materials.
                if (xml::Str(e, "m", list)) m.mats = xml::SplitBars(list);
                return m.name;
            });
    // Only the name is read here; the material reference waits for the pass below.
    Section(root, "o", obj,
            [](const XMLElement* e, PObj& o)
            {
                xml::Str(e, "o", o.name);
                return o.name;
            });
    // material lists are all read: resolve the objects' references by position, which stays valid
    int i = 0;
    // The index moves on for each "o" element, also those without "mats", or later objects would
    // get their neighbour's materials.
    for (const XMLElement* e = root->FirstChildElement("o"); e; e = e->NextSiblingElement("o"), ++i)
        if (const char* m = e->Attribute("mats"))
        {
            auto it = mats.map.find(m);
            // A reference to the second material list gives matsId 2 and a pointer to list[1]. An
            // unknown name gives 0 and null, the same as no reference.
            obj.list[i].matsId = it == mats.map.end() ? 0 : it->second;
            // The pointer aims into the vector's storage, so nothing may be added to mats after
            // this point.
            obj.list[i].mats = it == mats.map.end() ? nullptr : &mats.list[it->second - 1];
        }
    Section(root, "c", col,
            [](const XMLElement* e, PCollect& c)
            {
                xml::Str(e, "n", c.name), xml::Str(e, "o", c.mesh), xml::Str(e, "m", c.mtr),
                    xml::Str(e, "b", c.beamMtr);
                if (const char* clr = e->Attribute("c")) c.clr = Rgba(clr);
                xml::Real(e, "s", c.scale);
                return c.name;
            });
    return true;
}
} // namespace vl
