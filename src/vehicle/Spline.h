#pragma once
#include <utility>
#include <vector>

// Cubic spline through points sorted by x, with given end slopes (the torque curve).
class Spline
{
public:
    void AddPoint(double x, double y);
    void Clear();
    double Interpolate(double x) const; // computes the second derivatives on first use
    double LastSlope() const { return slope; }
    bool Empty() const { return points.empty(); }
    const std::vector<std::pair<double, double>>& Points() const { return points; }

private:
    void ComputeDerivatives() const;

    std::vector<std::pair<double, double>> points; // sorted by x
    mutable std::vector<double> y2;                // second derivatives
    double startSlope = 0, endSlope = 0;
    mutable bool derived = false;
    mutable double slope = 0; // slope of the last interpolation
};
