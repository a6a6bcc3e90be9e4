#pragma once
#include "Buoyancy.h"
#include "CarAero.h"
#include "CarDifferential.h"
#include "CarEngine.h"
#include "CarTransmission.h"
#include "CarView.h"
#include "CarWheel.h"
#include "CollisionContact.h"
#include "LinearFrame.h"
#include "TrackEnv.h"
#include <btBulletDynamicsCommon.h>
#include <OgreVector.h>
#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

class CfgFile;
class PhysicsWorld;
class SimData;
struct BodyTag;
struct FluidBox;

enum VehicleType
{
    VT_Car = 0,
    VT_Spaceship,
    VT_Sphere,
    VT_Drone,
    VT_Hovercar,
    VT_Hovercraft
};

struct CarFuelTank
{
    double capacity = 0.0492, density = 730.0; // m3, kg/m3
    Vec3 position;
    double mass = 35.916, volume = 0.0492;
    void SetVolume(double v)
    {
        volume = v;
        mass = volume * density;
    }
    void SetDensity(double d)
    {
        density = d;
        mass = volume * density;
    }
};

struct MassParticle
{
    double mass;
    Vec3 position; // body axes
};

// Physics model of one vehicle; Bullet calls updateAction each internal step.
class CARDYNAMICS : public btActionInterface
{
public:
    CARDYNAMICS();
    ~CARDYNAMICS() override;
    CARDYNAMICS(const CARDYNAMICS&) = delete;
    CARDYNAMICS& operator=(const CARDYNAMICS&) = delete;

    // --- loading and set-up
    bool Load(SimData* game, CfgFile& cfg); // .car simulation keys
    void LoadCollision(CfgFile& cfg);       // "collision" section (read before Load)
    void SetWheelCount(int n);
    void SetDrive(const std::string& d);
    void AddMassParticle(double mass, const Vec3& pos);
    void AddAeroDevice(const Vec3& pos, double dragArea, double dragCoef, double liftArea, double liftCoef,
                       double efficiency);
    void UpdateMass();
    void BuildBody(const SimConfig* cfg, const TrackEnv* scene, PhysicsWorld* world, const Vec3& pos,
                   const Quat& rot);
    void RemoveBullet();

    // --- Bullet action
    void updateAction(btCollisionWorld* world, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}

    // --- stepping
    void Tick(double h, std::vector<double>& driveTorques);
    void UpdateBody();
    void SyncFromBullet();
    void CastWheelRays();
    bool HoldDamping();
    void RefreshWheels();

    // --- drivetrain
    void ShiftGear(int g);
    void UpdateTransmission(double dt);
    void UpdateDriveline(double dt, std::vector<double>& torques);
    int AutoShiftGear();
    double CalcDownshiftRpm(int g, double fluid) const;
    void ApplyEngineTorqueToBody();
    double DriveshaftSpeed();
    void DistributeTorque(double t, std::vector<double>& torques);
    double GetDrivenWheelSpeed() const;
    void UpdateAbs(int i, double normalForce);
    void UpdateTcs(int i, double normalForce);

    // --- wheels
    Vec3 SuspensionForce(int i, double dt);
    struct TireContact // a wheel's contact frame and tire force in one substep
    {
        Vec3 n, l, f, tire; // normal, lateral, forward, tire force (x forward, y lateral)
        double vf = 0, vl = 0;
    };
    void TireForce(int i, double normalForce, const Quat& q, TireContact& t);
    Vec3 ApplyWheelForces(int i, double normalForce, const Quat& q, const TireContact& t);
    void UpdateWheel(double dt, double driveTorque, int i, const Vec3& tireForce, const Quat& q);
    void UpdateWheelContacts();
    void SetSteering(double value, double range);

    // --- air and fluids
    void ApplyAerodynamics();
    double GetDragFactor() const;
    double GetLiftFactor() const;
    Vec3 GetTotalAeroForce() const;
    void UpdateFluids();

    // --- special vehicles
    void HoverStep(double h);
    void SpaceshipStep(double h);
    void SphereStep(double h);

