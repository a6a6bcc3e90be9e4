#pragma once
#include "CarTire.h"
#include "LinearInterp.h"
#include "RotationalFrame.h"
#include <ostream>

struct CarWheel
{
    CarWheel() { SetInertia(10); }

    Vec3 position;           // mount point, body axes
    double rollHeight = 0.9; // where contact forces act, share of the radius
    double steer = 0;        // steering factor
    double mass = 18.1;
    RotationalFrame spin; // turns about y
    double rollingResistanceLinear = 0.013;
    double rollingResistanceQuadratic = 6.5e-6;
    double friction = 1.0;
    double inertia = 10;
    double steerAngle = 0; // degrees
    double radius = 0.3;
    double rayLength = 1.5;
    double alignTorque = 0;
    double prevSpin = 0;
    double camberAngle = 0; // degrees, from the last contact
    TireState tireState;
    double fluidSpinDamping = 0;

    double Spin() const { return spin.angularVelocity.y; }
    void SetSpin(double w) { spin.SetAngularVelocity(Vec3(0, w, 0)); }
    void SetInertia(double i)
    {
        inertia = i;
        spin.SetInertia(Mat3::Diagonal(i, i, i));
    }
    void SetTorque(double t)
    {
        spin.torque = Vec3(0, t, 0);
        prevSpin = Spin();
    }
    double RollingResistance(double w, double surfaceRes) const
    {
        double r = w * w * rollingResistanceQuadratic + surfaceRes * rollingResistanceLinear;
        return w < 0 ? -r : r;
    }
    void PrintDebugText(std::ostream& o) const;
};

struct CarSuspension
{
    Vec3 hinge;                           // arm hinge, body axes
    double springConstant = 50000;        // N/m
    double bounce = 2588, rebound = 2600; // N s/m
    double travel = 0.19;
    double antiRoll = 8000; // N/m against the axle partner
    LinearInterp damperFactors{1.0}, springFactors{1.0};
    double camber = -0.5, caster = 0.28, toe = 0; // degrees
    double overtravel = 0;
    double displacement = 0; // 0 .. travel
    double velocity = 0;     // -5 .. 5 m/s
    double force = 0;

    double Update(double dt, double d); // returns the push (positive up)
    void PrintDebugText(std::ostream& o) const;
};
