// Writer of "scene.xml": the same elements and attributes the reader takes, in one
// document saved at once. Floats in their shortest text that reads back the same.
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include <tinyxml2.h>

namespace vl
{
using namespace tinyxml2;

namespace
{
std::string Num(float v) { return FloatText(v); }
std::string Vec(const Ogre::Vector2& v) { return Num(v.x) + " " + Num(v.y); }
std::string Vec(const Ogre::Vector3& v) { return Num(v.x) + " " + Num(v.y) + " " + Num(v.z); }
std::string Vec(const Ogre::Vector4& v) { return Num(v.x) + " " + Num(v.y) + " " + Num(v.z) + " " + Num(v.w); }

// Attributes of one element, in the order they are set.
struct El
{
    // Owned by the document. El is only a handle, so copies and temporaries of it write to the
    // same element.
    XMLElement* e;
    El& F(const char* n, float v) { return S(n, Num(v)); }
    // SetAttribute returns nothing, so the comma passes on *this and calls can be chained.
    El& I(const char* n, int v) { return e->SetAttribute(n, v), *this; }
    El& B(const char* n, bool v) { return I(n, v ? 1 : 0); }
    El& S(const char* n, const std::string& v) { return e->SetAttribute(n, v.c_str()), *this; }
    El& C(const char* n, const HsvColour& c) { return S(n, c.Save()); }
    // The overload of Vec picks the number of components, so this also writes the two of a fluid's
    // tile and the four of a rotation.
    template <class V> El& V3(const char* n, const V& v) { return S(n, Vec(v)); }
};

// Appends at the end, so elements are saved in the order of the calls. The reader assigns layers,
// channels and terrains by position, which makes this order part of the data.
El Add(XMLDocument& doc, XMLNode* parent, const char* name)
{
    XMLElement* e = doc.NewElement(name);
    parent->InsertEndChild(e);
    return El{e};
}

void SaveLayer(XMLDocument& doc, XMLElement* terrain, const TerrainLayer& l)
{
    El t = Add(doc, terrain, "texture");
    t.B("on", l.on).S("file", l.texFile).S("fnorm", l.texNorm).F("scale", l.tiling).S("surf", l.surfName);
    t.F("dust", l.dust).F("dustS", l.dustS).F("mud", l.mud).F("smoke", l.smoke).C("tclr", l.tclr);
    if (l.fDamage > 0.f) t.F("dmg", l.fDamage);
    t.F("angMin", l.angMin).F("angMax", l.angMax).F("angSm", l.angSm);
    t.F("hMin", l.hMin).F("hMax", l.hMax).F("hSm", l.hSm);
    t.B("nOn", l.nOnly);
    // The reader turns this on when the attribute is present, whatever its value, so writing 0 for
    // false would switch it on.
    if (l.triplanar) t.B("triplanar", true);
    t.F("noise", l.noise).F("n_1", l.nprev).F("n2", l.nnext2);
    El n = Add(doc, t.e, "noise");
    for (int s = 0; s < 2; ++s)
    {
        // Builds the names LoadLayerAttrs looks up: "frq0", "oct0", then "frq1", "oct1" and so on.
        const std::string d = std::to_string(s);
        n.F(("frq" + d).c_str(), l.nFreq[s]).I(("oct" + d).c_str(), l.nOct[s]);
        n.F(("prs" + d).c_str(), l.nPers[s]).F(("pow" + d).c_str(), l.nPow[s]);
    }
}

void SaveTerrain(XMLDocument& doc, XMLElement* terrains, const Scene& sc, const TerrainData& td)
{
    El t = Add(doc, terrains, "terrain");
    t.F("ofsZ", td.ofsZ).F("triangle", td.fTriangleSize);
    // From here on a value is left out when it equals the one compared with. The reader then keeps
    // what a new TerrainData holds, so these constants must match its defaults, or a saved terrain
    // reads back changed.
    if (td.posX != 0.f) t.F("posX", td.posX);
    if (td.posZ != 0.f) t.F("posZ", td.posZ);
    t.V3("diff", td.clrDiff);
    if (td.emissive) t.B("emissive", true);
    if (td.reflect != 0) t.I("reflect", td.reflect);
    if (td.specularPowEm != 2.f) t.F("specPowEm", td.specularPowEm);
    if (td.iHorizon != 0) t.I("horiz", td.iHorizon);
    if (!td.collis) t.B("collis", false);
    if (!td.bL) t.B("bL", false);
    if (!td.bR) t.B("bR", false);
    if (!td.bF) t.B("bF", false);
    if (!td.bB) t.B("bB", false);
    if (td.vegetMul != 1.f) t.F("veget", td.vegetMul);

    // Layers that are off are written too. Leaving one out would move those behind it one slot
    // down on reading.
    for (const TerrainLayer& l : td.layersAll) SaveLayer(doc, t.e, l);
    for (int i = 0; i < Scene::kRoadLayers; ++i)
    {
        const TerrainLayer& l = sc.roadLayers[i];
        El r = Add(doc, t.e, "texture");
        // Saved from 1 because LoadTexture takes 0 as "not a road layer": roadLayers[0] becomes
        // road="1". The road layers belong to the scene, so every terrain repeats the same ones.
        r.I("road", i + 1).S("surf", l.surfName);
        r.F("dust", l.dust).F("dustS", l.dustS).F("mud", l.mud).F("smoke", l.smoke).C("tclr", l.tclr);
    }
    El p = Add(doc, t.e, "par");
    p.S("dust", sc.sParDust).S("mud", sc.sParMud).S("smoke", sc.sParSmoke);
    // Left out when equal to these names; the reader then keeps what the Scene has after
    // Default(), so the two must agree.
    if (sc.sFluidWater != "FluidWater") p.S("flWater", sc.sFluidWater);
    if (sc.sFluidMud != "FluidMud") p.S("flMud", sc.sFluidMud);
    if (sc.sFluidMudSoft != "FluidMudSoft") p.S("flMudSoft", sc.sFluidMudSoft);
}

void SaveVeget(XMLDocument& doc, XMLElement* root, const Scene& sc)
{
    El v = Add(doc, root, "veget");
    // densTrees is held in the scaled unit and so goes out as "densTrees2". Under the name
    // "densTrees" the reader would scale it by the terrain size once more.
    v.F("densGrass", sc.densGrass).F("densTrees2", sc.densTrees);
    v.I("grDensSmooth", sc.grDensSmooth).I("trRdDist", sc.trRdDist);
    for (const GrassLayer& g : sc.grLayers)
    {
        El e = Add(doc, v.e, "grass");
        e.B("on", g.on).S("mtr", g.material);
        // Must be the default of GrassLayer's tcl, which the reader keeps when "cl" is missing.
        if (g.tcl != HsvColour(0.f, 0.f, 1.f, 1.f, 0.f)) e.C("cl", g.tcl);
        e.F("dens", g.dens).I("chan", g.iChan);
        e.F("minSx", g.minSx).F("maxSx", g.maxSx).F("minSy", g.minSy).F("maxSy", g.maxSy);
    }
    for (const GrassChannel& c : sc.grChan)
    {
        El e = Add(doc, v.e, "gchan");
        e.F("amin", c.angMin).F("amax", c.angMax).F("asm", c.angSm);
        e.F("hmin", c.hMin).F("hmax", c.hMax).F("hsm", c.hSm);
        // The frequency is saved with its channel offset included. LoadVeget replaces the start
        // value with it rather than adding, so repeated saving and loading does not make it grow.
        e.F("ns", c.noise).F("frq", c.nFreq).I("oct", c.nOct).F("prs", c.nPers).F("pow", c.nPow).F("rd", c.rdPow);
    }
    const VegetLayer unused;
    for (const VegetLayer& l : sc.vegLayers)
    {
        El e = Add(doc, v.e, "layer");
        // An unused slot still gets an element, to hold its place: with slots 0 and 2 in use,
        // dropping slot 1 would load the third layer as the second.
        if (l == unused)
        {
            e.B("on", false);
            continue;
        }
        e.B("on", l.on).S("name", l.name);
        if (!l.material.empty()) e.S("mtr", l.material);
        e.F("dens", l.dens).F("minScale", l.minScale).F("maxScale", l.maxScale).F("ofsY", l.ofsY);
        e.I("addTrRdDist", l.addRdist).I("maxRdist", l.maxRdist);
        e.F("maxTerAng", l.maxTerAng).F("minTerH", l.minTerH).F("maxTerH", l.maxTerH).F("maxDepth", l.maxDepth);
    }
}

// Writes the placement and look of the items but none of their live handles or run-time state,
// such as whether a gem was collected. The four list elements are written even when empty.
void SaveItems(XMLDocument& doc, XMLElement* root, const Scene& sc)
{
    XMLElement* os = Add(doc, root, "objects").e;
    for (const SceneObject& o : sc.objects)
    {
        El e = Add(doc, os, "o");
        e.S("name", o.name);
        // Attributes are left out at the defaults of SceneObject: not static, the mesh's own
        // material, scale 1, with shadow.
        if (o.isStatic) e.B("stat", true);
        if (!o.material.empty()) e.S("mat", o.material);
        e.V3("pos", o.pos).V3("rot", o.rot);
        if (o.scale != Ogre::Vector3(1.f, 1.f, 1.f)) e.V3("sc", o.scale);
        if (!o.shadow) e.B("sh", false);
    }
    XMLElement* es = Add(doc, root, "emitters").e;
    for (const SceneEmitter& m : sc.emitters)
    {
        El e = Add(doc, es, "e");
        e.S("name", m.name).V3("pos", m.pos).V3("sc", m.size);
        e.F("yaw", m.yaw).F("pt", m.pitch).F("rate", m.rate).B("st", m.isStatic).F("psc", m.parScale);
    }
    XMLElement* cs = Add(doc, root, "collectible").e;
    for (const SceneCollectible& c : sc.collects)
        Add(doc, cs, "c").S("n", c.name).I("gr", c.group).V3("pos", c.pos).F("sc", c.scale);
    XMLElement* fs = Add(doc, root, "fields").e;
    for (const SceneField& f : sc.fields)
    {
        El e = Add(doc, fs, "f");
        e.I("t", f.type).V3("pos", f.pos).V3("sz", f.size);
        // Only an acceleration field keeps its angles. Other types read back with yaw 0 and pitch
        // 90, whatever they had in memory.
        if (f.type == 1) e.F("yaw", f.yaw).F("pt", f.pitch);
        e.F("f", f.force);
        // Likewise only a teleport keeps its target; after loading, other types have a zero pos2
        // and the default dir2.
        if (f.type == 2) e.V3("pos2", f.pos2).V3("dir2", f.dir2);
    }
}
} // namespace

// Builds the whole document in memory and touches the disk only in the last step. The scene itself
// is not changed.
bool Scene::SaveXml(const std::string& path) const
{
    XMLDocument doc;
    XMLElement* root = doc.NewElement("scene");
    doc.InsertEndChild(root);

    Add(doc, root, "ver").I("num", 3203).S("baseTrk", baseTrk).I("secEd", secEdited);
    El car = Add(doc, root, "car");
    car.B("tires", asphalt);
    // The values compared with here must be those Default() sets, since LoadXml calls it before
    // reading and a missing attribute keeps them. The same holds for the sound volume, wind amount
    // and sky yaw below.
    if (damageMul != 1.f) car.F("damage", damageMul);
    if (!road1mtr) car.B("road1mtr", false);
    if (noWrongChks) car.B("noWrongChks", true);
    if (needLights) car.B("needLights", true);
    if (denyReversed) car.B("denyRev", true);
    if (gravity != 9.81f) car.F("gravity", gravity);
    Add(doc, root, "start")
        .V3("pos", startPos[0])
        .V3("rot", startRot[0])
        .V3("pos2", startPos[1])
        .V3("rot2", startRot[1]);

    const RorExport& r = rorExport;
    Add(doc, root, "ror1").F("aA", r.aA).F("lA", r.lA).F("lD", r.lD).F("lS", r.lS).F("fg", r.fg).I("wtr", r.wtr)
        .F("yW", r.yW).F("tr", r.tr).F("gr", r.gr);
    Add(doc, root, "ror2").I("rtx", r.rtx).B("col", r.col).F("d", r.d).F("a", r.a).F("h", r.h).F("wx", r.wx)
        .F("wy", r.wy).I("v", r.v).F("sc", r.sc).F("oy", r.oy);

    El snd = Add(doc, root, "sound");
    snd.S("ambient", sAmbient);
    if (sAmbVol != 1.f) snd.F("vol", sAmbVol);
    snd.S("reverbs", sReverbs);

    El sky = Add(doc, root, "sky");
    sky.S("material", skyMtr);
    // Rain is saved only with both a name and a positive amount; a name whose amount is 0 is not
    // kept.
    if (rainEmit[0] > 0 && !rainName[0].empty()) sky.S("rainName", rainName[0]).I("rainEmit", rainEmit[0]);
    if (rainEmit[1] > 0 && !rainName[1].empty()) sky.S("rain2Name", rainName[1]).I("rain2Emit", rainEmit[1]);
    if (windAmt != 0.f) sky.F("windAmt", windAmt);
    if (skyYaw != 0.f) sky.F("skyYaw", skyYaw);

    // The second colour is written even when equal to the first, so the reader's fallback to
    // "color" is not needed for saved files.
    Add(doc, root, "fog").C("color", fogClr).C("color2", fogClr2).F("linStart", fogStart).F("linEnd", fogEnd);
    El fh = Add(doc, root, "fogH");
    fh.C("color", fogClrH).F("height", fogHeight).F("dens", fogHDensity).F("linStart", fogHStart).F("linEnd", fogHEnd);
    if (fogHDmg > 0.f) fh.F("dmg", fogHDmg);
    Add(doc, root, "light").F("pitch", ldPitch).F("yaw", ldYaw).C("ambient", lAmb).C("diffuse", lDiff)
        .C("specular", lSpec);
    Add(doc, root, "wind").F("ofs", windOfs).F("amp", windAmp).F("fq", windFreq).F("yaw", windYaw);

    XMLElement* fl = Add(doc, root, "fluids").e;
    // The name is what identifies the fluid; id and idParticles are left out, as they come from
    // the fluids table and would go stale if it changed.
    for (const FluidBox& f : fluids)
        Add(doc, fl, "fluid").I("hq", f.hq).S("name", f.name).V3("pos", f.pos).V3("rot", f.rot).V3("size", f.size)
            .V3("tile", f.tile);

    XMLElement* ts = Add(doc, root, "terrains").e;
    // A terrain's place in tds decides which heightmap file it gets on loading, so the order must
    // be kept. The heightmaps themselves are not written here.
    for (const TerrainData& td : tds) SaveTerrain(doc, ts, *this, td);
    SaveVeget(doc, root, *this);
    Add(doc, root, "cam").V3("pos", camPos).V3("dir", camDir);
    SaveItems(doc, root, *this);

    // The false asks for indented text instead of the compact form. A failed write is logged and
    // reported to the caller.
    if (doc.SaveFile(path.c_str(), false) == XML_SUCCESS) return true;
    LogO("!Error: Can't save scene.xml: " + path);
    return false;
}
} // namespace vl
