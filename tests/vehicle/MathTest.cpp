/*
 * Checks the numeric parts beneath the car model: rotation steps, the change from simulation to
 * render axes, half floats and the two curve interpolators. Results are compared with closed forms
 * or values worked out by hand. The axis tests also use global fixed turns, which
 * InitFixedRotations fills and which stay set for later tests. The plain arrays hold quaternions
 * as x, y, z, w, while Ogre's constructor takes w first, so the indices need care wherever the two
 * meet.
 */
#include "common/AxisConvert.h"
#include "vehicle/LinearInterp.h"
#include "vehicle/RotationalFrame.h"
#include "vehicle/Spline.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(RotationalFrame, FreeSpinKeepsItsRate)
{
    RotationalFrame f;
    f.SetInertia(Mat3::Diagonal(2, 2, 2));
    f.SetAngularVelocity(Vec3(0, 0, 1.0));
    // With equal inertia about all axes and no torque the rate must not drift, hence 1e-12, while
    // the angle may gather a little step error.
    for (int i = 0; i < 1000; ++i) f.Integrate(0.001); // one second
    EXPECT_NEAR(f.angularVelocity.z, 1.0, 1e-12);
    // turned by 1 rad about z
    Vec3 x = RotateVector(f.orientation, Vec3(1, 0, 0));
    EXPECT_NEAR(std::atan2(x.y, x.x), 1.0, 1e-6);
}

TEST(RotationalFrame, TorqueStepUsesHalfTheChangeForOrientation)
{
    RotationalFrame f;
    f.SetInertia(Mat3::Diagonal(1, 1, 1));
    f.torque = Vec3(0, 0, 2.0);
    // The torque adds 2 * 0.5 = 1 to the momentum. Turning at the final rate for the whole step
    // would give 0.5 rad instead of 0.25.
    f.Integrate(0.5);
    EXPECT_NEAR(f.angularMomentum.z, 1.0, 1e-12);
    EXPECT_NEAR(f.angularVelocity.z, 1.0, 1e-12);
    // Integrate clears the torque, so a lasting one has to be applied again before each step.
    EXPECT_EQ(f.torque.z, 0.0);
    // orientation moved with the mid-step rate 0.5 for 0.5 s: ~0.25 rad
    Vec3 x = RotateVector(f.orientation, Vec3(1, 0, 0));
    EXPECT_NEAR(std::atan2(x.y, x.x), 0.25, 0.01);
}

TEST(RotationalFrame, NewInertiaKeepsTheAngularVelocity)
{
    RotationalFrame f;
    f.SetAngularVelocity(Vec3(1, 2, 3));
    // Set after the velocity, so the momentum must be worked out anew: 3 * 6 = 18 about z.
    f.SetInertia(Mat3::Diagonal(4, 5, 6));
    EXPECT_NEAR(f.angularVelocity.y, 2, 1e-12);
    EXPECT_NEAR(f.angularMomentum.z, 18, 1e-12);
}

TEST(AxisConvert, VectorsAndQuaternions)
{
    float v[3] = {1, 2, 3};
    Ogre::Vector3 r = axes::ToOgreVec(v);
    EXPECT_EQ(r, Ogre::Vector3(1, 3, -2));

    // Zeroed by hand because another test may already have filled this global.
    axes::R90 = Ogre::Quaternion(0, 0, 0, 0);
    float id[4] = {0, 0, 0, 1};
    EXPECT_EQ(axes::ToOgreQuat90(id), Ogre::Quaternion(0, 0, 0, 0)); // before set-up
    axes::InitFixedRotations();
    // A half turn about y: w is cos(pi / 2), which in doubles is about 6.1e-17 and not exactly
    // zero.
    EXPECT_NEAR(axes::R180.w, 6.123234e-17, 1e-7);
    EXPECT_NEAR(axes::R180.y, 1.0, 1e-7);
    Ogre::Quaternion q = axes::ToOgreQuat90(id);
    EXPECT_NEAR(q.w, 0, 1e-6);
    EXPECT_NEAR(q.x, -0.70710677, 1e-6);
    EXPECT_NEAR(q.y, 0, 1e-6);
    EXPECT_NEAR(q.z, -0.70710677, 1e-6);

    double d[4] = {0, 0, 0, 1};
    axes::QuatRotateAxisAngle(d, M_PI, 0, 1, 0);
    EXPECT_NEAR(d[1], 1, 1e-12);
    EXPECT_NEAR(d[3], 6.123e-17, 1e-19);
}

