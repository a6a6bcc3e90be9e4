/*
 * Converts vectors and quaternions from Z-up simulation axes to Y-up render axes. The quaternion
 * functions differ in input type and in the fixed turn they append; all of them go through one
 * shared mapping. InitFixedRotations has to run first, because the fixed turns start as zero and
 * would make every converted rotation zero.
 */
#include "AxisConvert.h"
#include <cmath>
#include <cstring>

namespace axes
{
Ogre::Quaternion R180(0, 0, 0, 0);
Ogre::Quaternion R90(0, 0, 0, 0);

namespace
{
Ogre::Quaternion Mapped(float c0, float c1, float c2, float negC3, const Ogre::Quaternion& fixed)
{
    // This shuffle is the axis swap (x, z, -y) combined with a half turn about x. An identity
    // input (0, 0, 0, 1) gives t = (0, -1, 0, 0) in w, x, y, z order.
    Ogre::Quaternion t(c0, negC3, c1, c2); // (w, x, y, z)
    return t * fixed;
}

// Eight-product quaternion product; (x, y, z, w) order, r on the left.
template <typename T, typename S> void EightProduct(const T* r, const T* q, T* out)
{
    // All eight products are taken before out is written, so out may be the same array as r or q.
    // They are formed in T and summed in S; changing either type can change the last bits.
    T A = (r[3] + r[0]) * (q[3] + q[0]), B = (r[2] - r[1]) * (q[1] - q[2]);
    T C = (r[3] - r[0]) * (q[1] + q[2]), D = (r[1] + r[2]) * (q[3] - q[0]);
    T E = (r[0] + r[2]) * (q[0] + q[1]), F = (r[0] - r[2]) * (q[0] - q[1]);
    T G = (r[3] + r[1]) * (q[3] - q[2]), H = (r[3] - r[1]) * (q[3] + q[2]);
    out[3] = T(B + (S(-E) - S(F) + S(G) + S(H)) / 2);
    out[0] = T(A - (S(E) + S(F) + S(G) + S(H)) / 2);
    out[1] = T(C + (S(E) - S(F) + S(G) - S(H)) / 2);
    out[2] = T(D + (S(E) - S(F) - S(G) + S(H)) / 2);
}
} // namespace

void InitFixedRotations()
{
    double q[4] = {0, 0, 0, 1};
    QuatRotateAxisAngle(q, M_PI, 0, 1, 0);
    // The helper stores w last while Ogre's constructor takes it first, hence the reordering.
    R180 = Ogre::Quaternion(float(q[3]), float(q[0]), float(q[1]), float(q[2]));
    double p[4] = {0, 0, 0, 1};
    QuatRotateAxisAngle(p, M_PI / 2, 0, 1, 0);
    R90 = Ogre::Quaternion(float(p[3]), float(p[0]), float(p[1]), float(p[2]));
}

Ogre::Vector3 ToOgreVec(const float* v)
{
    return Ogre::Vector3(v[0], v[2], -v[1]);
}
void ToOgreVec3(const float* v, Ogre::Vector3& out)
{
    out = ToOgreVec(v);
}

Ogre::Quaternion ToOgreQuat180(const float* q)
{
    return Mapped(q[0], q[1], q[2], -q[3], R180);
}
Ogre::Quaternion ToOgreQuat90(const float* q)
{
    return Mapped(q[0], q[1], q[2], -q[3], R90);
}
Ogre::Quaternion ToOgreQuatD180(const double* q)
{
    return Mapped(float(q[0]), float(q[1]), float(q[2]), float(-q[3]), R180);
}
Ogre::Quaternion ToOgreQuatD90(const double* q)
{
    return Mapped(float(q[0]), float(q[1]), float(q[2]), float(-q[3]), R90);
}
Ogre::Quaternion ToOgreQuatHalf90(const uint16_t* q)
{
    // Flipping the top bit negates the half before widening: 0x3C00 (1.0) becomes 0xBC00 (-1.0).
    return Mapped(HalfToFloat(q[0]), HalfToFloat(q[1]), HalfToFloat(q[2]),
                  HalfToFloat(uint16_t(q[3] ^ 0x8000u)), R90);
}

float HalfToFloat(uint16_t h)
{
    // Normal exponents move from bias 15 to bias 127, hence 112 is added: 0x3C00 has exponent 15,
    // which becomes 127 and gives 1.0f.
    uint32_t sign = uint32_t(h & 0x8000u) << 16, exp = (h >> 10) & 0x1fu, man = h & 0x3ffu, bits;
    if (exp == 0x1f)
        bits = sign | 0x7f800000u | (man << 13); // inf, nan
    else if (exp != 0)
        bits = sign | ((exp + 112) << 23) | (man << 13);
    else if (man == 0)
        bits = sign;
    else // subnormal: exact as man * 2^-24
    {
        float f = std::ldexp(float(man), -24);
        return sign ? -f : f;
    }
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

void QuatMulF(const float* a, const float* b, float* out)
{
    EightProduct<float, double>(a, b, out);
}

// Puts the new turn on the left of q, in place. The axis must have unit length, since the
// normalisation at the end cannot restore the angle, and q must not be all zero.
void QuatRotateAxisAngle(double* q, double angle, double ax, double ay, double az)
{
    // the plain Hamilton product keeps cos(angle / 2) exact when q is the identity
    double s = std::sin(angle / 2), c = std::cos(angle / 2);
    double r[4] = {s * ax, s * ay, s * az, c}, res[4];
    res[0] = r[3] * q[0] + r[0] * q[3] + r[1] * q[2] - r[2] * q[1];
    res[1] = r[3] * q[1] - r[0] * q[2] + r[1] * q[3] + r[2] * q[0];
    res[2] = r[3] * q[2] + r[0] * q[1] - r[1] * q[0] + r[2] * q[3];
    res[3] = r[3] * q[3] - r[0] * q[0] - r[1] * q[1] - r[2] * q[2];
    double len = std::sqrt(res[0] * res[0] + res[1] * res[1] + res[2] * res[2] + res[3] * res[3]);
    for (int i = 0; i < 4; ++i) q[i] = res[i] / len;
}
} // namespace axes
