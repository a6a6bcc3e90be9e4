/*
 * Fills a Scene from its XML file. LoadXml opens the file, resets the scene, then looks up the
 * root's child elements by name, so their order in the file does not matter. The order of the
 * calls here does: vegetation needs the first terrain's size, and the fluid and surface updates
 * run once the lists are filled. Item lists grow in file order, while grass, channel and
 * vegetation layers go into fixed slots by position. LoadCollectiblesXml is a separate, smaller
 * read that takes only the gems' group numbers.
 */
#include "common/scene/Scene.h"
#include "common/data/XmlAttr.h"
#include "common/data/XmlSalvage.h"
#include "common/log/Log.h"
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
// A missing attribute leaves the colour as it was, so callers set the default beforehand.
void Colour(const XMLElement* e, const char* name, HsvColour& c)
{
    if (const char* a = e->Attribute(name)) c.Load(a);
}

// On success root points into doc, so doc must outlive every use of it. A file that was cut short
// still counts as opened, with a line in the log; a document without a root element does not.
bool OpenScene(XMLDocument& doc, const std::string& path, const XMLElement*& root)
{
    bool salvaged = false;
    if (!LoadXmlSalvaged(doc, path, salvaged))
    {
        LogO("!Error: Can't load scene.xml: " + path);
        return false;
    }
    if (salvaged) LogO("!Error: Can't load scene.xml: " + path + "  (cut short, reading what it holds)");
    root = doc.RootElement();
    return root != nullptr;
}

void LoadCar(Scene& sc, const XMLElement* e)
{
    xml::FlagPos(e, "tires", sc.asphalt);
    xml::Real(e, "damage", sc.damageMul);
    xml::FlagPos(e, "road1mtr", sc.road1mtr);
    xml::FlagPos(e, "denyRev", sc.denyReversed);
    xml::Real(e, "gravity", sc.gravity);
    xml::FlagPos(e, "noWrongChks", sc.noWrongChks);
    xml::FlagPos(e, "needLights", sc.needLights);
}

// The two elements are independent and either may be null, which leaves its half of the values
// alone.
void LoadRor(RorExport& r, const XMLElement* e1, const XMLElement* e2)
{
    if (e1)
    {
        xml::Real(e1, "aA", r.aA), xml::Real(e1, "lA", r.lA), xml::Real(e1, "lD", r.lD);
        xml::Real(e1, "lS", r.lS), xml::Real(e1, "fg", r.fg), xml::Int(e1, "wtr", r.wtr);
        xml::Real(e1, "yW", r.yW), xml::Real(e1, "tr", r.tr), xml::Real(e1, "gr", r.gr);
    }
    if (e2)
    {
        // The member is an int but the text is read as a real number and truncated, so "2.7" gives
        // 2. Without the attribute the member is not touched.
        float rtx = (float)r.rtx;
        if (xml::Real(e2, "rtx", rtx)) r.rtx = (int)rtx;
        xml::FlagPos(e2, "col", r.col);
        xml::Real(e2, "d", r.d), xml::Real(e2, "a", r.a), xml::Real(e2, "h", r.h);
        xml::Real(e2, "wx", r.wx), xml::Real(e2, "wy", r.wy), xml::Int(e2, "v", r.v);
        xml::Real(e2, "sc", r.sc), xml::Real(e2, "oy", r.oy);
    }
}

void LoadSky(Scene& sc, const XMLElement* e)
{
    xml::Str(e, "material", sc.skyMtr);
    xml::Int(e, "rainEmit", sc.rainEmit[0]);
    xml::Str(e, "rainName", sc.rainName[0]);
    xml::Int(e, "rain2Emit", sc.rainEmit[1]);
    xml::Str(e, "rain2Name", sc.rainName[1]);
    xml::Real(e, "windAmt", sc.windAmt);
    xml::Real(e, "skyYaw", sc.skyYaw);
}

void LoadFog(Scene& sc, const XMLElement* e, const XMLElement* h)
{
    if (e)
    {
        Colour(e, "color", sc.fogClr);
        // With one colour given, the second follows it, so the fog gets a single colour rather
        // than a default second one. This needs "color" to be read first.
        if (e->Attribute("color2"))
            Colour(e, "color2", sc.fogClr2);
        else
            sc.fogClr2 = sc.fogClr;
        xml::Real(e, "linStart", sc.fogStart);
        xml::Real(e, "linEnd", sc.fogEnd);
    }
    if (h)
    {
        Colour(h, "color", sc.fogClrH);
        xml::Real(h, "height", sc.fogHeight);
        xml::Real(h, "dens", sc.fogHDensity);
        xml::Real(h, "linStart", sc.fogHStart);
        xml::Real(h, "linEnd", sc.fogHEnd);
        xml::Real(h, "dmg", sc.fogHDmg);
    }
}

