#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// Piecewise linear curve over sorted points: the suspension factor curves.
class LinearInterp
{
public:
    explicit LinearInterp(double emptyValue = 1.0) : empty(emptyValue) {}

    void AddPoint(double x, double y);
    void Clear() { points.clear(); }
    void SetConstantEnds(bool on) { constantEnds = on; }
    double Interpolate(double x) const;
    size_t Size() const { return points.size(); }

private:
    std::vector<std::pair<double, double>> points; // sorted by x
    bool constantEnds = true;
    double empty; // value of an empty curve
};
