// Building one segment: rows of surface vertices, wall rings, columns, pace samples.
#include "common/road/RoadBuildState.h"
#include "common/road/RoadTerrain.h"
#include "common/road/SplineMath.h"
#include "common/road/SplineRoad.h"
#include <algorithm>
#include <cmath>

namespace
{
// Shared by the angle sums for pipe cross-sections, column rings and the conversion of bank to
// degrees.
constexpr float kPi = 3.14159265358979f;

// Brings an angle difference into -180..180 so that interpolation turns the short way. Going from
// yaw 170 to -170 gives -340, which becomes 20, where the raw value would spin the road almost a
// full turn.
float Wrap180(float a)
{
    while (a > 180.f) a -= 360.f;
    while (a < -180.f) a += 360.f;
    return a;
}

// Wall profile: x across, y along the normal, u-step, normal across and along.
struct ProfileVert
{
    float x, y, u, nx, ny;
};
// Row 0 serves flat segments, row 1 pipes, and row 2 segments whose onPipe is 2. AddWallRing
// scales x by the road width, but y is a plain distance along the normal, so walls keep their
// height on wide roads. RoadTris.cpp relies on eight vertices per ring and on this order, with
// 0..3 on one side and 4..7 on the other.
const ProfileVert kWallProfile[3][8] = {{{-0.5f, 0, 0, 1, 0},
                                         {-0.5f, 1.2f, 0.5f, 0.5f, 0.5f},
                                         {-0.56f, 1.2f, 0.2f, -0.5f, 0.5f},
                                         {-0.56f, -0.9f, 1.6f, -0.5f, -0.5f},
                                         {0.56f, -0.9f, 3.0f, 0.5f, -0.5f},
                                         {0.56f, 1.2f, 1.6f, 0.5f, 0.5f},
                                         {0.5f, 1.2f, 0.2f, -0.5f, 0.5f},
                                         {0.5f, 0, 0.5f, -1, 0}},
                                        {{-0.28f, 0.68f, 0, -1, 0},
                                         {-0.28f, 0.5f, 0.2f, -0.5f, 0.5f},
                                         {-0.28f, 0, 0.2f, -0.5f, 0},
                                         {-0.2f, -0.9f, 0.5f, -0.1f, -0.5f},
                                         {0.2f, -0.9f, 0.5f, 0.1f, -0.5f},
                                         {0.28f, 0, 0.2f, 0.5f, 0},
                                         {0.28f, 0.5f, 0.2f, 0.5f, 0.5f},
                                         {0.28f, 0.68f, 0.2f, 1, 0}},
                                        {{-0.14f, 1.5f, 0, -1, 0},
                                         {-0.14f, 1.4f, 0.2f, -0.5f, 0.5f},
                                         {-0.14f, 1.3f, 0.2f, -0.5f, 0},
                                         {-0.1f, 1.2f, 0.5f, -0.1f, -0.5f},
                                         {0.1f, 1.2f, 0.5f, 0.1f, -0.5f},
                                         {0.14f, 1.3f, 0.2f, 0.5f, 0},
                                         {0.14f, 1.4f, 0.2f, 0.5f, 0.5f},
                                         {0.14f, 1.5f, 0.2f, 1, 0}}};
// A Wall road: a closed box.
const ProfileVert kBoxProfile[8] = {
    {0.5f, 0.5f, 0, 0, 1},    {-0.5f, 0.5f, 4, 0, 1},  {-0.5f, 0.5f, 0, -1, 0}, {-0.5f, -0.5f, 0.5f, -1, 0},
    {-0.5f, -0.5f, 0, 0, -1}, {0.5f, -0.5f, 4, 0, -1}, {0.5f, -0.5f, 0, 1, 0},  {0.5f, 0.5f, 0.5f, 1, 0}};
} // namespace