void LoadLightWind(Scene& sc, const XMLElement* l, const XMLElement* w)
{
    if (l)
    {
        xml::Real(l, "pitch", sc.ldPitch);
        xml::Real(l, "yaw", sc.ldYaw);
        Colour(l, "ambient", sc.lAmb);
        Colour(l, "diffuse", sc.lDiff);
        Colour(l, "specular", sc.lSpec);
    }
    if (w)
    {
        xml::Real(w, "ofs", sc.windOfs);
        xml::Real(w, "amp", sc.windAmp);
        xml::Real(w, "fq", sc.windFreq);
        xml::Real(w, "yaw", sc.windYaw);
    }
}

void LoadFluids(Scene& sc, const XMLElement* e)
{
    for (const XMLElement* f = e->FirstChildElement("fluid"); f; f = f->NextSiblingElement("fluid"))
    {
        // Only what the file holds is filled in; id stays -1 here, and LoadXml calls
        // UpdateFluidsId after all boxes are in the list.
        FluidBox fb;
        xml::Int(f, "hq", fb.hq);
        xml::Str(f, "name", fb.name);
        xml::Vec3(f, "pos", fb.pos);
        xml::Vec3(f, "rot", fb.rot);
        xml::Vec3(f, "size", fb.size);
        xml::Vec2(f, "tile", fb.tile);
        sc.fluids.push_back(fb);
    }
}
} // namespace

bool Scene::LoadXml(const std::string& path)
{
    XMLDocument doc;
    const XMLElement* root = nullptr;
    // Opening comes before the reset, so a file that cannot be read leaves the current scene
    // unchanged.
    if (!OpenScene(doc, path, root)) return false;

    Default();
    fields.clear(); // fields from an earlier track must not carry over

    if (const XMLElement* e = root->FirstChildElement("ver"))
    {
        xml::Str(e, "baseTrk", baseTrk);
        xml::Int(e, "secEd", secEdited);
    }
    if (const XMLElement* e = root->FirstChildElement("car")) LoadCar(*this, e);
    if (const XMLElement* e = root->FirstChildElement("start"))
    {
        xml::Vec3(e, "pos", startPos[0]);
        xml::Vec4(e, "rot", startRot[0]);
        xml::Vec3(e, "pos2", startPos[1]);
        xml::Vec4(e, "rot2", startRot[1]);
    }
    LoadRor(rorExport, root->FirstChildElement("ror1"), root->FirstChildElement("ror2"));
    if (const XMLElement* e = root->FirstChildElement("sound"))
    {
        xml::Str(e, "ambient", sAmbient);
        xml::Real(e, "vol", sAmbVol);
        xml::Str(e, "reverbs", sReverbs);
        // Has to come after the new sReverbs is stored.
        UpdRevSet();
    }
    if (const XMLElement* e = root->FirstChildElement("sky")) LoadSky(*this, e);
    LoadFog(*this, root->FirstChildElement("fog"), root->FirstChildElement("fogH"));
    LoadLightWind(*this, root->FirstChildElement("light"), root->FirstChildElement("wind"));
    if (const XMLElement* e = root->FirstChildElement("fluids")) LoadFluids(*this, e);

    if (const XMLElement* ts = root->FirstChildElement("terrains"))
        for (const XMLElement* t = ts->FirstChildElement("terrain"); t; t = t->NextSiblingElement("terrain"))
        {
            TerrainData td;
            // The terrain is pushed only after loading, because LoadTerrainXml takes its index
            // from tds.size(): the second terrain sees 1 and looks for "heightmap2.f32".
            LoadTerrainXml(path, td, t);
            tds.push_back(td);
        }
    // A terrain placed directly under the root is accepted too; it goes after those of the
    // "terrains" list and takes the next heightmap number.
    if (const XMLElement* t = root->FirstChildElement("terrain"))
    {
        TerrainData td;
        LoadTerrainXml(path, td, t);
        tds.push_back(td);
    }

    // "paged" is read as another name for the same element, and only when "veget" is absent.
    const XMLElement* veg = root->FirstChildElement("veget");
    if (!veg) veg = root->FirstChildElement("paged");
    if (veg)
    {
        // Must stay below the terrain loading, since LoadVeget scales "densTrees" by the size of
        // tds[0].
        LoadVeget(veg);
        UpdateVegetLayers();
    }
    if (const XMLElement* e = root->FirstChildElement("cam"))
    {
        xml::Vec3(e, "pos", camPos);
        xml::Vec3(e, "dir", camDir);
    }
    LoadItems(root);

    // Both updates come last, when the fluids, terrains and road layers they may look at are
    // complete.
    UpdateFluidsId();
    UpdateSurfId();
    return true;
}

