#pragma once
#include "VecMath.h"
#include <string>
#include <vector>

// Last tire evaluation of one wheel.
struct TireState
{
    double slip = 0, slipAngle = 0;         // slip ratio, slip angle (deg)
    double slipNorm = 0, slipAngleNorm = 0; // over the peak values
    double fxShare = 0, combinedSlip = 0;
    double fyShare = 0, combinedSlipAngle = 0;
    double friction = 0, unused = 0;
    double fx = 0, fxMax = 0, fxRaw = 0;
    double fy = 0, fyMax = 0, fyRaw = 0;
    double load = 0; // kN, after the cap
};

// Magic Formula (1989) tire: load in kN, slip ratio in %, angles in degrees.
class CarTire
{
public:
    std::vector<double> b = std::vector<double>(11, 0.0); // longitudinal b0..b10
    std::vector<double> a = std::vector<double>(15, 0.0); // lateral a0..a10, a111, a112, a12, a13
    std::vector<double> c = std::vector<double>(18, 0.0); // aligning c0..c17
    std::vector<double> peakSlipRatio;                    // per load (i + 1) * 0.5 kN
    std::vector<double> peakSlipAngle;                    // degrees, same loads
    std::string name;
    int fromUser = 0; // 1 when read from the user folder

    double LongitudinalForce(double slipRatio, double fz, double mu, double& peak) const;
    double LateralForce(double alpha, double fz, double gamma, double mu, double& peak) const;
    double AligningTorque(double alpha, double fz, double gamma, double mu, double& peak) const;

    // x longitudinal force, y lateral force, z aligning torque (0 unless `aligning`: it
    // moves nothing, so the car asks for it in a tick's last substep only).
    Vec3 GetForce(double normalForce, double mu, const Vec3& patchVelocity, double patchSpeed,
                  double camberRad, TireState* state, bool aligning = true) const;

    void LookupPeakSlip(double normalForce, double& ratio, double& angle) const;
    void FindPeakSlip(double fz, int steps, double& ratio, double& angle) const;
    void BuildSlipTables(int n);
    bool HasValidPeaks() const; // every table entry non-zero and finite
};

const CarTire& DefaultTire();