TEST(AxisConvert, MappedRotationMatchesMappedVectors)
{
    // a yaw of the car in simulation axes rotates the render vector the same way
    double a = 0.7;
    float q[4] = {0, 0, float(std::sin(a / 2)), float(std::cos(a / 2))};
    Ogre::Quaternion t(q[0], -q[3], q[1], q[2]); // the axis-mapped part before the fixed turns
    // Takes out the half turn about x that the mapped part carries. With no yaw, t is (0, -1, 0,
    // 0) and the product is -1, which is the identity rotation.
    Ogre::Quaternion mapped = t * Ogre::Quaternion(0, 1, 0, 0).Inverse();
    float v[3] = {1, 0.5f, 0.2f};
    Quat dq(q[0], q[1], q[2], q[3]);
    Vec3 rs = RotateVector(dq, Vec3(v[0], v[1], v[2]));
    float rsf[3] = {float(rs.x), float(rs.y), float(rs.z)};
    // The two routes must agree: rotating in simulation axes and then mapping, or mapping first
    // and then rotating in render axes.
    Ogre::Vector3 expect = axes::ToOgreVec(rsf), got = mapped * axes::ToOgreVec(v);
    EXPECT_NEAR(got.x, expect.x, 1e-5);
    EXPECT_NEAR(got.y, expect.y, 1e-5);
    EXPECT_NEAR(got.z, expect.z, 1e-5);
}

TEST(AxisConvert, HalfFloatsWidenExactly)
{
    // The table reaches the ends of the format: 0x0001 is the smallest denormal, 2^-24, and 0x7bff
    // the largest finite value, 65504. The next code, 0x7c00, is infinity.
    struct
    {
        uint16_t h;
        float f;
    } cases[] = {
        {0x3c00, 1.f}, {0xc000, -2.f}, {0x0001, std::ldexp(1.f, -24)}, {0x8000, -0.f}, {0x7bff, 65504.f}};
    for (auto c : cases) EXPECT_EQ(axes::HalfToFloat(c.h), c.f) << c.h;
    EXPECT_TRUE(std::isinf(axes::HalfToFloat(0x7c00)));
    EXPECT_TRUE(std::isnan(axes::HalfToFloat(0x7e00)));
}

TEST(Spline, PassesThroughPointsAndIsSmooth)
{
    Spline s;
    // The points go in unsorted, and the curve must still pass through them in order of x.
    s.AddPoint(3000, 200);
    s.AddPoint(0, 0);
    s.AddPoint(1000, 100);
    s.AddPoint(6000, 150);
    for (auto p : std::vector<std::pair<double, double>>{{0, 0}, {1000, 100}, {3000, 200}, {6000, 150}})
        EXPECT_NEAR(s.Interpolate(p.first), p.second, 1e-9);
    // Nearly equal values just left and right of the inner point at 3000 show that the pieces join
    // without a jump.
    double l = s.Interpolate(2999.999), r = s.Interpolate(3000.001);
    EXPECT_NEAR(l, r, 1e-3);
}

TEST(LinearInterp, EndsAndEmpty)
{
    // With no points the answer is the value given to the constructor.
    LinearInterp e(1.0);
    EXPECT_EQ(e.Interpolate(5), 1.0);
    LinearInterp c;
    c.AddPoint(1, 10);
    c.AddPoint(0, 0);
    EXPECT_EQ(c.Interpolate(0.5), 5);
    EXPECT_EQ(c.Interpolate(3), 10);
    // Without constant ends the line of slope 10 runs on, so 3 gives 30 and -1 gives -10.
    c.SetConstantEnds(false);
    EXPECT_EQ(c.Interpolate(3), 30);
    EXPECT_EQ(c.Interpolate(-1), -10);
}

TEST(AxisConvert, QuatMulFMatchesTheHamiltonProduct)
{
    // The two rotations have different axes, so multiplying them in the wrong order would show.
    float a[4] = {0.1f, 0.2f, 0.3f, 0.927f}, b[4] = {-0.3f, 0.5f, 0.1f, 0.806f}, r[4];
    axes::QuatMulF(a, b, r);
    Quat e = QuatMul(Quat(a[0], a[1], a[2], a[3]), Quat(b[0], b[1], b[2], b[3]));
    EXPECT_NEAR(r[0], e.x, 1e-6);
    EXPECT_NEAR(r[1], e.y, 1e-6);
    EXPECT_NEAR(r[2], e.z, 1e-6);
    EXPECT_NEAR(r[3], e.w, 1e-6);
}
