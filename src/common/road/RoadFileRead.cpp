// Reading road files ("road.xml" and the further roads of a track).
#include "common/road/RoadMarkers.h"
#include "common/road/SplineRoad.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include <tinyxml2.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace tinyxml2;

namespace
{
// Text that is not a number reads as 0, as the engine's parsers do.
float ToF(const char* s)
{
    return s ? std::strtof(s, nullptr) : 0.f;
}
int ToI(const char* s)
{
    return s ? static_cast<int>(std::strtol(s, nullptr, 10)) : 0;
}

Ogre::Vector3 ToV3(const char* s)
{
    float x = 0.f, y = 0.f, z = 0.f;
    // All three numbers are needed: "5 2" gives the zero vector, not (5, 2, 0).
    if (!s || std::sscanf(s, "%f %f %f", &x, &y, &z) != 3) return Ogre::Vector3::ZERO;
    return {x, y, z};
}

// A missing attribute leaves v as it was, so the caller's earlier value serves as the default.
// LoadText relies on this after Defaults(), ReadPoint after its fresh point.
void Get(const XMLElement* e, const char* name, float& v)
{
    if (const char* a = e->Attribute(name)) v = ToF(a);
}
void Get(const XMLElement* e, const char* name, int& v)
{
    if (const char* a = e->Attribute(name)) v = ToI(a);
}
void Get(const XMLElement* e, const char* name, std::string& v)
{
    if (const char* a = e->Attribute(name)) v = a;
}

// Plausible ranges of a road file's values, all in this one place: a value
// outside (or no number at all) is logged with the file and brought inside, so a
// typo can neither index past the materials nor make the rebuild run for minutes.
constexpr float kFar = 50000.f; // metres from the origin: far beyond any terrain
constexpr int kMaxPoints = 5000; // a hundred times a long track's; each point is a segment

struct Bounds
{
    // A reference: the path string must outlive this object, as it does in LoadText.
    const std::string& path;
    void Clamp(float& v, float lo, float hi, const char* what) const
    {
        // A NaN fails both comparisons and so reaches the log. std::clamp would hand it back
        // unchanged, so it becomes lo: a width of nan ends as 0, one of inf as 1000.
        if (v >= lo && v <= hi) return;
        const float to = std::isnan(v) ? lo : std::clamp(v, lo, hi);
        LogO("!Road: " + std::string(what) + " " + vl::FloatText(v) + " out of " + vl::FloatText(lo) + ".." +
             vl::FloatText(hi) + ", set to " + vl::FloatText(to) + " in " + path);
        v = to;
    }
    void Clamp(int& v, int lo, int hi, const char* what) const
    {
        if (v >= lo && v <= hi) return;
        const int to = std::clamp(v, lo, hi);
        LogO("!Road: " + std::string(what) + " " + std::to_string(v) + " out of " + std::to_string(lo) + ".." +
             std::to_string(hi) + ", set to " + std::to_string(to) + " in " + path);
        v = to;
    }
    // Values only shown (statistics): any finite number will do.
    void Finite(float& v, const char* what) const
    {
        if (std::isfinite(v)) return;
        LogO("!Road: " + std::string(what) + " " + vl::FloatText(v) + " is no number, set to 0 in " + path);
        v = 0.f;
    }
    void Point(SplinePoint& p) const
    {
        Clamp(p.pos.x, -kFar, kFar, "point x"), Clamp(p.pos.y, -kFar, kFar, "point y");
        Clamp(p.pos.z, -kFar, kFar, "point z");
        Clamp(p.width, 0.f, 1000.f, "point width w");
        Clamp(p.aYaw, -36000.f, 36000.f, "point yaw a"), Clamp(p.aRoll, -36000.f, 36000.f, "point roll ar");
        Clamp(p.pipe, 0.f, 1.f, "point pipe");
        // -1 is the value GetMaterialName shows as hidden; the upper end keeps idMtr usable as an
        // index into the MTRs material slots.
        Clamp(p.idMtr, -1, SplineRoad::MTRs - 1, "point material mtr");
        Clamp(p.idWall, -1, 1000, "point wall");
        Clamp(p.chkR, 0.f, 1000.f, "point checkpoint chkR");
        Clamp(p.onPipe, 0, 2, "point onP");
        Clamp(p.loop, 0, 8, "point loop ckL");
    }
};

// Starts from a fresh SplinePoint, so nothing carries over from the point read before, and checks
// the ranges once after all attributes are in.
SplinePoint ReadPoint(const XMLElement* e, const Bounds& bounds)
{
    SplinePoint p;
    p.pos = ToV3(e->Attribute("pos"));
    p.width = 6.f;
    Get(e, "w", p.width);
    Get(e, "a", p.aYaw);
    // Both names fill the roll; ar is read second and wins when a point has both. SaveText writes
    // ar.
    Get(e, "ay", p.aRoll);
    Get(e, "ar", p.aRoll);
    int aT = 2;
    Get(e, "aT", aT);
    // Clamped before the cast, so the enum gets 0 to 2 only; without aT it is 2.
    p.aType = static_cast<AngleType>(std::clamp(aT, 0, 2));
    // Only the first character counts: "0" is off the terrain, while "1" or "false" is on it.
    if (const char* a = e->Attribute("onTer")) p.onTer = a[0] != '0';
    Get(e, "col", p.cols);
    Get(e, "pipe", p.pipe);
    Get(e, "mtr", p.idMtr);
    Get(e, "wall", p.idWall);
    if (const char* a = e->Attribute("not")) p.notReal = ToF(a) > 0.f;
    Get(e, "chkR", p.chkR);
    Get(e, "ckL", p.loop);
    Get(e, "onP", p.onPipe);
    bounds.Point(p);
    return p;
}
} // namespace

