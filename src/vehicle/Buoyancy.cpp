/*
 * Works out the push of a fluid on a floating body. FluidForce asks SubmergedVolume how much of
 * the closed hull lies under the surface plane and where the centre of that part is, then adds
 * lift and drag to the body's accumulators. The volumes are sums of signed tetrahedra, so the
 * hull's triangles must be closed and wound outwards, and the hull's own volume must be set before
 * FluidForce runs.
 */
#include "Buoyancy.h"

namespace
{
Vec3 V(const BuoyHull::V3f& v)
{
    return Vec3(v.x, v.y, v.z);
}

struct VolumeSum
{
    double volume = 0;
    Vec3 centroid; // volume-weighted sum

    // Signed: positive when p0 lies behind the outward triangle p1, p2, p3, so parts seen from the
    // wrong side cancel out.
    void Tet(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3)
    {
        double v = (p3 - p1).Cross(p2 - p1).Dot(p0 - p1) / 6.0;
        volume += v;
        centroid += (p0 + p1 + p2 + p3) * (v / 4.0);
    }
    // Submerged part of triangle (x, y, z) whose edge x-y crosses the plane.
    void Clip(const Vec3& c, const Vec3& x, const Vec3& y, const Vec3& z, double dx, double dy, double dz)
    {
        // Only the points on edges that really cross are used below. With dx = -1 and dy = 3 the
        // cut xy lies 0.25 of the way from x to y.
        Vec3 xy = x + (y - x) * (dx / (dx - dy));
        Vec3 yz = y + (z - y) * (dy / (dy - dz));
        Vec3 xz = x + (z - x) * (dx / (dx - dz));
        bool xBelow = dx < 0, zBelow = dz < 0;
        if (xBelow && zBelow)
        {
            Tet(c, xy, yz, x);
            Tet(c, yz, z, x);
        }
        else if (xBelow)
            Tet(c, xy, xz, x);
        else if (zBelow)
        {
            Tet(c, xy, y, z);
            Tet(c, xy, z, xz);
        }
        else
            Tet(c, xy, y, yz);
    }
};
} // namespace

void BuoyHull::MakeBox(float hx, float hy, float hz)
{
    vertices.clear();
    // Bits 4, 2 and 1 of k pick the sign of x, y and z, so vertex 5 is (hx, -hy, hz); the triangle
    // list depends on this order.
    for (int k = 0; k < 8; ++k) vertices.push_back({k & 4 ? hx : -hx, k & 2 ? hy : -hy, k & 1 ? hz : -hz});
    triangles = {0, 1, 3, 0, 3, 2, 6, 3, 7, 6, 2, 3, 4, 6, 5, 6, 7, 5,
                 4, 5, 0, 0, 5, 1, 5, 7, 1, 7, 3, 1, 0, 6, 4, 0, 2, 6};
    volume = HullVolume(*this);
}

float HullVolume(const BuoyHull& hull)
{
    double v = 0;
    for (size_t t = 0; t + 2 < hull.triangles.size(); t += 3)
    {
        Vec3 a = V(hull.vertices[size_t(hull.triangles[t])]),
             b = V(hull.vertices[size_t(hull.triangles[t + 1])]),
             c = V(hull.vertices[size_t(hull.triangles[t + 2])]);
        v += a.Dot(b.Cross(c)) / 6.0;
    }
    return float(v);
}

double SubmergedVolume(const Vec3& planeNormal, double planeOffset, const Vec3& pos, const Quat& rot,
                       const BuoyHull& hull, Vec3& centroid)
{
    centroid = Vec3();
    Vec3 n = RotateVector(rot.Conjugate(), planeNormal);
    double o = planeOffset - planeNormal.Dot(pos);
    std::vector<double> d(hull.vertices.size());
    int below = 0;
    size_t last = 0;
    for (size_t i = 0; i < d.size(); ++i)
    {
        d[i] = n.Dot(V(hull.vertices[i])) - o;
        if (d[i] < -0.000001)
        {
            ++below;
            last = i;
        }
    }
    if (below == 0) return 0;
    // The apex lies on the surface plane itself, so the cut face would add zero volume and never
    // has to be built.
    Vec3 c = V(hull.vertices[last]) - n * d[last];

    VolumeSum s;
    for (size_t t = 0; t + 2 < hull.triangles.size(); t += 3)
    {
        size_t ia = size_t(hull.triangles[t]), ib = size_t(hull.triangles[t + 1]),
               ic = size_t(hull.triangles[t + 2]);
        Vec3 a = V(hull.vertices[ia]), b = V(hull.vertices[ib]), c3 = V(hull.vertices[ic]);
        double da = d[ia], db = d[ib], dc = d[ic];
        // Each call rotates the triangle so that a crossing edge comes first, which keeps its
        // winding.
        if (da * db < 0)
            s.Clip(c, a, b, c3, da, db, dc);
        else if (dc * da < 0)
            s.Clip(c, c3, a, b, dc, da, db);
        else if (dc * db < 0)
            s.Clip(c, b, c3, a, db, dc, da);
        else if (da < 0 || db < 0 || dc < 0)
            s.Tet(c, a, b, c3);
    }
    if (s.volume <= 0.000001) return 0;
    centroid = RotateVector(rot, s.centroid / s.volume) + pos;
    return s.volume;
}

bool FluidForce(BuoyBody& body, const FluidPlane& fluid, double gravity)
{
    Vec3 centroid;
    double v =
        SubmergedVolume(fluid.normal, fluid.offset, body.position, body.rotation, *body.hull, centroid);
    if (v <= 0 || body.hull->volume <= 0) return false;
    Vec3 r = centroid - body.position;
    double f = v / body.hull->volume, m = body.hull->mass;
    // A submerged volume of 0.5 in density 1000 at gravity 9.8 lifts with 4900 along the normal.
    Vec3 buoy = fluid.normal * (fluid.density * v * gravity);
    Vec3 drag = (fluid.flow - (body.velocity + body.angularVelocity.Cross(r))) * (f * m * fluid.linDrag);
    body.force += buoy + drag;
    body.torque += r.Cross(buoy + drag);
    double s = body.hull->lengthScale;
    body.torque += body.angularVelocity * (-f * m * fluid.angDrag * s * s);
    return true;
}
