/*
 * Keeps the car's per-wheel state, mass and control inputs, places the wheels and prints the debug
 * text. Suspension displacement and steering angle give each wheel's local pose,
 * UpdateWheelTransforms carries it into the world, and UpdateWheelVelocities builds on those
 * positions, so the transforms must come first. The const getters compute a wheel pose afresh,
 * while WheelPosAt and WheelLocalRotation reuse cached parts and must give the same results.
 * Throttle and brakes are scaled by damage and stop answering the driver at 100.
 */
#include "CarDynamics.h"
#include "BodyTag.h"
#include "DebugText.h"
#include "FastTrig.h"
#include "PhysicsWorld.h"
#include <cmath>
#include <iomanip>
#include <sstream>

CARDYNAMICS::CARDYNAMICS()
{
    transmission.gearRatios = {{0, 0.0}};
    SetWheelCount(4);
}

CARDYNAMICS::~CARDYNAMICS()
{
    RemoveBullet();
}

// Resizing keeps the values of wheels that remain, but fluid particles, drive torques and wheel
// loads start over. The limit of 8 also bounds the cached arms and turns, which are indexed by
// wheel.
void CARDYNAMICS::SetWheelCount(int n)
{
    assert(n >= 1 && n <= 8);
    wheelCount = n;
    const size_t s = size_t(n);
    wheelRoadKind.resize(s, 0);
    wheelTerrainLayer.resize(s, 0);
    wheelSurfaceCode.resize(s, 0);
    wheelFluidDepth.resize(s, 0.f);
    wheelFluidParticles.assign(s, -1);
    wheelFluidDamage.resize(s, 0.f);
    wheelInFluids.resize(s);
    brakes.resize(s);
    wheels.resize(s);
    absActive.resize(s, 0);
    tcsActive.resize(s, 0);
    wheelVelocity.resize(s);
    wheelPosition.resize(s);
    wheelOrientation.resize(s);
    wheelContacts.resize(s);
    suspension.resize(s);
    driveTorques.assign(s, 0.0);
    wheelLoads.assign(s, 0.0);
}

void CARDYNAMICS::SetDrive(const std::string& d)
{
    // Unknown text falls back to 15, the all-wheel drive. PrintDifferentials tests the same codes.
    drive = d == "FWD" ? 3 : d == "RWD" ? 12 : d == "6WD" ? 25 : d == "8WD" ? 35 : 15;
}

void CARDYNAMICS::AddMassParticle(double mass, const Vec3& pos)
{
    // The offsets are added here, so they must be set before the particles; later changes do not
    // reach those already stored.
    massParticles.push_back({mass, pos + Vec3(comOfsL, 0, comOfsH)});
}

void CARDYNAMICS::AddAeroDevice(const Vec3& pos, double dragArea, double dragCoef, double liftArea,
                                double liftCoef, double efficiency)
{
    CarAero a;
    a.position = pos;
    a.dragFrontalArea = dragArea;
    a.dragCoefficient = dragCoef;
    a.liftSurfaceArea = liftArea;
    a.liftCoefficient = liftCoef;
    a.liftEfficiency = efficiency;
    aeroDevices.push_back(a);
}

// Derives mass, centre of mass and inertia from the stored particles and the fuel tank, so it has
// to run again for a change in them to take effect. Masses of 300 at x = 1 and 100 at x = -1 give
// a centre at x = 0.5.
void CARDYNAMICS::UpdateMass()
{
    double total = fuelTank.mass;
    Vec3 moment = fuelTank.position * fuelTank.mass;
    for (const auto& p : massParticles)
    {
        total += p.mass;
        moment += p.position * p.mass;
    }
    if (total <= 0) total = 1; // an empty car still needs a finite mass
    bodyLinear.inverseMass = 1.0 / total;
    centerOfMass = moment / total;
    camBounceForceMul = 1350;
    camBounce.inverseMass = 1.0 / (0.02 * 1350);

    Mat3 I;
    // Only the diagonal is cleared; the sums below rely on Mat3 starting with zeros elsewhere.
    for (int i = 0; i < 3; ++i) I.m[i][i] = 0;
    for (const auto& p : massParticles)
    {
        Vec3 r = p.position - centerOfMass;
        // Each particle is a point mass about the centre of mass: 10 at r = (0, 1, 2) adds 50 to
        // the roll term and -20 to I.m[1][2].
        I.m[0][0] += p.mass * (r.y * r.y + r.z * r.z);
        I.m[1][1] += p.mass * (r.x * r.x + r.z * r.z);
        I.m[2][2] += p.mass * (r.x * r.x + r.y * r.y);
        I.m[0][1] -= p.mass * r.x * r.y;
        I.m[0][2] -= p.mass * r.x * r.z;
        I.m[1][2] -= p.mass * r.y * r.z;
    }
    I.m[1][0] = I.m[0][1];
    I.m[2][0] = I.m[0][2];
    I.m[2][1] = I.m[1][2];
    // A lone particle or a straight row of them gives determinant 0, which has no inverse, so a
    // plain diagonal takes its place.
    if (I.Determinant() <= 0) I = Mat3::Diagonal(total, total, total); // degenerate particle set
    bodyRotation.SetInertia(I);
}

