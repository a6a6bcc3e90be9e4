/*
 * Reads the road points from an XML file and turns them into closely spaced samples of a curve
 * through those points. Load has to succeed before Sample runs, since Sample counts on at least
 * two points. Load leaves older samples in place, so Sample must be called again after each load.
 */
#include "RoadPath.h"
#include <cmath>
#include <cstdio>
#include <tinyxml2.h>

namespace gen
{
bool RoadPath::Load(const std::string& path)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.FirstChildElement()) return false;
    const tinyxml2::XMLElement* root = doc.FirstChildElement();
    if (const auto* m = root->FirstChildElement("mrg")) looped = m->IntAttribute("loop", 1) > 0;
    points.clear();
    for (const auto* p = root->FirstChildElement("P"); p; p = p->NextSiblingElement("P"))
    {
        RoadPoint r;
        if (const char* pos = p->Attribute("pos")) std::sscanf(pos, "%f %f %f", &r.x, &r.y, &r.z);
        r.width = p->FloatAttribute("w", 6.f);
        const char* on = p->Attribute("onTer");
        // Road points lie on the terrain unless the attribute starts with 0; a missing attribute
        // counts as on.
        r.onTer = !(on && on[0] == '0');
        points.push_back(r);
    }
    return points.size() >= 2;
}

void RoadPath::Sample(float step)
{
    samples.clear();
    const size_t n = points.size();
    auto at = [&](long i) -> const RoadPoint& {
        // A loop wraps round; n is added because % keeps the sign, so i = -1 with 5 points gives
        // 4. An open road repeats its end points instead.
        if (looped) return points[size_t((i % long(n) + long(n)) % long(n))];
        return points[size_t(i < 0 ? 0 : i >= long(n) ? long(n) - 1 : i)];
    };
    float s = 0, px = 0, pz = 0;
    const size_t segs = looped ? n : n - 1;
    for (size_t i = 0; i < segs; ++i)
    {
        const RoadPoint &a = at(long(i)), &b = at(long(i) + 1);
        const RoadPoint &pa = at(long(i) - 1), &nb = at(long(i) + 2);
        // Tangents are half the span between the neighbours on either side, so adjoining segments
        // share the tangent at their common point and meet without a kink.
        const float tax = (b.x - pa.x) * 0.5f, taz = (b.z - pa.z) * 0.5f, tay = (b.y - pa.y) * 0.5f;
        const float tbx = (nb.x - a.x) * 0.5f, tbz = (nb.z - a.z) * 0.5f, tby = (nb.y - a.y) * 0.5f;
        const float len = std::hypot(b.x - a.x, b.z - a.z);
        const int steps = std::max(1, int(len / step));
        // k stops before the end point b, which the next segment starts with, so joints are not
        // sampled twice.
        for (int k = 0; k < steps; ++k)
        {
            const float t = float(k) / float(steps), t2 = t * t, t3 = t2 * t;
            const float h1 = 2 * t3 - 3 * t2 + 1, h2 = 3 * t2 - 2 * t3, h3 = t3 - 2 * t2 + t, h4 = t3 - t2;
            PathSample p;
            p.x = h1 * a.x + h2 * b.x + h3 * tax + h4 * tbx;
            p.z = h1 * a.z + h2 * b.z + h3 * taz + h4 * tbz;
            p.y = h1 * a.y + h2 * b.y + h3 * tay + h4 * tby;
            p.halfWidth = 0.5f * (a.width + (b.width - a.width) * t);
            p.onTer = a.onTer && b.onTer;
            // Distance is measured in x and z only; climbs do not lengthen it.
            if (!samples.empty()) s += std::hypot(p.x - px, p.z - pz);
            p.s = s;
            px = p.x, pz = p.z;
            samples.push_back(p);
        }
    }
}
}  // namespace gen
