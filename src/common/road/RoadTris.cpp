/*
 * Turns the vertex rows, wall rings and column rings gathered for a group into triangle index
 * lists, and copies positions into triangle soups for collision. MakeGroupTris is the entry point
 * and runs the surface, wall and column steps in turn. The indices follow purely from the order in
 * which vertices were appended, so that order, the row step counts and the ring sizes must match
 * what the segment builder produced.
 */
#include "common/road/RoadGroup.h"
#include <cassert>

namespace
{
// Adds triangles to the index lists and, away from the skirts, to collision.
struct TriAdder
{
    const std::vector<Ogre::Vector3>* pos; // positions the collision copies
    std::vector<uint32_t>* idx;            //
    std::vector<uint32_t>* blend;          // or null
    std::vector<Ogre::Vector3>* collis;    // or null
    int rows;                              // rows of the group

    void operator()(uint32_t a, uint32_t b, uint32_t c, int row) const
    {
        idx->push_back(a), idx->push_back(b), idx->push_back(c);
        if (blend) blend->push_back(a), blend->push_back(b), blend->push_back(c);
        // Strip number row joins rows row and row + 1, so the first and last strips are skirts and
        // stay out of collision. With 7 rows, strips 1 to 4 are kept.
        if (collis && row > 0 && row < rows - 2)
        {
            collis->push_back((*pos)[a]), collis->push_back((*pos)[b]), collis->push_back((*pos)[c]);
        }
    }
};

// Joins each row to the next, where a row of s steps owns s + 1 vertices. With equalSteps the next
// row's count is not looked at, so it must be no smaller.
void SurfaceTris(const RoadGroup& g, const RoadSegFlags& f, const TriAdder& add)
{
    uint32_t r0 = 0;
    for (int i = 0; i + 1 < g.surfRows; ++i)
    {
        const int s0 = g.rowSteps[i], s1 = g.rowSteps[i + 1];
        const uint32_t r1 = r0 + s0 + 1;
        if (f.equalSteps)
        {
            for (int j = 0; j < s0; ++j)
            {
                uint32_t a = r0 + j, b = a + 1, c = r1 + j, d = c + 1;
                add(a, d, b, i), add(a, c, d, i);
            }
        }
        else if (s1 <= s0)
        {
            for (int j = 0; j < s1; ++j)
            {
                uint32_t a = r0 + j, b = a + 1, c = r1 + j, d = c + 1;
                add(a, c, b, i), add(b, c, d, i);
            }
            // The surplus steps of the wider row close in a fan on the last vertex of the next
            // row. Going from 4 steps to 2 makes two quads and two fan triangles.
            for (int j = 0; j < s0 - s1; ++j) add(r0 + s0 - j, r0 + s0 - j - 1, r1 + s1, i);
        }
        else
        {
            for (int j = 0; j < s0; ++j)
            {
                uint32_t a = r0 + j, b = a + 1, c = r1 + j, d = c + 1;
                add(a, d, b, i), add(a, c, d, i);
            }
            // The opposite case fans out from this row's last vertex, with the same winding as the
            // quads.
            for (int j = 0; j < s1 - s0; ++j) add(r0 + s0, r1 + s0 + j, r1 + s0 + j + 1, i);
        }
        r0 = r1;
    }
}

// Ring vertex numbers. The first four triangles close the cross-sections of the two side walls;
// the last two close the space between them under the road.
const uint32_t kCap[6][3] = {{2, 1, 0}, {3, 2, 0}, {5, 4, 7}, {6, 5, 7}, {7, 3, 0}, {4, 3, 7}};

// Start cap on the first ring, end cap (reversed) on the last one.
template <class Out> void WallCaps(const RoadSegFlags& f, uint32_t nVerts, Out out)
{
    const int nStart = f.wallStartClosed ? 6 : 4, nEnd = f.wallEndClosed ? 6 : 4;
    for (int k = 0; k < nStart; ++k) out(kCap[k][0], kCap[k][1], kCap[k][2]);
    // Needs at least one full ring, or the unsigned subtraction wraps around; MakeGroupTris checks
    // for that.
    const uint32_t o = nVerts - 8;
    for (int k = 0; k < nEnd; ++k) out(kCap[k][2] + o, kCap[k][1] + o, kCap[k][0] + o);
}

void WallTris(const RoadGroup& g, const RoadSegFlags& f, std::vector<uint32_t>& idx)
{
    const auto nv = static_cast<uint32_t>(g.wall.pos.size());
    // Seven quads per pair of rings, since the profile is not joined from vertex 7 back to 0.
    // Three rings give 28 triangles before the caps.
    for (uint32_t i = 0; i + 1 < nv / 8; ++i)
        for (uint32_t k = 0; k < 7; ++k)
        {
            const uint32_t v = 8 * i + k;
            idx.insert(idx.end(), {v + 1, v + 9, v, v + 9, v + 8, v});
        }
    if (!f.isPipe)
        WallCaps(f, nv, [&](uint32_t a, uint32_t b, uint32_t c) { idx.insert(idx.end(), {a, b, c}); });
}

void WallCollision(const RoadGroup& g, const RoadSegFlags& f, bool wallAll, std::vector<Ogre::Vector3>& out)
{
    const auto& p = g.wall.pos;
    const auto nv = static_cast<uint32_t>(p.size());
    for (uint32_t i = 0; i + 1 < nv / 8; ++i)
        for (uint32_t k = 0; k < 7; ++k)
        {
            // Without wallAll only the first and last strips collide, which on the flat profile
            // are the inner faces beside the road.
            if (!wallAll && k != 0 && k != 6) continue;
            const uint32_t a = 8 * i + k, b = a + 1, c = a + 8, d = c + 1;
            out.insert(out.end(), {p[a], p[d], p[b], p[a], p[c], p[d]});
        }
    if (!f.isPipe)
        WallCaps(f, nv,
                 [&](uint32_t a, uint32_t b, uint32_t c) {
                     out.insert(out.end(), {p[a], p[b], p[c]});
                 });
}

void ColumnTris(const RoadGroup& g, int colN, const TriAdder& add)
{
    for (int i = 0; i < g.colCount; ++i)
    {
        // A column owns two rings of colN + 1 vertices, so with colN = 8 the second column starts
        // at 18. Row 1 is passed below so that the skirt test lets the triangles into collision.
        const uint32_t base = 2 * i * (colN + 1);
        for (int j = 0; j < colN; ++j)
        {
            uint32_t a = base + j, b = a + 1, c = base + colN + 1 + j, d = c + 1;
            add(a, d, b, 1), add(a, c, d, 1);
        }
    }
}
} // namespace

void MakeGroupTris(const RoadGroup& g, const RoadSegFlags& f, int colN, bool wallAll, bool lod0,
                   bool collision, RoadGroupTris& out)
{
    assert(static_cast<int>(g.rowSteps.size()) == g.surfRows);
    out = RoadGroupTris{};
    // Blend triangles reuse the surface indices, and nTri does not count them.
    TriAdder add{&g.surf.pos, &out.surf, f.hasBlend ? &out.blend : nullptr, collision ? &out.collis : nullptr,
                 g.surfRows};
    SurfaceTris(g, f, add);
    out.nTri = static_cast<int>(out.surf.size() / 3);
    if (g.wall.pos.size() >= 8)
    {
        WallTris(g, f, out.wall);
        out.nTri += static_cast<int>(out.wall.size() / 3);
        if (collision) WallCollision(g, f, wallAll, out.wallCollis);
    }
    if (lod0 && g.colCount > 0)
    {
        TriAdder addCol{&g.col.pos, &out.col, nullptr, collision ? &out.collis : nullptr, g.surfRows};
        ColumnTris(g, colN, addCol);
        out.nTri += static_cast<int>(out.col.size() / 3);
    }
}
