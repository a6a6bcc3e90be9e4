/*
 * Reads the fluids from XML into a list and two maps that give 1-based positions by name and by
 * material. LoadXml walks the elements and ReadFluid fills one record from each, turning surface
 * names into indices through the caller's surface map and colour texts into a fog colour. The
 * positions in both maps hold only as long as the list keeps its order.
 */
#include "common/data/FluidsXml.h"
#include "common/data/XmlAttr.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
// Exactly four blank-separated numbers, else all zero.
bool Four(const char* text, float out[4])
{
    // Splitting first lets the count be checked: three or five tokens are refused instead of being
    // partly used.
    std::istringstream ss(text);
    std::string tok;
    std::vector<std::string> toks;
    while (ss >> tok) toks.push_back(tok);
    // Zeroed before the count check, since ReadFluid ignores the result and uses the numbers
    // either way.
    for (int i = 0; i < 4; ++i) out[i] = 0.f;
    if (toks.size() != 4) return false;
    for (int i = 0; i < 4; ++i) out[i] = std::strtof(toks[i].c_str(), nullptr);
    return true;
}

void ReadFluid(const XMLElement* e, FluidParams& f, const SurfaceMap* surfMap)
{
    xml::Str(e, "name", f.name);
    xml::Str(e, "material", f.material);
    xml::Real(e, "density", f.density);
    xml::Real(e, "angDamp", f.angDamp);
    xml::Real(e, "linDamp", f.linDamp);
    xml::Real(e, "heightDamp", f.heightDamp);
    xml::FlagPos(e, "bWhForce", f.bWhForce);
    xml::Real(e, "whMaxAngVel", f.whMaxAngVel);
    xml::Real(e, "whSpinDamp", f.whSpinDamp);
    xml::Real(e, "whForceLong", f.whForceLong);
    xml::Real(e, "whForceUp", f.whForceUp);
    xml::Real(e, "whSteerMul", f.whSteerMul);
    xml::Real(e, "bumpFqX", f.bumpFqX);
    xml::Real(e, "bumpFqY", f.bumpFqY);
    xml::Real(e, "bumpAmp", f.bumpAmp);
    xml::Real(e, "bumpAngle", f.bumpAngle);
    xml::Int(e, "idParticles", f.idParticles);
    xml::Real(e, "fDamage", f.fDamage);
    xml::FlagPos(e, "solid", f.solid);
    xml::FlagPos(e, "deep", f.deep);
    xml::Real(e, "fogDens", f.fogDens);
    xml::Real(e, "fogDensH", f.fogDensH);

    if (const char* surf = e->Attribute("surf"))
    {
        int id = 0;
        if (surfMap)
        {
            auto it = surfMap->find(surf);
            if (it != surfMap->end()) id = it->second;
        }
        // The map counts from 1 and surfaceId from 0, so a surface mapped to 3 is stored as 2.
        if (id > 0)
            f.surfaceId = id - 1;
        else
        {
            // Index 4 stands in for an unknown name, and also for each name when no surface map
            // was given.
            f.surfaceId = 4;
            LogO(std::string("! Warning: Surface not found: ") + surf + " for (solid) fluid: " + f.name);
        }
    }
    float c[4];
    if (const char* rgba = e->Attribute("fogRGBA"))
    {
        Four(rgba, c);
        f.fog = Ogre::ColourValue(c[0], c[1], c[2], c[3]);
    }
    if (const char* hsva = e->Attribute("fogHSVA")) // wins over fogRGBA
    {
        Four(hsva, c);
        Ogre::ColourValue clr;
        // Saturation goes through a square root and brightness is scaled by 0.8: 0.25 becomes 0.5,
        // and 0.5 becomes 0.4. The max keeps a negative saturation from giving NaN.
        clr.setHSB(c[0], std::sqrt(std::max(0.f, c[1])), 0.8f * c[2]);
        clr.a = c[3];
        f.fog = clr;
    }
}
} // namespace

bool FluidsXml::LoadXml(const std::string& path, const SurfaceMap* surfMap)
{
    XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != XML_SUCCESS) return false;
    const XMLElement* root = doc.RootElement();
    if (!root) return false;

    // Cleared only after the file has parsed, so a failed load leaves the earlier tables as they
    // were.
    fls.clear();
    flMap.clear();
    matMap.clear();
    for (const XMLElement* e = root->FirstChildElement("fluid"); e; e = e->NextSiblingElement("fluid"))
    {
        FluidParams f;
        ReadFluid(e, f, surfMap);
        fls.push_back(f);
        int id = (int)fls.size();
        // Ids are taken after the push, so the first fluid is 1. When fluids share a material or a
        // name, the last one wins in that map, though all stay in the list.
        matMap[f.material] = id;
        flMap[f.name] = id;
    }
    return true;
}

// Drops each "_lq" wherever it stands, so "water_lq_x" is looked up as "water_x". Only the asked
// name is stripped; the stored materials are not.
bool FluidsXml::HasMaterial(const std::string& material) const
{
    std::string s;
    for (size_t i = 0; i < material.size();)
        if (material.compare(i, 3, "_lq") == 0)
            i += 3;
        else
            s += material[i++];
    return matMap.count(s) > 0;
}
} // namespace vl
