#pragma once
#include "RotationalFrame.h"
#include "Spline.h"
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Crankshaft driven by the torque curve, braked by friction.
class CarEngine
{
public:
    CarEngine();

    double rpmLimit = 7800; // rev limiter, friction calibration point
    double idle = 0.02;     // smallest throttle
    double startRpm = 1000;
    double stallRpm = 350;
    double fuelConsumption = 1e-9; // per radian of crank rotation at full throttle
    double frictionFactor = 0.000328;
    double friction = 230;
    double mass = 200;
    Vec3 position;      // body axes
    Spline torqueCurve; // N m over rpm
    double throttle = 0;
    double clutchTorque = 0; // load of the clutch in this substep
    bool revLimited = false;
    RotationalFrame crank; // spins about x
    double frictionTorque = 0, combustionTorque = 0;
    bool stalled = false;
    double realPowTqMul = 1.0;
    std::string soundName = "engine";

    void SetTorqueCurve(double limit, const std::vector<std::pair<double, double>>& points);
    void ComputeForces();
    void ApplyForces() { crank.torque = Vec3(combustionTorque + frictionTorque - clutchTorque, 0, 0); }
    void Integrate(double dt) { crank.Integrate(dt); }
    double TorqueAt(double thr, double rpm) const { return rpm < 1 ? 0 : torqueCurve.Interpolate(rpm) * thr; }
    double AngularVelocity() const { return crank.angularVelocity.x; }
    double Rpm() const { return AngularVelocity() * 30.0 / M_PI; }
    void SetAngularVelocity(double w) { crank.SetAngularVelocity(Vec3(w, 0, 0)); }
    void PrintDebugText(std::ostream& o) const;
};

// Couples the crankshaft to the gearbox.
struct CarClutch
{
    double maxTorque = 336.53;
    double position = 0; // 0 open .. 1 closed
    bool locked = false;
    double lastTorque = 0, engineSpeed = 0, driveSpeed = 0;

    double GetTorque(double we, double wd)
    {
        engineSpeed = we;
        driveSpeed = wd;
        locked = true;
        double cap = position * maxTorque, t = (we - wd) * cap;
        if (t > cap)
        {
            t = cap;
            locked = false;
        }
        else if (t < -cap)
        {
            t = -cap;
            locked = false;
        }
        lastTorque = t;
        return t;
    }
    void PrintDebugText(std::ostream& o) const;
};
