/*
 * Fills a track's scene description with presets, turns the names in it into ids and parameters,
 * and answers where a player starts and how deep a point lies in fluid. The name lookups read
 * borrowed tables, whose pointers must be set first; without its table a lookup logs and changes
 * nothing. Their results are stored in the scene's own items, so they have to run again after
 * names, items or tables change. Default empties most lists, and the list of used vegetation
 * layers stays empty until UpdateVegetLayers runs.
 */
#include "common/scene/Scene.h"
#include "common/data/FluidsXml.h"
#include "common/log/Log.h"

namespace vl
{
Scene::Scene()
{
    // Start places are set here and not in Default, which leaves them alone; the rotation is the
    // identity, with w last.
    for (int i = 0; i < kStarts; ++i)
    {
        startPos[i] = Ogre::Vector3::ZERO;
        startRot[i] = SimQuat(0.f, 0.f, 0.f, 1.f);
    }
    Default();
}

// The grass channels, the resolved reverb set and the borrowed table pointers also keep their
// values.
void Scene::Default()
{
    camPos = Ogre::Vector3(10.f, 20.f, 10.f);
    camDir = Ogre::Vector3(0.f, -0.3f, 1.f);
    skyMtr = "sky/day_clouds_04_blue";
    skyYaw = 0.f;
    for (int i = 0; i < 2; ++i) rainEmit[i] = 0, rainName[i].clear();
    ldPitch = 50.f, ldYaw = 30.f;
    lAmb = HsvColour(0.16f, 0.f, 0.45f, 1.f, 0.f);
    lDiff = HsvColour(0.16f, 0.f, 0.7f, 1.f, 0.f);
    lSpec = HsvColour(0.16f, 0.05f, 1.f, 1.f, 0.f);
    needLights = false;
    fogStart = 600.f, fogEnd = 1600.f;
    fogClr = fogClr2 = fogClrH = HsvColour(0.73f, 0.86f, 1.f, 1.f, 0.f);
    fogHeight = -300.f, fogHDensity = 100.f, fogHStart = 0.f, fogHEnd = 400.f, fogHDmg = 0.f;

    asphalt = denyReversed = noWrongChks = false;
    damageMul = 1.f, gravity = 9.81f;
    road1mtr = true;
    windAmt = 0.f;
    windOfs = 0.f, windAmp = 0.3f, windFreq = 0.4f, windYaw = 0.2f;
    sAmbient.clear(), sReverbs.clear();
    sAmbVol = 1.f;
    sParDust = "Dust", sParMud = "Mud", sParSmoke = "Smoke";
    sFluidWater = "FluidWater", sFluidMud = "FluidMud", sFluidMudSoft = "FluidMudSoft";

    tds.clear();
    for (TerrainLayer& r : roadLayers)
    {
        r.dust = 0.f, r.mud = 0.f;
        r.tclr = HsvColour(0.16f, 0.5f, 0.2f, 0.7f, 0.f);
        // tcl is the converted form of tclr, so a new tclr needs this conversion again.
        r.tcl = r.tclr.ToColourAlpha();
        r.fDamage = 0.f;
    }
    densTrees = 0.f, densGrass = 0.f;
    grDensSmooth = 6, trRdDist = 3;
    for (int i = 0; i < kGrass; ++i)
    {
        GrassLayer& g = grLayers[i];
        g.on = i == 0;
        g.material = "grassJungle";
        g.tcl = HsvColour(0.f, 0.f, 1.f, 1.f, 0.f);
        g.minSx = g.minSy = 1.2f;
        g.maxSx = g.maxSy = 1.6f;
    }
    for (VegetLayer& v : vegLayers) v = VegetLayer();
    // The old indices belong to layer switches that were just overwritten.
    vegUsed.clear();

    fluids.clear();
    objects.clear();
    emitters.clear();
    collects.clear();
    secEdited = 0;
    rorExport = RorExport();
}

namespace
{
// The order matters: used as q v q*, the product a b turns by b first and then by a.
SimQuat QuatMul(const SimQuat& a, const SimQuat& b) // Hamilton product, x y z w
{
    return SimQuat(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
} // namespace

Scene::Start Scene::GetStart(int player, int startIndex) const
{
    if (startIndex < 0 || startIndex >= kStarts)
    {
        LogO("! GetStart: start index out of range, using the first start: " + std::to_string(startIndex));
        startIndex = 0;
    }
    Start s{startPos[startIndex], startRot[startIndex]};
    if (player != 0)
    {
        // each further player 6 m along the start's local -X
        const SimQuat& q = s.rot;
        // The offset is put in a quaternion with w 0, so that q o q* turns it into the start's
        // direction. The conjugate stands in for the inverse, which holds only for a rotation of
        // unit length. With the identity rotation player 2 is moved by -12 along x.
        SimQuat o(-6.f * player, 0.f, 0.f, 0.f);
        SimQuat r = QuatMul(QuatMul(q, o), SimQuat(-q.x, -q.y, -q.z, q.w));
        s.pos += Ogre::Vector3(r.x, r.y, r.z);
    }
    return s;
}

// A box has its top at pos.y and reaches down by size.y, while x and z are its centre. With the
// top at 10 and size.y 4, a point at height 7 has depth 3. Where boxes overlap the greatest depth
// counts; outside all of them, or exactly on a border, the result is 0.
float Scene::GetDepthInFluids(const Ogre::Vector3& p) const
{
    float depth = 0.f;
    for (const FluidBox& f : fluids)
    {
        float hx = f.size.x * 0.5f, hz = f.size.z * 0.5f;
        if (f.pos.y > p.y && p.y > f.pos.y - f.size.y && f.pos.x - hx < p.x && p.x < f.pos.x + hx &&
            f.pos.z - hz < p.z && p.z < f.pos.z + hz)
        {
            float d = f.pos.y - p.y;
            if (d > depth && d < f.size.y) depth = d;
        }
    }
    return depth;
}

// Must run after any layer is switched on or off; the indices come out in ascending order.
void Scene::UpdateVegetLayers()
{
    vegUsed.clear();
    for (int i = 0; i < kVeget; ++i)
        if (vegLayers[i].on) vegUsed.push_back(i);
}

void Scene::UpdRevSet()
{
    if (!pReverbsXml)
    {
        LogO("! UpdRevSet no pReverbsXml");
        return;
    }
    // An empty name goes to the base set even if the lookup finds something. The set is copied, so
    // revSet does not follow later changes in the table.
    if (const ReverbSet* set = pReverbsXml->Find(sReverbs); set && !sReverbs.empty())
    {
        revSet = *set;
        return;
    }
    LogO("! UpdRevSet reverbs set not found, using base: " + sReverbs);
    revSet = pReverbsXml->base;
}

void Scene::UpdateFluidsId()
{
    if (!pFluidsXml)
    {
        LogO("! UpdateFluidsId no pFluidsXml");
        return;
    }
    for (FluidBox& fb : fluids)
    {
        auto it = pFluidsXml->flMap.find(fb.name);
        // The map holds index + 1, which leaves 0 to mean not found. A value of 3 gives id 2 and
        // the parameters in fls[2], and an unknown name gives id -1.
        int id = it == pFluidsXml->flMap.end() ? 0 : it->second;
        fb.id = id - 1;
        if (id > 0)
        {
            const FluidParams& fp = pFluidsXml->fls[id - 1];
            fb.idParticles = fp.idParticles;
            fb.solid = fp.solid;
            fb.deep = fp.deep;
        }
        else
        {
            // Clears what an earlier lookup may have stored, so a renamed fluid does not keep the
            // old one's parameters.
            fb.idParticles = -1;
            fb.solid = fb.deep = false;
            LogO("!Warning: Scene fluid name: " + fb.name + " not found in xml!");
        }
    }
}

void Scene::UpdateSurfId()
{
    if (!surf_map)
    {
        LogO("! UpdateSurfId no surf_map");
        return;
    }
    auto resolve = [this](TerrainLayer& l, const char* what)
    {
        auto it = surf_map->find(l.surfName);
        // This table holds index + 1 as well, so a stored 0 counts as not found. Unlike a fluid,
        // an unknown surface falls back to index 0, which keeps surfId from going negative.
        if (it != surf_map->end() && it->second > 0)
            l.surfId = it->second - 1;
        else
        {
            l.surfId = 0;
            LogO(std::string("! Warning: Surface not found (") + what + "): " + l.surfName);
        }
    };
    // Default leaves the terrain list empty, so tds[0] may not exist. Only the first terrain's
    // layers are resolved here.
    if (!tds.empty())
        for (TerrainLayer& l : tds[0].layersAll) resolve(l, "terrain");
    for (TerrainLayer& l : roadLayers) resolve(l, "road");
}
} // namespace vl
