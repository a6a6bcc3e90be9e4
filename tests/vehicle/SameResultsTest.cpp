// The short cuts of the car model's step give the numbers of the full arithmetic, bit for bit:
// a drive recorded before them plays the same after.
#include "TestTrack.h"
#include "vehicle/CarTire.h"
#include "vehicle/RotationalFrame.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// The rigid rotation step with the full 3x3 products, whatever the frame.
struct FullFrame
{
    Quat q;
    Vec3 L, w;
    Mat3 invInertia;

    void Step(const Vec3& torque, double dt)
    {
        Mat3 r = Mat3::FromQuat(q), rt = r.Transposed();
        Vec3 halfW = (r * invInertia * rt) * (L + torque * (dt * 0.5));
        Quat d = QuatMul(Quat(halfW.x, halfW.y, halfW.z, 0), q);
        q.x += d.x * dt * 0.5;
        q.y += d.y * dt * 0.5;
        q.z += d.z * dt * 0.5;
        q.w += d.w * dt * 0.5;
        q.Normalize();
        L += torque * dt;
        r = Mat3::FromQuat(q);
        w = (r * invInertia * r.Transposed()) * L;
    }
};

void ExpectSame(const Vec3& a, const Vec3& b, const char* what, int step)
{
    EXPECT_EQ(a.x, b.x) << what << " step " << step;
    EXPECT_EQ(a.y, b.y) << what << " step " << step;
    EXPECT_EQ(a.z, b.z) << what << " step " << step;
}

// Torques that rise, fall, change sign, stop the spin dead and rest at zero.
double TorqueAt(int i, double L)
{
    if (i % 97 == 50) return -L / 0.001; // a locked brake
    if (i % 13 == 0) return 0;
    return std::sin(i * 0.37) * 400 + (i % 7) * 35.5 - 90;
}
} // namespace

struct SpinCase
{
    const char* name;
    Mat3 inertia;
    int axis;      // the one axis of the torques, -1 for all three
    int tiltAfter; // from this step on a small torque about the next axis too (-1 never)
};

class SameSpin : public ::testing::TestWithParam<SpinCase>
{
};

TEST_P(SameSpin, StepsGiveTheFullProductsNumbers)
{
    const SpinCase& c = GetParam();
    RotationalFrame f;
    f.SetInertia(c.inertia);
    FullFrame full;
    full.invInertia = c.inertia.Inverse();
    const double dt = 1.0 / 160 / 60;
    for (int i = 0; i < 3000; ++i)
    {
        Vec3 t;
        for (int k = 0; k < 3; ++k)
            if (c.axis < 0 || k == c.axis) t[k] = TorqueAt(i + 11 * k, full.L[k]);
        if (c.tiltAfter >= 0 && i >= c.tiltAfter) t[(c.axis + 1) % 3] += 3.5;
        f.torque = t;
        f.Integrate(dt);
        full.Step(t, dt);
        EXPECT_EQ(f.orientation.x, full.q.x) << c.name << " step " << i;
        EXPECT_EQ(f.orientation.y, full.q.y) << c.name << " step " << i;
        EXPECT_EQ(f.orientation.z, full.q.z) << c.name << " step " << i;
        EXPECT_EQ(f.orientation.w, full.q.w) << c.name << " step " << i;
        ExpectSame(f.angularMomentum, full.L, "momentum", i);
        ExpectSame(f.angularVelocity, full.w, "angular velocity", i);
        if (::testing::Test::HasFailure()) return;
    }
    // what resets ask for is made from the same orientation
    Mat3 r = Mat3::FromQuat(full.q);
    Mat3 w = r * full.invInertia * r.Transposed();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(f.WorldInvInertia().m[i][j], w.m[i][j]) << i << j;
}

INSTANTIATE_TEST_SUITE_P(Frames, SameSpin,
                         ::testing::Values(SpinCase{"wheel", Mat3::Diagonal(1.2, 1.2, 1.2), 1, -1},
                                           SpinCase{"crankshaft", Mat3::Diagonal(0.25, 0.25, 0.25), 0, -1},
                                           SpinCase{"about z", Mat3::Diagonal(3, 3, 3), 2, -1},
                                           SpinCase{"uneven diagonal", Mat3::Diagonal(1, 2, 3), 1, -1},
                                           SpinCase{"wheel knocked off its axis",
                                                    Mat3::Diagonal(1.2, 1.2, 1.2), 1, 1500},
                                           SpinCase{"tumbling", Mat3::Diagonal(1, 2, 3), -1, -1}),
                         [](const ::testing::TestParamInfo<SpinCase>& i) { return std::to_string(i.index); });

TEST(SameTire, ForcesWithoutTheAligningTorqueAreTheSame)
{
    const CarTire& t = DefaultTire();
    const struct
    {
        double load, mu, vx, vy, patch, camber;
    } cases[] = {{4000, 1, 20, 0, 22, 0},
                 {3100, 0.8, 15, 2, 12, -0.02},
                 {9000, 1.1, 3, -1.5, 6, 0.05},
                 {26000, 1, 40, 5, 30, 0.01},
                 {500, 0.6, 0.001, 0.3, 2, 0}};
    for (const auto& c : cases)
    {
        TireState with, without;
        Vec3 a = t.GetForce(c.load, c.mu, Vec3(c.vx, c.vy, 0), c.patch, c.camber, &with, true);
        Vec3 b = t.GetForce(c.load, c.mu, Vec3(c.vx, c.vy, 0), c.patch, c.camber, &without, false);
        EXPECT_EQ(a.x, b.x) << c.load;
        EXPECT_EQ(a.y, b.y) << c.load;
        EXPECT_EQ(b.z, 0) << c.load;
        EXPECT_NE(a.z, 0) << c.load;
        EXPECT_EQ(with.fx, without.fx);
        EXPECT_EQ(with.fy, without.fy);
        EXPECT_EQ(with.fxMax, without.fxMax);
        EXPECT_EQ(with.slipAngle, without.slipAngle);
        double peak;
        EXPECT_EQ(a.z, t.AligningTorque(with.slipAngle, with.load, c.camber * 180.0 / M_PI, c.mu, peak));
    }
}

// The car asks for the aligning torque in a tick's last substep only, and still has it after each tick.
TEST(SameTire, EachTickEndsWithTheAligningTorqueOfItsLastSubstep)
{
    TestTrack t;
    t.cfg.dynamicsIter = 30;
    ASSERT_TRUE(t.LoadCar("HI"));
    for (int i = 0; i < 480; ++i)
    {
        t.Tick(i < 300 ? 1.f : 0.f, i < 300 ? 0.f : 0.6f, i > 160 ? 0.5f : 0.f);
        if (i % 40 != 39) continue;
        for (const CarWheel& w : t.car->wheels)
        {
            const TireState& s = w.tireState;
            ASSERT_GT(s.load, 0) << i; // all four wheels on the ground
            const double gamma = w.camberAngle * M_PI / 180.0 * 180.0 / M_PI;
            const CarTire& tire = *t.car->wheelContacts[size_t(&w - t.car->wheels.data())].surface->tire;
            double peak;
            EXPECT_EQ(w.alignTorque, tire.AligningTorque(s.slipAngle, s.load, gamma, s.friction, peak)) << i;
            EXPECT_NE(w.alignTorque, 0) << i;
        }
    }
}