// Works out the segment's flags and context, lets BuildRows add its vertices to the group in b,
// and hands the group to FinishGroup once its last segment is in. Segments must come in chain
// order, because merged ones append to the same lists. A pace pass stops after BuildRows.
void SplineRoad::BuildSeg(BuildState& b, LodLists& L, int bi, int from, int to)
{
    const int n = b.n, seg = (bi + n) % n;
    SegCtx c;
    RoadSegFlags& f = c.f;
    f.seg = seg, f.next = GetNext(seg), f.prev = GetPrev(seg);
    const int prev2 = GetPrev(f.prev);
    const SplinePoint &ps = mP[seg], &pn = mP[f.next], &pv = mP[f.prev];
    auto hole = [&](int i) { return mP[i].idMtr == -1 && !mP[i].notReal; };

    f.onTer = ps.onTer && pn.onTer;
    // An end counts as closed where a raised road meets a hole, which WallCaps then seals
    // underneath as well. With iDir not negative, the start of a segment that is a hole itself
    // stays open.
    f.wallStartClosed = !ps.onTer && hole(f.prev) && (iDir < 0 || !hole(seg));
    f.wallEndClosed = !pn.onTer && hole(f.next);
    f.prevWallStartClosed = !pv.onTer && hole(prev2) && (iDir < 0 || !hole(f.prev));
    f.hasRoad = ps.idMtr >= 0;
    f.equalSteps = L.equal[seg];
    f.wallSel = type == RoadType::River ? -1 : ps.idWall;

    // merge groups
    bool groupEnds = true;
    if (!merge)
        b.grp.Clear();
    else
    {
        // The first segment of the range starts a fresh group even without a merge mark, since
        // nothing before it was gathered in this run. The test below ends the group at the last
        // segment of the range or just before the next mark.
        if (bi == from || L.newMrg[seg]) b.grp.Clear();
        groupEnds = bi + 1 == to || L.newMrg[f.next];
    }
    // Only the LOD 0 pass removes the old objects; doing it in every pass would discard what an
    // earlier LOD had just put in the slots.
    if (L.lod0 && !vSegs[seg].empty) DestroySeg(seg);

    // materials
    const int s = std::max(ps.idMtr, 0);
    // A hole has material -1, so it is raised to 0 to keep the array lookups below in range.
    // Whether a surface is built depends on hasRoad, not on this slot.
    f.mtrSlot = s;
    const std::string sfx = type == RoadType::Road && f.onTer && bMtrRoadTer[s] ? "_ter" : "";
    f.isPipe = IsPipe(seg);
    f.mtrRoad = f.isPipe ? sMtrPipe[s] : sMtrRoad[s] + sfx;
    f.hasBlend = ps.idMtr != pn.idMtr && !f.isPipe && !IsPipe(f.next);
    f.mtrBlend = sMtrRoad[std::max(pn.idMtr, 0)] + sfx;
    if (!L.pace)
    {
        RoadSeg& rs = vSegs[seg];
        rs.sMtrRd = f.mtrRoad;
        rs.sMtrB = f.hasBlend ? f.mtrBlend : "";
    }

    // skirts, angles, texture length
    c.il = L.il[seg];
    if (f.onTer || f.isPipe) c.skirtLen = skirtLen, c.skirtH = skirtH;
    // The skirt step divides by the LOD 0 step count, so the skirt rows lie at the same t in each
    // LOD. The current count stands in when no LOD 0 count is stored.
    const int il0 = seg < static_cast<int>(lod0Il.size()) ? lod0Il[seg] : c.il;
    c.skirtStep = c.skirtLen / il0;
    c.yaw0 = ps.mYaw, c.roll0 = ps.mRoll;
    c.dYaw = Wrap180(pn.mYaw - ps.mYaw), c.dRoll = Wrap180(pn.mRoll - ps.mRoll);
    auto lod0At = [&](int i) { return i >= 0 && i < static_cast<int>(lod0Len.size()) ? lod0Len[i] : 0.f; };
    c.l0 = seg == 0 ? 0.f : lod0At(seg - 1);
    c.l1 = lod0At(seg);
    const float here = L.cumLen[seg] - (seg == 0 ? 0.f : L.cumLen[seg - 1]);
    // Coarser LODs measure shorter chords, so lengths are stretched to the LOD 0 length to keep
    // textures in place when LODs switch. With LOD 0 running from 10 to 20 and a length here of 8,
    // the ratio is 1.25 and the last row still gets 10 + 8 * 1.25 = 20.
    c.ratio = here != 0.f ? (c.l1 - c.l0) / here : 1.f; // zero-length segments
    c.p0 = ps.pipe, c.p1 = pn.pipe;

    if (f.hasRoad || L.pace) BuildRows(b, L, c);
    if (L.pace) return;

    if (L.lod0)
    {
        // At least two steps, hence three points, even for short segments or a zero lodPntLen. A
        // length of 35 with lodPntLen 10 gives m = 3 and points at t = 0, 1/3, 2/3 and 1.
        const int m = std::max(2, lodPntLen > 0.f ? static_cast<int>(L.segLen[seg] / lodPntLen) : 0);
        for (int k = 0; k <= m; ++k) b.grp.lodPts.push_back(Interpolate(seg, float(k) / m));
    }
    if (groupEnds && !b.grp.surf.pos.empty()) FinishGroup(b, L, f);
}

