/*
 * Reads one terrain element of a scene into a TerrainData: its attributes first, then the size of
 * its heightmap, then its texture layers. LoadTerrainXml runs these steps and hands each texture
 * element to LoadTexture, which fills either a layer of this terrain or one of the road layers
 * kept in the Scene. Road layers and the names in "par" are thus shared by all terrains of a
 * track, and a later terrain's values replace those of an earlier one.
 */
#include "common/scene/Scene.h"
#include "common/data/XmlAttr.h"
#include "common/log/Log.h"
#include <cassert>
#include <filesystem>
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
// "heightmap.f32" for the first terrain, "heightmap2.f32", "heightmap3.f32"... next to scene.xml.
std::string HmapPath(const std::string& scenePath, size_t terrainIndex)
{
    std::string name =
        "heightmap" + (terrainIndex == 0 ? std::string() : std::to_string(terrainIndex + 1)) + ".f32";
    const std::string file = "scene.xml";
    // Cuts off the file name and keeps the folder text as written: "tracks/a/scene.xml" with index
    // 1 gives "tracks/a/heightmap2.f32".
    if (scenePath.size() >= file.size() &&
        scenePath.compare(scenePath.size() - file.size(), file.size(), file) == 0)
        return scenePath.substr(0, scenePath.size() - file.size()) + name;
    return (std::filesystem::path(scenePath).parent_path() / name).string();
}

void LoadTerrainAttrs(TerrainData& td, const XMLElement* e)
{
    xml::Real(e, "ofsZ", td.ofsZ);
    xml::Real(e, "triangle", td.fTriangleSize);
    xml::Real(e, "posX", td.posX), xml::Real(e, "posZ", td.posZ);
    xml::Vec3(e, "diff", td.clrDiff);
    xml::FlagPos(e, "emissive", td.emissive);
    xml::Int(e, "reflect", td.reflect);
    xml::Real(e, "specPowEm", td.specularPowEm);
    xml::Int(e, "horiz", td.iHorizon);
    xml::FlagPos(e, "collis", td.collis);
    xml::FlagPos(e, "bL", td.bL), xml::FlagPos(e, "bR", td.bR);
    xml::FlagPos(e, "bF", td.bF), xml::FlagPos(e, "bB", td.bB);
    xml::Real(e, "veget", td.vegetMul);
    // Has to follow the reading of the triangle size: 1024 vertices at 0.5 give 512.
    td.fTerWorldSize = td.iVertsX * td.fTriangleSize;
}

void LoadLayerAttrs(TerrainLayer& l, const XMLElement* e)
{
    xml::FlagPos(e, "on", l.on);
    xml::Str(e, "file", l.texFile);
    xml::Str(e, "fnorm", l.texNorm);
    xml::Str(e, "surf", l.surfName);
    xml::Real(e, "scale", l.tiling);
    xml::Real(e, "dust", l.dust), xml::Real(e, "dustS", l.dustS);
    xml::Real(e, "mud", l.mud), xml::Real(e, "smoke", l.smoke);
    if (const char* c = e->Attribute("tclr"))
    {
        // tcl is derived from tclr, so the two change together, and only when the attribute is
        // there.
        l.tclr.Load(c);
        l.tcl = l.tclr.ToColourAlpha();
    }
    xml::Real(e, "dmg", l.fDamage);
    xml::Real(e, "angMin", l.angMin), xml::Real(e, "angMax", l.angMax), xml::Real(e, "angSm", l.angSm);
    xml::Real(e, "hMin", l.hMin), xml::Real(e, "hMax", l.hMax), xml::Real(e, "hSm", l.hSm);
    xml::FlagPos(e, "nOn", l.nOnly);
    if (e->Attribute("triplanar")) l.triplanar = true; // presence, whatever the value
    xml::Real(e, "noise", l.noise), xml::Real(e, "n_1", l.nprev), xml::Real(e, "n2", l.nnext2);

    if (const XMLElement* n = e->FirstChildElement("noise"))
        for (int s = 0; s < 2; ++s)
        {
            std::string d = std::to_string(s);
            xml::Real(n, ("frq" + d).c_str(), l.nFreq[s]);
            xml::Real(n, ("prs" + d).c_str(), l.nPers[s]);
            xml::Real(n, ("pow" + d).c_str(), l.nPow[s]);
            xml::Int(n, ("oct" + d).c_str(), l.nOct[s]);
        }
}
} // namespace

void Scene::LoadTexture(TerrainData& td, const XMLElement* e, int& layerCount)
{
    int road = 0;
    xml::Int(e, "road", road);
    if (road > 0)
    {
        if (road > kRoadLayers)
        {
            LogO("! scene.xml: road layer " + std::to_string(road) + " above " + std::to_string(kRoadLayers) +
                 " ignored");
            return;
        }
        // Road numbers in the file start at 1, so road 1 fills roadLayers[0]; it takes none of the
        // terrain's own layer slots.
        LoadLayerAttrs(roadLayers[road - 1], e);
        return;
    }
    if (layerCount >= TerrainData::kLayers) return; // a terrain has six layers
    TerrainLayer l;
    float i = (float)layerCount;
    // Start values differ by layer and are set before the attributes, so that a noise child can
    // replace them: layer 0 gets 22.2 and 28.5, layer 1 gets 26.2 and 31.5.
    l.nFreq[0] = 25.f + 4.f * (i - 0.7f);
    l.nFreq[1] = 30.f + 3.f * (i - 0.5f);
    LoadLayerAttrs(l, e);
    td.layersAll[layerCount++] = l;
}

bool Scene::LoadTerrainXml(const std::string& path, TerrainData& td, const XMLElement* e)
{
    assert(e);
    LoadTerrainAttrs(td, e);

    // tds holds the terrains read before this one, so its size is this terrain's index; callers
    // must add td only after this returns.
    std::string hmap = HmapPath(path, tds.size());
    std::error_code ec;
    // With the error_code form a failed check does not throw; it counts as a missing file and
    // loading goes on.
    if (std::filesystem::exists(hmap, ec))
        td.SetSizeFromHmap(hmap);
    else
        LogO("Terrains error! No hmap file: " + hmap);

    int layerCount = 0;
    for (const XMLElement* t = e->FirstChildElement("texture"); t; t = t->NextSiblingElement("texture"))
        LoadTexture(td, t, layerCount);
    td.UpdateLayers();

    if (const XMLElement* p = e->FirstChildElement("par"))
    {
        xml::Str(p, "dust", sParDust), xml::Str(p, "mud", sParMud), xml::Str(p, "smoke", sParSmoke);
        xml::Str(p, "flWater", sFluidWater), xml::Str(p, "flMud", sFluidMud);
        xml::Str(p, "flMudSoft", sFluidMudSoft);
    }
    return true;
}
} // namespace vl
