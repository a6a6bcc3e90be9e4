/*
 * Vector, quaternion and matrix arithmetic, mostly by value, for the rotations and inertia of the
 * car model. Default objects are a zero vector and identity rotations. A quaternion turns vectors
 * directly through RotateVector, or becomes a matrix through FromQuat when it has to be combined
 * with an inertia tensor. Both expect unit length and do not enforce it, so code that changes
 * components by hand must call Normalize afterwards.
 */
#pragma once
#include <cmath>

// Double-precision vectors, quaternions and 3x3 matrices of the car model
// (simulation axes: x forward, y left, z up).

struct Vec3
{
    double x = 0, y = 0, z = 0;

    Vec3() = default;
    Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    // Zero is not tested: dividing by it gives infinities or NaN.
    Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    // The index is not checked: anything but 0 and 1 selects z.
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};
inline Vec3 operator*(double s, const Vec3& v)
{
    return v * s;
}

struct Quat // (x, y, z, w), identity (0, 0, 0, 1)
{
    double x = 0, y = 0, z = 0, w = 1;

    Quat() = default;
    Quat(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Dividing by the length makes the result a unit quaternion: axis (0, 0, 2) with a quarter
    // turn gives z = w = 0.7071. A zero axis gives the identity.
    static Quat AxisAngle(const Vec3& axis, double angle) // axis need not be unit
    {
        double len = axis.Length();
        if (len <= 0) return {};
        double s = std::sin(angle * 0.5) / len;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5)};
    }
    // The inverse rotation, as long as the quaternion has unit length.
    Quat Conjugate() const { return {-x, -y, -z, w}; }
    double Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    void Normalize()
    {
        double l = Length();
        // An all-zero quaternion has no direction to keep and stays as it is, as does one whose
        // length is NaN.
        if (l > 0)
        {
            x /= l;
            y /= l;
            z /= l;
            w /= l;
        }
    }
};

// Hamilton product a * b (b applied first).
inline Quat QuatMul(const Quat& a, const Quat& b)
{
    // The order matters: the unit x quaternion times the unit y one gives z = 1, and swapped it
    // gives z = -1.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Quat operator*(const Quat& a, const Quat& b)
{
    return QuatMul(a, b);
}

// q applied to v (q v q*), q a unit quaternion.
inline Vec3 RotateVector(const Quat& q, const Vec3& v)
{
    // Gets q v q* from two cross products instead of two quaternion products. A quarter turn about
    // z takes (1, 0, 0) to (0, 1, 0): t is (0, 1.4142, 0), t * w adds (0, 1, 0) and the last term
    // adds (-1, 0, 0).
    Vec3 u(q.x, q.y, q.z);
    Vec3 t = u.Cross(v) * 2.0;
    return v + t * q.w + u.Cross(t);
}

// q applied to the unit x, y and z vectors, the columns of its matrix (q a unit quaternion).
inline Vec3 RotatedX(const Quat& q)
{
    // The same terms as column 0 of FromQuat, for callers that need one axis and not the whole
    // matrix.
    return {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.z * q.w), 2 * (q.x * q.z - q.y * q.w)};
}
inline Vec3 RotatedY(const Quat& q)
{
    return {2 * (q.x * q.y - q.z * q.w), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.x * q.w)};
}
inline Vec3 RotatedZ(const Quat& q)
{
    return {2 * (q.x * q.z + q.y * q.w), 2 * (q.y * q.z - q.x * q.w), 1 - 2 * (q.x * q.x + q.y * q.y)};
}

struct Mat3
{
    // Row first, then column. A new matrix is the identity, so code filling one must write each
    // entry that should differ from it.
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Mat3 Diagonal(double a, double b, double c)
    {
        Mat3 r;
        r.m[0][0] = a;
        r.m[1][1] = b;
        r.m[2][2] = c;
        return r;
    }
    static Mat3 FromQuat(const Quat& q); // body to world
    Mat3 Transposed() const;
    Mat3 Inverse() const; // adjugate over determinant
    double Determinant() const;
    Mat3 operator*(const Mat3& o) const;
    Vec3 operator*(const Vec3& v) const
    {
        // The vector is a column on the right, so in (a * b) * v the matrix b acts first.
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

// Inline: the car model builds and multiplies these several times per wheel and substep.
inline Mat3 Mat3::FromQuat(const Quat& q)
{
    // A quaternion that is not unit gives no rotation: (0, 0, 2, 0) would put 1 - 2 * 4 = -7 on
    // the diagonal.
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    Mat3 r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - z * w);
    r.m[0][2] = 2 * (x * z + y * w);
    r.m[1][0] = 2 * (x * y + z * w);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - x * w);
    r.m[2][0] = 2 * (x * z - y * w);
    r.m[2][1] = 2 * (y * z + x * w);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

// For a rotation matrix this is also the inverse, which is how RotationalFrame gets world to body
// without calling Inverse.
inline Mat3 Mat3::Transposed() const
{
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
}

inline Mat3 Mat3::operator*(const Mat3& o) const
{
    // Summed into a separate matrix, so both operands stay intact while they are read, even when
    // they are the same object.
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}