// Walks il + 3 rows: a skirt row, il + 1 rows from point to point, and another skirt row. With il
// = 4, t runs -skirtStep, 0, 0.25, 0.5, 0.75, 1, 1 + skirtStep. Rows go into the group, or into
// vPace on a pace pass, and walls and columns hang off the same rows.
void SplineRoad::BuildRows(BuildState& b, LodLists& L, const SegCtx& c)
{
    const RoadSegFlags& f = c.f;
    const int seg = f.seg, il = c.il;
    const SplinePoint &ps = mP[seg], &pn = mP[f.next], &pv = mP[f.prev];
    RoadGroup& g = b.grp;
    const auto& rowTab = L.rows[seg];
    const bool transition = (c.p0 == 0.f || c.p1 == 0.f) && !f.equalSteps;
    const bool walls = ((type == RoadType::Road && !f.onTer) || type == RoadType::Wall) && f.wallSel >= 0;
    const bool columns = type == RoadType::Road && !f.onTer && ps.cols > 0 && colN > 0;
    float runLen = 0.f, t = -c.skirtStep;

    for (int i = -1; i <= il + 1; ++i)
    {
        ++g.surfRows;
        const Ogre::Vector3 p = Interpolate(seg, t);
        Ogre::Vector3 v = GetSegDelta(seg, t, t + 1.f / il);
        const float len = v.length();
        v.normalise();

        // The length counted on the leading skirt row is dropped here, so row 0 starts exactly at
        // l0. The two skirt rows then get their own coordinates outside l0..l1.
        if (i <= 0) runLen = 0.f;
        float tl = c.ratio * runLen + c.l0;
        if (i == -1) tl = c.l0 - c.ratio * c.skirtLen;
        if (i == il + 1) tl = c.l1 + c.ratio * c.skirtLen;

        // On terrain the cross direction is kept level, as the height comes from the ground;
        // elsewhere it follows the interpolated yaw and roll.
        Ogre::Vector3 wn = f.onTer ? Ogre::Vector3(v.z, 0.f, -v.x)
                                   : DirFromAngles(c.yaw0 + c.dYaw * t, c.roll0 + c.dRoll * t);
        wn.normalise();
        float W = InterpWidth(seg, t);
        if (b.widen) W = W * wMul + wAdd;
        const Ogre::Vector3 wv = wn * W;
        // A raised segment that touches a terrain point drapes that one end row on the ground too,
        // so it meets the neighbouring terrain segment without a step.
        const bool rowOnTer = f.onTer || (ps.onTer && i == 0) || (pn.onTer && i == il);

        Ogre::Vector3 nrm = Ogre::Vector3::UNIT_Y;
        // End rows use the normal stored for the point, so two segments meeting there tilt alike.
        // Computed from each side's own direction, the normals would differ and open a seam on
        // pipes.
        if (i == 0 && seg < static_cast<int>(lod0Nrm.size()))
            nrm = lod0Nrm[seg];
        else if (i == il && f.next < static_cast<int>(lod0Nrm.size()))
            nrm = lod0Nrm[f.next];
        else if (i != 0 && i != il)
        {
            nrm = v.crossProduct(wn).normalisedCopy();
            if (ps.onPipe == 2) nrm = -nrm;
        }

        // The table is indexed from the skirt row, so it needs il + 3 entries. Each is a step
        // count, giving iw + 1 vertices, and must be above zero because of the divisions by iw.
        const int iw = rowTab[i + 1];
        const float fr = std::clamp(float(i) / il, 0.f, 1.f);
        const float q = c.p0 + (c.p1 - c.p0) * fr;
        // Weight of the flat shape in a segment between flat and pipe: 1 at the flat end, 0 at the
        // pipe end.
        const float gT = transition ? (c.p0 == 0.f ? 1.f - fr : fr) : 0.f;
        if (f.hasBlend && f.hasRoad) ++g.blendRows;
        const float vTc = tl * (f.isPipe ? tcP : tcMul);
        // A full pipe's first and last vertices meet at the top, so bank is measured between the
        // quarter points, its two sides. With iw = 16 these are vertices 4 and 12.
        const int eL = f.isPipe ? iw / 4 : 0, eR = f.isPipe ? 3 * iw / 4 : iw;
        Ogre::Vector3 vL, vR;

        for (int w = 0; w <= iw; ++w)
        {
            const float x = float(w) / iw - 0.5f;
            Ogre::Vector3 vert, norm;
            if (q == 0.f)
            {
                vert = p + wv * x;
                const float h = TerrainHeightAt(vert);
                if (rowOnTer)
                {
                    // The edge vertices get just 15% of the height offset, so the border lies
                    // close to the ground while the middle stays clear of it.
                    vert.y = h + heightOfs * (w == 0 || w == iw ? 0.15f : 1.f);
                    norm = terrain ? TerrainNormalAt(*terrain, vert.x, vert.z, L.lenDiv * 0.5f)
                                   : Ogre::Vector3::UNIT_Y;
                }
                else
                    norm = nrm;
            }
            else
            {
                // Bends the row into an arc of a circle with diameter W that touches p at its
                // lowest point. With q = 1 the edges reach angles of -pi and pi and meet at p +
                // nrm * W; with q = 0.5 they stop halfway up.
                const float a = 2.f * kPi * x * q;
                vert = p + wv * (0.5f * std::sin(a)) + nrm * (W * (0.5f - 0.5f * std::cos(a)));
                norm = wn * std::sin(a) + nrm * std::cos(a);
                norm.y = std::fabs(norm.y);
                // As q nears 0 the arc shrinks to nothing, so the flat width is added back by gT.
                // Without it the road would narrow to a point beside its flat end.
                if (transition) vert += wv * (x * gT);
            }
            if (i == -1 || i == il + 1) vert -= nrm * c.skirtH;

            if (L.pace)
            {
                // Takes one sample per row, at the second vertex, and leaves out the skirts and
                // the end row, which the next segment samples as its row 0.
                if (w == 1 && i >= 0 && i < il)
                {
                    PacePoint pp;
                    float h = 3.f;
                    if ((ps.onPipe == 1 && ps.idMtr >= 0) || (pv.onPipe == 1 && pv.idMtr >= 0)) h = W + 3.f;
                    pp.pos = vert + norm * h;
                    pp.pos2 = vert + wv * 0.5f + norm * (h + 1.f);
                    pp.hasRoad = f.hasRoad, pp.notReal = ps.notReal;
                    pp.onTer = f.onTer && q < 0.1f;
                    pp.loop = seg < static_cast<int>(lod0Loop.size()) ? lod0Loop[seg] : 0;
                    pp.airBefore = !ps.notReal && f.prevWallStartClosed;
                    pp.airAfter = !ps.notReal && f.wallEndClosed;
                    if (ps.onPipe > 0)
                    {
                        const bool first = pv.onPipe == 0 && i == 0, last = pn.onPipe == 0 && i == il - 1;
                        // The samples follow point order, so with a positive iDir the pipe's start
                        // and end swap places.
                        pp.pipeStart = iDir <= 0 ? first : last;
                        pp.pipeEnd = iDir <= 0 ? last : first;
                    }
                    vPace.push_back(pp);
                }
                continue;
            }
            if (!f.hasRoad) continue;
            Ogre::ColourValue clr = Ogre::ColourValue::White;
            if (type == RoadType::RacingLine)
            {
                clr = ps.clr * (1.f - fr) + pn.clr * fr;
                clr.a = 1.f;
            }
            const Ogre::Vector2 tc(float(w) / iw, vTc);
            g.surf.pos.push_back(vert), g.surf.norm.push_back(norm), g.surf.tc.push_back(tc);
            g.surf.clr.push_back(clr);
            if (editorPreview && L.lod0 && type != RoadType::RacingLine)
            {
                const float d = std::fabs(vert.y - TerrainHeightAt(vert)); // 0 without a terrain
                g.surf.ed.emplace_back(std::min(0.4f * d, 1.f), 0.5f * q + (ps.onPipe > 0 ? 0.5f : 0.f),
                                       std::fabs(norm.y), std::max(1.f - d / 30.f, 0.f));
            }
            if (f.hasBlend)
            {
                g.blend.pos.push_back(vert), g.blend.norm.push_back(norm), g.blend.tc.push_back(tc);
                // Alpha grows from 0 at this point to 1 at the next, fading the next point's
                // material in over the surface.
                g.blend.clr.push_back(Ogre::ColourValue(clr.r, clr.g, clr.b, fr));
            }
            b.hiY = std::max(b.hiY, vert.y), b.loY = std::min(b.loY, vert.y);
            if (w == eL) vL = vert;
            if (w == eR) vR = vert;
        }
        if (!L.pace) g.rowSteps.push_back(iw);

        if (L.lod0 && i == 0 && f.hasRoad && !L.pace)
        {
            // Height difference over edge distance is the sine of the bank: 1 over 2 gives 30
            // degrees. The min keeps rounding from pushing asin out of its domain, and coinciding
            // edges count as 0.
            const float dist = vL.distance(vR);
            const float bank =
                dist > 0.f ? std::asin(std::min(1.f, std::fabs(vR.y - vL.y) / dist)) * 180.f / kPi : 0.f;
            b.bankSum += bank, b.bankMax = std::max(b.bankMax, bank);
        }
        if (!L.pace && walls && i >= 0 && i <= il) AddWallRing(b, c, p, wn, nrm, W, q, gT, tl);
        if (!L.pace && columns && i == il / 2) AddColumn(b, c, p, v, wn, nrm);

        t += (i == -1 || i == il) ? c.skirtStep : 1.f / il;
        runLen += len;
    }
}