void Scene::LoadVeget(const XMLElement* e)
{
    if (e->Attribute("densTrees"))
    {
        float d = 0.f;
        xml::Real(e, "densTrees", d);
        // "densTrees" is turned into a density per million square units of the first terrain: 8 on
        // a terrain 2000 wide gives 8 * 1000000 / 4000000 = 2. The size check also prevents a
        // division by zero.
        if (!tds.empty() && tds[0].fTerWorldSize > 0.f)
            densTrees = d * 1000000.f / (tds[0].fTerWorldSize * tds[0].fTerWorldSize);
        else
            LogO("! scene.xml: densTrees ignored, no terrain to scale it by");
    }
    // Already in the scaled unit, so it is taken as it is. Being read second, it wins when both
    // attributes are present.
    xml::Real(e, "densTrees2", densTrees);
    xml::Real(e, "densGrass", densGrass);
    xml::Int(e, "grDensSmooth", grDensSmooth);
    xml::Int(e, "trRdDist", trRdDist);

    int g = 0;
    // Grass elements fill the slots in file order; those past kGrass are ignored, and slots
    // without an element are not touched here.
    for (const XMLElement* c = e->FirstChildElement("grass"); c && g < kGrass;
         c = c->NextSiblingElement("grass"), ++g)
    {
        GrassLayer l;
        // An element that is listed counts as on unless its "on" attribute says otherwise.
        l.on = true;
        xml::FlagNZ(c, "on", l.on);
        xml::Str(c, "mtr", l.material);
        Colour(c, "cl", l.tcl);
        xml::Real(c, "dens", l.dens);
        xml::Int(c, "chan", l.iChan);
        xml::Real(c, "minSx", l.minSx), xml::Real(c, "maxSx", l.maxSx);
        xml::Real(c, "minSy", l.minSy), xml::Real(c, "maxSy", l.maxSy);
        // The whole slot is replaced, so an attribute left out gives the GrassLayer default and
        // not the slot's earlier value.
        grLayers[g] = l;
    }

    // from the constructed channels, so that reading the scene again does not add up the offsets
    for (int c = 0; c < kGrChan; ++c)
    {
        grChan[c] = GrassChannel();
        // Each channel starts with its own noise frequency: channel 0 keeps the default, channel 2
        // gets 6 more.
        grChan[c].nFreq += 3.f * c;
    }
    int ch = 0;
    for (const XMLElement* c = e->FirstChildElement("gchan"); c && ch < kGrChan;
         c = c->NextSiblingElement("gchan"), ++ch)
    {
        // Written in place, unlike the grass layers, so a channel without "frq" keeps the offset
        // frequency set above.
        GrassChannel& g = grChan[ch];
        xml::Real(c, "amin", g.angMin), xml::Real(c, "amax", g.angMax), xml::Real(c, "asm", g.angSm);
        xml::Real(c, "hmin", g.hMin), xml::Real(c, "hmax", g.hMax), xml::Real(c, "hsm", g.hSm);
        xml::Real(c, "ns", g.noise), xml::Real(c, "frq", g.nFreq), xml::Real(c, "prs", g.nPers);
        xml::Real(c, "pow", g.nPow), xml::Int(c, "oct", g.nOct), xml::Real(c, "rd", g.rdPow);
    }

    int v = 0;
    // Same rules as for grass: slots by position, extra elements ignored, listed means on. An
    // element holding only on="0" therefore still uses up a slot.
    for (const XMLElement* c = e->FirstChildElement("layer"); c && v < kVeget;
         c = c->NextSiblingElement("layer"), ++v)
    {
        VegetLayer l;
        l.on = true;
        xml::FlagNZ(c, "on", l.on);
        xml::Str(c, "name", l.name);
        xml::Str(c, "mtr", l.material);
        xml::Real(c, "dens", l.dens);
        xml::Real(c, "minScale", l.minScale), xml::Real(c, "maxScale", l.maxScale);
        xml::Real(c, "ofsY", l.ofsY);
        xml::Int(c, "addTrRdDist", l.addRdist), xml::Int(c, "maxRdist", l.maxRdist);
        xml::Real(c, "maxTerAng", l.maxTerAng), xml::Real(c, "minTerH", l.minTerH);
        xml::Real(c, "maxTerH", l.maxTerH), xml::Real(c, "maxDepth", l.maxDepth);
        vegLayers[v] = l;
    }
}