    // --- accessors
    Vec3 GetPosition() const { return bodyLinear.position; }
    Quat GetOrientation() const { return bodyRotation.orientation; }
    Vec3 GetLinearVelocity() const { return bodyLinear.Velocity(); }
    Vec3 GetAngVelocity() const { return bodyRotation.angularVelocity; }
    double GetSpeedAbs() const { return GetLinearVelocity().Length(); }
    double GetForwardSpeed() const
    {
        return GetLinearVelocity().Dot(RotateVector(GetOrientation(), {1, 0, 0}));
    }
    float GetMass() const { return float(1.0 / bodyLinear.inverseMass); }
    Vec3 GetDownVector() const { return RotateVector(GetOrientation(), {0, 0, -1}); }
    Vec3 GetEngineWorldPos() const { return RotateVector(GetOrientation(), engine.position) + refPosition; }
    Vec3 LocalToWorld(const Vec3& p) const
    {
        return RotateVector(GetOrientation(), p - centerOfMass) + bodyLinear.position;
    }
    Vec3 GetWheelPosAtDisplacement(int i, double f) const;
    Vec3 GetWheelWorldPosAt(int i, double f) const;
    Vec3 GetWheelWorldPos(int i) const;
    Quat GetWheelLocalRotation(int i) const;
    Quat GetWheelOrientation(int i) const { return chassisRotation * GetWheelLocalRotation(i); }
    Quat GetWheelRotation(int i) const;
    double GetSmoothedRpm() const { return smoothedRpm; }
    double GetThrottleInput() const;
    bool IsAbsOn() const { return absOn; }
    bool IsTcsOn() const { return tcsOn; }
    bool IsAbsActive() const;
    bool IsTcsActive() const;
    bool IsBraking() const;
    // Share of the weight on the front axle, percent: the centre of mass between wheel 0 and a rear wheel.
    double FrontWeightPercent(int rearWheel) const;
    float DamageFactor() const { return 1.f - std::max(damage - 50.f, 0.f) / 50.f * 0.6f; }
    int GetGear() const { return transmission.gear; }

    void SetThrottle(float x);
    void SetBrake(float x);
    void SetHandBrake(float x);
    void SetClutch(float x) { clutch.position = x; }
    void SetPosition(const Vec3& p);
    void SetAbsOn(bool b) { absOn = b; }
    void SetTcsOn(bool b) { tcsOn = b; }
    void SetAutoShift(bool b) { autoShift = b; }
    void SetAutoRear(bool b) { autoRear = b; }
    void ApplyForce(const Vec3& f);
    void ApplyForce(const Vec3& f, const Vec3& r);
    void ApplyTorque(const Vec3& t) { bodyRotation.torque += t; }
    void UpdateWheelTransforms();
    void UpdateWheelVelocities();
    void PublishView();      // at the end of each tick, simulation thread
    CarView GetView() const; // any thread
    void PrintDebugText(std::ostream& o, bool general, bool brakesAndSuspension, bool wheels,
                        bool aero) const;

    // --- links
    const SimConfig* pSettings = nullptr;
    const TrackEnv* pScene = nullptr;
    int wheelCount = 0;
    SimData* pGame = nullptr;
    std::vector<int> wheelRoadKind, wheelTerrainLayer, wheelSurfaceCode; // written by the wheel rays

    // --- collision hull (.car "collision")
    float collRadius = 0.3f, collRadius2Mul = 0.6f, collWidth = 0.5f, collHeight = 0.45f;
    float collOffsetH = 0, collOffsetW = 0, collOffsetL = 0, fluidTrigH = 0;
    float comOfsH = 0, comOfsL = 0;
    float collPosLFront = 1.9f, collPosLRear = -1.9f, collFriction = 0.4f;
    float collFrWMul = 0.2f, collFrHMul = 1.0f, collTopWMul = 0.8f;
    float collTopFr = 0.4f, collTopMid = -0.3f, collTopBack = -1.1f;
    float collTopFrHm = 0.2f, collTopMidHm = 0.4f, collTopBackHm = 0.2f, collFrontWm = 1.0f;
    float buoyX = 1.2f, buoyY = 0.7f, buoyZ = 0.4f, buoyMul = 1.0f;

    float damage = 0; // 0..100, 100 wrecked
    double steerValue = 0;
    LinearFrame camBounce; // camera bounce point mass
    Vec3 camHitImpulse;
    std::vector<float> wheelFluidDepth;
    std::vector<int> wheelFluidParticles;
    std::vector<float> wheelFluidDamage;
    BuoyHull buoyHull;
    Vec3 refPosition, chassisPosition;
    Quat chassisRotation;
    float flipInput = 0, boostInput = 0, boostFuel = 0, boostFuelStart = 0, boostValue = 0, fovBoost = 0;
    float hitDamping = 0;
    std::list<ForceField*> fieldEvents;
    std::list<FluidBox*> inFluids;
    std::vector<std::list<FluidBox*>> wheelInFluids;

    // --- collision feedback of the strongest hit (render axes)
    Ogre::Vector3 hitPos{0, 0, 0}, hitNormal{0, 0, 0}, hitDir{0, 0, 0};
    float hitFront = 0, hitSide = 0, hitTop = 0, hitSum = 0, hitTime = 0;
    float hitRate = 0, hitSpeed = 0, hitForce = 0, hitImpulse = 0, hitMaxA = 0, hitMaxB = 0;
    float crashStrength = 0; // the last crash's impact / 30, kept by the car's crash step
    Vec3 velPrev; // velocity before the step, for hit records

    double windTime = 0;
    int vehicleType = VT_Car;
    float sphereYaw = 0, hoverThrottle = 0, shipRollAngle = 0;