namespace
{
// The wheel mount turned about the arm's hinge for the share f of the travel: by the
// unit quaternion (axis s, c) / l, l^2 = s^2 axis.axis + c^2. The axis stands square to
// the arm, so the turn is arm (1 - 2 s^2 axis.axis / l^2) + axis x arm 2 s c / l^2.
Vec3 ArmPosition(const Vec3& hinge, const Vec3& arm, const Vec3& axis, double length, double f, double travel)
{
    // Half the turn angle; the arc of the full turn equals the share of the travel. For an arm (0,
    // 0.5, 0), travel 0.2 and f = 1, th is -0.2, so the wheel turns 0.4 radians and rises by about
    // 0.195.
    const double th = -f * travel / (2 * length);
    const double s = FastSin(th), c = FastCos(th), ss = s * s * axis.Dot(axis);
    // The axis is shorter than 1 when the arm slopes, so the quaternion's squared length has to be
    // divided out.
    const double k = 2 / (ss + c * c);
    return arm * (1 - k * ss) + axis.Cross(arm) * (k * s * c) + hinge;
}

bool Same(const Vec3& a, const Vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

// f is the share of the travel, 0 at the mount position. An arm of no length has no axis to turn
// about, so the mount itself is returned.
Vec3 CARDYNAMICS::GetWheelPosAtDisplacement(int i, double f) const
{
    const Vec3& hinge = suspension[size_t(i)].hinge;
    Vec3 arm = wheels[size_t(i)].position - hinge;
    double L = arm.Length();
    if (L <= 1e-9) return wheels[size_t(i)].position;
    return ArmPosition(hinge, arm, Vec3(0, 0, 1).Cross(arm) / L, L, f, suspension[size_t(i)].travel);
}

// Same result as GetWheelPosAtDisplacement, but arm, length and axis are recomputed only when
// mount or hinge changes. f and travel are not cached and may differ on every call.
Vec3 CARDYNAMICS::WheelPosAt(int i, double f)
{
    assert(i >= 0 && i < wheelCount && i < 8);
    WheelArm& a = wheelArms[i];
    const Vec3& mount = wheels[size_t(i)].position;
    const Vec3& hinge = suspension[size_t(i)].hinge;
    if (!(Same(a.mount, mount) && Same(a.hinge, hinge)))
    {
        a.mount = mount;
        a.hinge = hinge;
        a.arm = mount - hinge;
        a.length = a.arm.Length();
        if (a.length > 1e-9) a.axis = Vec3(0, 0, 1).Cross(a.arm) / a.length;
    }
    if (a.length <= 1e-9) return mount;
    return ArmPosition(hinge, a.arm, a.axis, a.length, f, suspension[size_t(i)].travel);
}

Vec3 CARDYNAMICS::GetWheelWorldPosAt(int i, double f) const
{
    return RotateVector(chassisRotation, GetWheelPosAtDisplacement(i, f)) + refPosition;
}

Vec3 CARDYNAMICS::GetWheelWorldPos(int i) const
{
    const auto& s = suspension[size_t(i)];
    // A suspension without travel counts as undisplaced, which avoids a division by zero; 0.05 of
    // 0.2 gives 0.25.
    return GetWheelWorldPosAt(i, s.travel > 0 ? s.displacement / s.travel : 0);
}

// Angles are in degrees. Camber and toe are mirrored between even (left) and odd (right) wheels,
// while steering keeps its sign. WheelLocalRotation caches this result by these three inputs, so a
// new input here has to join its comparison too.
Quat CARDYNAMICS::GetWheelLocalRotation(int i) const
{
    const double d2r = M_PI / 180.0;
    const double side = (i % 2) ? 1.0 : -1.0;
    Quat S = Quat::AxisAngle({0, 0, 1}, -wheels[size_t(i)].steerAngle * d2r);
    Quat C = Quat::AxisAngle({1, 0, 0}, side * suspension[size_t(i)].camber * d2r);
    Quat T = Quat::AxisAngle({0, 0, 1}, side * suspension[size_t(i)].toe * d2r);
    return C * T * S;
}

// The returned reference points into the cache, and a later call for the same wheel may overwrite
// it.
const Quat& CARDYNAMICS::WheelLocalRotation(int i)
{
    assert(i >= 0 && i < wheelCount && i < 8);
    WheelTurn& t = wheelTurns[i];
    const double steer = wheels[size_t(i)].steerAngle;
    const CarSuspension& s = suspension[size_t(i)];
    if (!(t.steer == steer && t.camber == s.camber && t.toe == s.toe))
    {
        t.rotation = GetWheelLocalRotation(i);
        t.steer = steer;
        t.camber = s.camber;
        t.toe = s.toe;
    }
    return t.rotation;
}

namespace
{
Quat WheelRotation(const Quat& chassis, const Quat& local, const Quat& spin, int i)
{
    Quat q = chassis * local * spin;
    if (i % 2) q = q * Quat(0, 0, 1, 0); // right side wheels face outwards
    return q;
}
} // namespace

Quat CARDYNAMICS::GetWheelRotation(int i) const
{
    return WheelRotation(chassisRotation, GetWheelLocalRotation(i), wheels[size_t(i)].spin.orientation, i);
}

Quat CARDYNAMICS::WheelRotationNow(int i)
{
    return WheelRotation(chassisRotation, WheelLocalRotation(i), wheels[size_t(i)].spin.orientation, i);
}

// With the axles at x = 1.5 and -1 and the centre of mass at 0.5, the front carries 1.5 / 2.5 = 60
// percent. Axles at the same x give 0.
double CARDYNAMICS::FrontWeightPercent(int rearWheel) const
{
    assert(rearWheel >= 0 && size_t(rearWheel) < wheels.size());
    const double xf = wheels.front().position.x, xr = wheels[size_t(rearWheel)].position.x;
    // the lever rule: the closer the centre of mass to the front axle, the more the front carries
    return xf != xr ? (centerOfMass.x - xr) / (xf - xr) * 100 : 0.0;
}

double CARDYNAMICS::GetThrottleInput() const
{
    return vehicleType == VT_Car || vehicleType == VT_Sphere ? engine.throttle : hoverThrottle;
}

bool CARDYNAMICS::IsAbsActive() const
{
    if (!absOn) return false;
    // Looks at the first four wheels, or at no more than two when there are fewer than four.
    int n = std::min(wheelCount >= 4 ? 4 : 2, wheelCount);
    for (int i = 0; i < n; ++i)
        if (absActive[size_t(i)]) return true;
    return false;
}

bool CARDYNAMICS::IsTcsActive() const
{
    if (!tcsOn) return false;
    int n = std::min(wheelCount >= 4 ? 4 : 2, wheelCount);
    for (int i = 0; i < n; ++i)
        if (tcsActive[size_t(i)]) return true;
    return false;
}

bool CARDYNAMICS::IsBraking() const
{
    // Needed because SetBrake leaves 0.1 on the brakes of a wrecked car, which would otherwise
    // count as braking.
    if (damage >= 100) return false;
    for (const auto& b : brakes)
        if (b.brakeFactor > 0 || b.handbrakeFactor > 0) return true;
    return false;
}

void CARDYNAMICS::SetThrottle(float x)
{
    float v = damage >= 100 ? 0.f : x * DamageFactor();
    if (vehicleType == VT_Car)
        engine.throttle = v;
    else
        hoverThrottle = v;
}

void CARDYNAMICS::SetBrake(float x)
{
    for (auto& b : brakes) b.brakeFactor = damage >= 100 ? 0.1 : x * DamageFactor();
}

void CARDYNAMICS::SetHandBrake(float x)
{
    for (auto& b : brakes) b.handbrakeFactor = damage >= 100 ? 0 : x * DamageFactor();
}

// Moves without turning: the body's rotation and velocity stay. The motion state is written too,
// so that it does not keep the old place.
void CARDYNAMICS::SetPosition(const Vec3& p)
{
    bodyLinear.position = p;
    if (body)
    {
        btTransform t = body->getWorldTransform();
        t.setOrigin(btVector3(float(p.x), float(p.y), float(p.z)));
        body->setWorldTransform(t);
        if (body->getMotionState()) body->getMotionState()->setWorldTransform(t);
    }
}

void CARDYNAMICS::ApplyForce(const Vec3& f)
{
    bodyLinear.force += f;
    camBounce.force += f * (bodyLinear.inverseMass * -0.0016 * camBounceForceMul);
}

// r is the lever from the centre of mass, in the same axes as f. camBounce is also pushed against
// r, in proportion to the size of the acceleration.
void CARDYNAMICS::ApplyForce(const Vec3& f, const Vec3& r)
{
    bodyLinear.force += f;
    bodyRotation.torque += r.Cross(f);
    Vec3 a = f * bodyLinear.inverseMass;
    camBounce.force += (r * (a.Length() * -0.0016) + a * -0.0016) * camBounceForceMul;
}

void CARDYNAMICS::UpdateWheelTransforms()
{
    for (int i = 0; i < wheelCount; ++i)
    {
        const auto& s = suspension[size_t(i)];
        wheelPosition[size_t(i)] = LocalToWorld(WheelPosAt(i, s.travel > 0 ? s.displacement / s.travel : 0));
        wheelOrientation[size_t(i)] = GetOrientation() * WheelLocalRotation(i);
    }
}

// Velocity of the wheel as a point of the rigid body: a yaw rate of 1 with the wheel 1.5 ahead
// adds 1.5 sideways.
void CARDYNAMICS::UpdateWheelVelocities()
{
    for (int i = 0; i < wheelCount; ++i)
        wheelVelocity[size_t(i)] =
            GetAngVelocity().Cross(wheelPosition[size_t(i)] - bodyLinear.position) + GetLinearVelocity();
}

void CARDYNAMICS::RefreshWheels()
{
    UpdateWheelTransforms();
    CastWheelRays();
}

// With two wheels each axle has one, and left equals right; otherwise axle 1 means wheels 2 and 3.
// An axle out of range leaves the outputs untouched, so callers have to preset them. For other
// counts the axle is not checked against wheelCount.
void GetAxleWheels(int axle, int wheelCount, int& left, int& right, std::string& name)
{
    static const char* names[4] = {"front", "rear", "rear2", "rear3"};
    if (wheelCount == 2)
    {
        if (axle < 0 || axle > 1) return;
        left = right = axle;
        name = names[axle];
        return;
    }
    if (axle < 0 || axle > 3) return;
    left = axle * 2;
    right = axle * 2 + 1;
    name = names[axle];
}

std::string FloatToText(float value, int precision, int width, char fill)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(precision) << std::setw(width) << std::setfill(fill) << value;
    return s.str();
}

namespace
{
// Each differential of the drive, named by its place, in the drive's order.
void PrintDifferentials(std::ostream& o, int drive, const CarDifferential (&diffs)[7])
{
    struct Row
    {
        const char* name;
        int diff;
    };
    static const std::vector<Row> none, fwd{{" front\n", 0}}, rwd{{" rear\n", 1}},
        awd{{" center\n", 2}, {" front\n", 0}, {" rear\n", 1}},
        six{{" 1 front\n", 0}, {" 2 rear\n", 1}, {" 3 rear2\n", 3}, {" 12 center\n", 2}, {" center2\n", 5}},
        eight{{" 1 front\n", 0}, {" 2 rear\n", 1},     {" 3 rear2\n", 3},  {" 4 rear3\n", 4},
              {" 12 center\n", 2}, {" 34 center2\n", 5}, {" center3\n", 6}};
    // A drive code not listed prints the heading alone.
    const std::vector<Row>& rows = drive == 3    ? fwd
                                   : drive == 12 ? rwd
                                   : drive == 15 ? awd
                                   : drive == 25 ? six
                                   : drive == 35 ? eight
                                                 : none;
    o << "___ Differential ___\n";
    for (const Row& r : rows)
    {
        o << r.name;
        diffs[r.diff].PrintDebugText(o);
    }
    o << "\n";
}
} // namespace

void CARDYNAMICS::PrintDebugText(std::ostream& o, bool general, bool brakesAndSuspension, bool wheelsOn,
                                 bool aero) const
{
    static const char* labels[8] = {" FL [^", " FR ^]", " RL [_", " RR _]", " RL2[_", " RR2_]", "", ""};
    // Detail level; without settings it is 0, and only the mass figures of the general part print.
    const int n = pSettings ? pSettings->carDbgTxtCnt : 0;
    o << std::fixed;
    if (general)
    {
        // y points left, so the sign is flipped to show right as positive.
        o << std::setprecision(2) << "com: W right+ " << -centerOfMass.y << " L front+ " << centerOfMass.x
          << " H up+ " << centerOfMass.z << "\n";
        int rear = wheelCount == 2 ? 1 : 2;
        double xf = wheels[0].position.x, xr = wheels[size_t(rear)].position.x;
        o << std::setprecision(0) << "mass: " << GetMass() << std::setprecision(2) << "  wh fr " << xf
          << "  rr " << xr << std::setprecision(1) << "  fr% " << FrontWeightPercent(rear) << "\n";
        const Mat3& I = bodyRotation.inertia;
        o << std::setprecision(0) << "inertia: roll " << I.m[0][0] << " pitch " << I.m[1][1] << " yaw "
          << I.m[2][2] << "\n\n";
        if (n > 1)
        {
            o << "in fluids: " << inFluids.size() << " wh:";
            for (const auto& l : wheelInFluids) o << " " << l.size();
            o << "\nwh fl H:";
            for (float d : wheelFluidDepth) o << " " << FloatToText(d, 1, 3);
            o << " \n\n";
        }
        if (n > 3)
        {
            engine.PrintDebugText(o);
            o << "\n";
            clutch.PrintDebugText(o);
            o << "\n";
            transmission.PrintDebugText(o);
            o << "\n";
        }
        if (n > 5) PrintDifferentials(o, drive, diffs);
    }
    if (brakesAndSuspension)
    {
        o << "\n\n\n\n";
        if (n > 4)
        {
            o << "___ Brake ___\n";
            for (int i = 0; i < wheelCount; ++i)
            {
                o << labels[i] << "\n";
                brakes[size_t(i)].PrintDebugText(o);
            }
        }
        if (n > 7)
        {
            o << "\n___ Suspension ___\n";
            for (int i = 0; i < wheelCount; ++i)
            {
                o << labels[i] << "\n";
                suspension[size_t(i)].PrintDebugText(o);
            }
        }
    }
    if (wheelsOn && n > 6)
    {
        o << "\n\n___Wheel___\n";
        for (int i = 0; i < wheelCount; ++i)
        {
            o << labels[i] << "\n";
            wheels[size_t(i)].PrintDebugText(o);
        }
    }
    if (aero && n > 0)
    {
        o << "___Aerodynamic___\n";
        o << "down: " << FloatToText(float(GetLiftFactor()), 2, 5)
          << "  drag: " << FloatToText(float(GetDragFactor()), 2, 4) << "\n";
        if (n > 2)
        {
            Vec3 t = GetTotalAeroForce();
            o << "total: " << FloatToText(float(t.x), 0, 5) << " " << FloatToText(float(t.y), 0, 4) << " "
              << FloatToText(float(t.z), 0, 6) << "\n";
            for (const auto& a : aeroDevices) a.PrintDebugText(o);
        }
        Vec3 F, T;
        for (const auto& a : aeroDevices)
        {
            // A copy, as GetForce is not const; 44.44 m/s is 160 km/h, and air from the front has
            // negative x.
            CarAero c = a;
            Vec3 f = c.GetForce(Vec3(-44.44, 0, 0), false);
            F += f;
            T += (a.position - centerOfMass).Cross(f);
        }
        o << std::setprecision(0) << "--at 160 kmh--\n"
          << "F: " << F.x << ", " << F.y << ", " << F.z << "\n"
          << "Tq: " << T.x << ", " << T.y << ", " << T.z << "\n";
    }
}