// Appends one ring of eight vertices around row centre p. The skirt rows are left out by the
// caller, so a segment adds il + 1 rings.
void SplineRoad::AddWallRing(BuildState& b, const SegCtx& c, const Ogre::Vector3& p, const Ogre::Vector3& wn,
                             const Ogre::Vector3& nrm, float W, float q, float g, float tl)
{
    RoadGroup& grp = b.grp;
    ++grp.wallRows;
    const SplinePoint& ps = mP[c.f.seg];
    const bool box = type == RoadType::Wall;
    const int kind = !(c.p0 > 0.f || c.p1 > 0.f) ? 0 : ps.onPipe == 2 ? 2 : 1;
    const ProfileVert* prof = box ? kBoxProfile : kWallProfile[kind];
    const float s = c.f.isPipe ? tcPW : tcW;
    float u = 0.f;
    for (int k = 0; k < 8; ++k)
    {
        const ProfileVert& pv = prof[k];
        // Towards the flat end of a transition, where g is 1, the ring spreads to 1.5 times its
        // width and sinks to nearly no height, so it runs out under the road.
        float x = pv.x * (g * 0.5f + 1.f), y = pv.y * (1.f - g);
        if (ps.onPipe != 2) y -= g * 0.02f;
        // For the box, q splits W between width and height: W = 8 and q = 0.25 give a box 6 wide
        // and 2 high when g is 0.
        const Ogre::Vector3 pos =
            box ? p + wn * ((1.f - q) * W * x) + nrm * (q * W * y) : p + wn * (W * x) + nrm * y;
        u += pv.u;
        grp.wall.pos.push_back(pos);
        grp.wall.norm.push_back((wn * pv.nx + nrm * pv.ny).normalisedCopy());
        grp.wall.tc.push_back(Ogre::Vector2(u * 0.25f, tl * s * 0.25f));
    }
}