    // --- hover parameters
    float hovHAbove = 2.f, hovRayLen = 4.f, hovSteerForce = 25, hovSteerDamp = 10, hovSteerDampP = 14;
    float hovEngineForce = 18, hovEngineVelDec = 0.006f, hovEngineVelDecR = 0.04f, hovBrakeForce = 22;
    float hovDampAirRes = 42, hovDampSide = 2100, hovDampUp = 1050, hovDampDn = 3150, hovDampPMul = 2.86f;
    Vec3 hovAlignTq{21, 21, 21}, hovAlignTqP{42, 42, 32};
    float hovPitchTq = 30, hovRollTq = 0, hovRoll = 3, hovHeight = 0.9f;
    float hovDampUpH = 1, hovDampH = 15, hovFall = 50, hovRiseP = 200, hovRise = 150;

    // --- Bullet objects (for removal)
    btAlignedObjectArray<btCollisionShape*> shapes;
    btAlignedObjectArray<btActionInterface*> actions;
    btAlignedObjectArray<btTypedConstraint*> constraints;
    btAlignedObjectArray<btRigidBody*> bodies;

    LinearFrame bodyLinear;
    RotationalFrame bodyRotation;
    Vec3 centerOfMass;
    PhysicsWorld* pWorld = nullptr;
    btRigidBody* body = nullptr;
    btRigidBody* lastWheelBody = nullptr;

    CarFuelTank fuelTank;
    CarEngine engine;
    CarClutch clutch;
    CarTransmission transmission;
    CarDifferential diffs[7]; // front, rear, center, rear2, rear3, center2, center3
    std::vector<CarBrake> brakes;
    std::vector<CarWheel> wheels;
    int drive = 15;       // 3 FWD, 12 RWD, 15 AWD, 25 6WD, 35 8WD
    double clutchRpm = 0; // engine rpm the wheels impose in this gear
    double smoothedRpm = 0;
    float engineSoundVolMul = 1.f;
    std::string turboSound;
    float turboVolMax = 0.9f, turboVolIdle = 0.1f, turboRpmMin = 3500, turboRpmMax = 8000;
    bool autoClutch = true, autoShift = true, autoRear = true, shifted = true;
    int gearTo = 0;
    double lastClutch = 1.0, remainingShiftTime = 0, shiftDelay = 0.2;
    bool absOn = false, tcsOn = false;
    std::vector<int> absActive, tcsActive;
    std::vector<Vec3> wheelVelocity, wheelPosition;
    std::vector<Quat> wheelOrientation;
    std::vector<CollisionContact> wheelContacts;
    std::vector<CarSuspension> suspension;
    std::vector<CarAero> aeroDevices;
    std::list<MassParticle> massParticles;
    double maxSteerAngle = 45.0, flipPowMul = 0, angularDamping = 0.4;
    double rotDragRoll = 0, rotDragPitch = 0, rotDragYaw = 0, rotDragYaw2 = 0;
    double camBounceForceMul = 1.0;

private:
    // A wheel's local rotation with the angles it was made from: it is asked for every
    // substep, while steering changes at most once a tick and camber and toe on tuning.
    struct WheelTurn
    {
        double steer = std::nan(""), camber = 0, toe = 0;
        Quat rotation;
    };
    WheelTurn wheelTurns[8];
    const Quat& WheelLocalRotation(int i); // as GetWheelLocalRotation, on the simulation thread
    Quat WheelRotationNow(int i);          // as GetWheelRotation, on the simulation thread
    // A wheel's suspension arm with the mount and hinge it was made from, which change on tuning only.
    struct WheelArm
    {
        Vec3 mount{std::nan(""), 0, 0}, hinge;
        Vec3 arm, axis; // hinge to mount; the axis it turns about, unit
        double length = 0;
    };
    WheelArm wheelArms[8];
    Vec3 WheelPosAt(int i, double f); // as GetWheelPosAtDisplacement, on the simulation thread
    bool finalSubstep = true;         // only the last substep of a tick makes the aligning torques
    mutable std::mutex viewMutex;
    CarView view;                     // last published state
    std::vector<double> driveTorques; // per wheel, reused each substep
    std::vector<double> wheelLoads;   // per wheel normal force of the last substep
    TireContact tireContacts[8];      // per wheel, between a substep's rounds
    bool IsHoverKind() const
    {
        return vehicleType == VT_Drone || vehicleType == VT_Hovercar || vehicleType == VT_Hovercraft;
    }
    bool LoadEngine(CfgFile& c, int version, double& peakTorque);
    bool LoadGearbox(CfgFile& c);
    bool LoadDifferentials(CfgFile& c);
    bool LoadBrakesAndTank(CfgFile& c, int version);
    bool LoadSuspension(CfgFile& c, int version);
    bool LoadWheelsAndTires(CfgFile& c, int version);
    bool LoadMassesSteeringAero(CfgFile& c, int version);
    void LoadHover(CfgFile& c);
    void AddWheelTrigger(int i);
};

void GetAxleWheels(int axle, int wheelCount, int& left, int& right, std::string& name);
std::string FloatToText(float value, int precision, int width, char fill = ' ');