bool SplineRoad::LoadFile(const std::string& path, bool build)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Inserting a stream buffer sets the fail state when no characters come through, so an empty
    // file is refused here just like one that can't be opened.
    if (!(text << in.rdbuf()))
    {
        LogO("!Error: Can't load road file: " + path + " (can't be read)");
        return false;
    }
    return LoadText(text.str(), path, build);
}

// Parses first and changes the road only once the text has a root element, so the early returns
// leave the old road as it was. After that come the defaults, the parameters, their ranges and
// then the points. With build false the parameters are replaced but mP and the segments stay, and
// the points are read only for their range messages.
bool SplineRoad::LoadText(const std::string& xml, const std::string& path, bool build)
{
    XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != XML_SUCCESS)
    {
        LogO("!Error: Can't load road file: " + path + " " + (doc.ErrorStr() ? doc.ErrorStr() : ""));
        return false;
    }
    const XMLElement* root = doc.FirstChildElement();
    if (!root)
    {
        LogO("!Error: Road file has no element: " + path);
        return false;
    }
    // The file is good: only now is the old road replaced.
    if (markers) markers->DestroyPoints();
    if (build)
    {
        DestroySegs();
        mP.clear(), selection.clear();
    }
    // Needed before the reads, as Get leaves a value alone when its attribute is missing; without
    // it the previous road's settings would show through.
    Defaults();

    if (const XMLElement* e = root->FirstChildElement("mtr"))
    {
        int river = 0, t = -1;
        Get(e, "river", river);
        Get(e, "type", t);
        // A type attribute wins over river: type 7 is clamped to 3, and river 1 counts only
        // without a type or with a negative one.
        type = t >= 0      ? static_cast<RoadType>(std::clamp(t, 0, 3))
               : river > 0 ? RoadType::River
                           : RoadType::Road;
        for (int i = 0; i < MTRs; ++i)
        {
            // Slot 0 has no number and slot 1 is "road2", the same names SaveText writes.
            const std::string sfx = i == 0 ? "" : std::to_string(i + 1);
            Get(e, ("road" + sfx).c_str(), sMtrRoad[i]);
            if (const char* a = e->Attribute(("pipe" + sfx).c_str())) SetMaterial(i, a);
        }
        Get(e, "wall", sMtrWall);
        Get(e, "pipeW", sMtrWallPipe);
        Get(e, "col", sMtrCol);
    }
    if (const XMLElement* e = root->FirstChildElement("dim"))
    {
        Get(e, "tcMul", tcMul), Get(e, "tcW", tcW), Get(e, "tcP", tcP), Get(e, "tcPW", tcPW);
        Get(e, "tcC", tcC), Get(e, "lenDim", lenDim), Get(e, "widthSteps", widthSteps);
        Get(e, "heightOfs", heightOfs);
    }
    if (const XMLElement* e = root->FirstChildElement("mrg"))
    {
        if (const char* a = e->Attribute("loop")) isLooped = ToI(a) > 0;
        if (const char* a = e->Attribute("merge")) merge = ToI(a) > 0;
        Get(e, "skirtLen", skirtLen), Get(e, "skirtH", skirtH), Get(e, "mergeLen", mergeLen);
        Get(e, "lodPntLen", lodPntLen), Get(e, "visDist", visDist), Get(e, "visBehind", visBehind);
    }
    // Kept until the points exist; the flag is set on the point after the loop.
    int iChk1 = 0;
    if (const XMLElement* e = root->FirstChildElement("geom"))
    {
        Get(e, "colN", colN), Get(e, "colR", colR), Get(e, "wsPm", wsPm), Get(e, "lsPm", lsPm);
        if (const char* a = e->Attribute("stBox")) stBox = ToV3(a);
        Get(e, "iDir", iDir), Get(e, "iChk1", iChk1);
    }
    if (const XMLElement* e = root->FirstChildElement("stats"))
    {
        Get(e, "length", st.length), Get(e, "width", st.width), Get(e, "height", st.height);
        Get(e, "onTer", st.onTer), Get(e, "pipes", st.pipes), Get(e, "onPipe", st.onPipe);
        Get(e, "bnkAvg", st.bnkAvg), Get(e, "bnkMax", st.bnkMax);
    }
    if (const XMLElement* e = root->FirstChildElement("txt")) Get(e, "desc", sTxtDesc);
    if (const XMLElement* e = root->FirstChildElement("adv")) Get(e, "ice", sTxtAdvice);

    const Bounds bounds{path};
    bounds.Clamp(lenDim, 0.25f, 100.f, "lenDim"), bounds.Clamp(widthSteps, 1, 64, "widthSteps");
    bounds.Clamp(colN, 1, 64, "colN"), bounds.Clamp(colR, 0.f, 100.f, "colR");
    bounds.Clamp(wsPm, 0.f, 16.f, "wsPm"), bounds.Clamp(lsPm, 0.f, 16.f, "lsPm");
    bounds.Clamp(lodPntLen, 0.1f, 10000.f, "lodPntLen"), bounds.Clamp(mergeLen, 1.f, 1e6f, "mergeLen");
    bounds.Clamp(skirtLen, 0.f, 100.f, "skirtLen"), bounds.Clamp(skirtH, -100.f, 100.f, "skirtH");
    bounds.Clamp(heightOfs, -100.f, 100.f, "heightOfs");
    bounds.Clamp(visDist, 0.f, 1e6f, "visDist"), bounds.Clamp(visBehind, 0.f, 1e6f, "visBehind");
    for (float* tc : {&tcMul, &tcW, &tcP, &tcPW, &tcC}) bounds.Clamp(*tc, -1e6f, 1e6f, "texture scale tc*");
    for (float* v : {&st.length, &st.width, &st.height, &st.onTer, &st.pipes, &st.onPipe, &st.bnkAvg, &st.bnkMax})
        bounds.Finite(*v, "stats value");

    int points = 0;
    for (const XMLElement* e = root->FirstChildElement("P"); e; e = e->NextSiblingElement("P"))
    {
        // A P element skipped for its missing pos counts too, so the loop ends at element 5001.
        if (++points > kMaxPoints)
        {
            LogO("!Road: more than " + std::to_string(kMaxPoints) + " points, the rest skipped in " + path);
            break;
        }
        if (!e->Attribute("pos"))
        {
            LogO("!Road: point without pos skipped in " + path);
            continue;
        }
        // Insert takes its point from templatePoint, as in Paste, so the points pass through it
        // one by one.
        templatePoint = ReadPoint(e, bounds);
        if (build) Insert(3);
    }
    if (build && iChk1 >= 0 && iChk1 < getNumPoints()) mP[iChk1].chk1st = true;

    // The template must not keep the last point read, or the next inserted point would start as
    // its copy. UpdateChecks comes after the first checkpoint's flag is set.
    templatePoint = SplinePoint{};
    activePoint = -1;
    UpdateChecks();
    if (build) RequestRebuild(true);
    return true;
}