// Appends to the lists without clearing them. The items carry only what the file says; nodes,
// bodies and particle systems stay null until something else creates them.
void Scene::LoadItems(const XMLElement* root)
{
    if (const XMLElement* os = root->FirstChildElement("objects"))
        for (const XMLElement* e = os->FirstChildElement("o"); e; e = e->NextSiblingElement("o"))
        {
            // A new object for each element, so nothing leaks from the one before: without "sc"
            // the scale is 1, without "sh" it casts a shadow.
            SceneObject o;
            xml::Str(e, "name", o.name);
            xml::FlagPos(e, "stat", o.isStatic);
            xml::Str(e, "mat", o.material);
            xml::Vec3(e, "pos", o.pos);
            xml::Vec4(e, "rot", o.rot);
            xml::Vec3(e, "sc", o.scale);
            xml::FlagPos(e, "sh", o.shadow);
            objects.push_back(o);
        }
    if (const XMLElement* es = root->FirstChildElement("emitters"))
        for (const XMLElement* e = es->FirstChildElement("e"); e; e = e->NextSiblingElement("e"))
        {
            // The file has no attribute for parWidth, parHeight or upTime, so these keep their
            // defaults, 2 seconds in the case of upTime.
            SceneEmitter m;
            xml::Str(e, "name", m.name);
            xml::Vec3(e, "pos", m.pos);
            xml::Vec3(e, "sc", m.size);
            xml::Real(e, "yaw", m.yaw), xml::Real(e, "pt", m.pitch);
            xml::Real(e, "rate", m.rate);
            xml::FlagNZ(e, "st", m.isStatic);
            xml::Real(e, "psc", m.parScale);
            emitters.push_back(m);
        }
    if (const XMLElement* cs = root->FirstChildElement("collectible"))
        for (const XMLElement* e = cs->FirstChildElement("c"); e; e = e->NextSiblingElement("c"))
        {
            SceneCollectible c;
            xml::Str(e, "n", c.name);
            xml::Int(e, "gr", c.group);
            xml::Vec3(e, "pos", c.pos);
            xml::Real(e, "sc", c.scale);
            collects.push_back(c);
        }
    if (const XMLElement* fs = root->FirstChildElement("fields"))
        for (const XMLElement* e = fs->FirstChildElement("f"); e; e = e->NextSiblingElement("f"))
        {
            SceneField f; // without "t" a gravity field
            xml::Int(e, "t", f.type);
            xml::Vec3(e, "pos", f.pos);
            xml::Vec3(e, "sz", f.size);
            // Only the angles are read; dir stays zero until UpdateEmitDir derives it from them.
            xml::Real(e, "yaw", f.yaw), xml::Real(e, "pt", f.pitch);
            xml::Real(e, "f", f.force);
            xml::Vec3(e, "pos2", f.pos2);
            xml::Vec4(e, "dir2", f.dir2);
            fields.push_back(f);
        }
}

bool Scene::LoadCollectiblesXml(const std::string& path)
{
    XMLDocument doc;
    const XMLElement* root = nullptr;
    if (!OpenScene(doc, path, root)) return false;

    // Cleared only once the file is open, so a failed read keeps the old lists. collects is left
    // empty, as no gems are built here.
    collects.clear();
    collectGroups.clear(); // one track's groups, not those of every track read before
    if (const XMLElement* cs = root->FirstChildElement("collectible"))
        for (const XMLElement* e = cs->FirstChildElement("c"); e; e = e->NextSiblingElement("c"))
        {
            int gr = 0;
            xml::Int(e, "gr", gr);
            // One entry for each gem, duplicates kept: gems of groups 1, 1 and 2 give {1, 1, 2},
            // so the list's length is the number of gems. A gem without "gr" counts as group 0.
            collectGroups.push_back(gr);
        }
    return true;
}
} // namespace vl
