#pragma once
#include <ostream>

// Splits an input torque over two sides with a limited-slip lock.
struct CarDifferential
{
    double finalDrive = 4.1;
    double antiSlip = 600.0;              // locking factor and largest locking torque
    double antiSlipTorque = 0;            // when > 0 the factor follows the input torque
    double antiSlipTorqueDecelFactor = 0; // share of it while decelerating
    double torqueSplit = 0.5;             // share sent to side 2
    double side1Speed = 0, side2Speed = 0;
    double side1Torque = 0, side2Torque = 0;

    double ComputeWheelTorques(double t);
    double OutSpeed() const { return (side1Speed + side2Speed) * finalDrive * 0.5; }
    void PrintDebugText(std::ostream& o) const;
};

// Disc brake of one wheel with a handbrake share.
struct CarBrake
{
    double friction = 0.73;
    double maxPressure = 4000000; // file max-pressure times bias
    double radius = 0.14, area = 0.015;
    double bias = 0.5;
    double handbrake = 0;   // handbrake share
    double brakeFactor = 0; // input 0..1, cleared by ABS
    double handbrakeFactor = 0;
    bool locked = false;
    double lastTorque = 0;

    double GetTorque()
    {
        double f = brakeFactor > handbrakeFactor * handbrake ? brakeFactor : handbrakeFactor * handbrake;
        lastTorque = f * bias * maxPressure * area * friction * radius;
        return lastTorque;
    }
    void PrintDebugText(std::ostream& o) const;
};