// Adds two rings of colN + 1 vertices, upper then lower. The last vertex repeats the first one's
// position, so the texture can close at 4 instead of jumping back to 0. ColumnTris depends on this
// layout.
void SplineRoad::AddColumn(BuildState& b, const SegCtx& c, const Ogre::Vector3& p, const Ogre::Vector3& v,
                           const Ogre::Vector3& wn, const Ogre::Vector3& nrm)
{
    RoadGroup& grp = b.grp;
    ++grp.colCount;
    Ogre::Vector3 h(v.x, 0.f, v.z);
    // The lower limit avoids a division by zero where the road runs straight up.
    h /= std::max(h.length(), 0.01f);
    const float lift = mP[c.f.seg].onPipe == 2 ? nrm.y * 1.5f : nrm.y * -0.8f;
    for (int ring = 0; ring < 2; ++ring)
        for (int j = 0; j <= colN; ++j)
        {
            const float a = 2.f * kPi * j / colN;
            Ogre::Vector3 vert = p + h * (colR * std::cos(a)) + wn * (colR * std::sin(a));
            if (ring == 0)
                vert.y += lift;
            else
                vert.y = TerrainHeightAt(vert) - 0.3f;
            grp.col.pos.push_back(vert);
            grp.col.norm.push_back(Ogre::Vector3(vert.x - p.x, 0.f, vert.z - p.z).normalisedCopy());
            grp.col.tc.push_back(Ogre::Vector2(float(j) / colN * 4.f, vert.y * tcC));
        }
}
