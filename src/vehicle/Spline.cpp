/*
 * Keeps points sorted by x and interpolates between them with cubics whose second derivatives come
 * from a tridiagonal system. Changing the points only clears a flag; the next Interpolate that
 * needs the system solves it. Const calls thus write to the object, so threads sharing one spline
 * must take turns.
 */
#include "Spline.h"
#include <algorithm>

void Spline::AddPoint(double x, double y)
{
    points.emplace_back(x, y);
    derived = false;
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void Spline::Clear()
{
    points.clear();
    derived = false;
}

void Spline::ComputeDerivatives() const
{
    const size_t n = points.size();
    y2.assign(n, 0.0);
    derived = true;
    if (n < 2) return;
    std::vector<double> lo(n, 0), di(n, 0), up(n, 0), rhs(n, 0);
    auto X = [&](size_t i) { return points[i].first; };
    auto Y = [&](size_t i) { return points[i].second; };
    double h0 = X(1) - X(0);
    di[0] = h0 / 3;
    up[0] = h0 / 6;
    // The first row ties the curve's slope at the first point to startSlope, as the last row does
    // with endSlope.
    rhs[0] = (Y(1) - Y(0)) / h0 - startSlope;
    for (size_t i = 1; i + 1 < n; ++i)
    {
        lo[i] = (X(i) - X(i - 1)) / 6;
        di[i] = (X(i + 1) - X(i - 1)) / 3;
        up[i] = (X(i + 1) - X(i)) / 6;
        rhs[i] = (Y(i + 1) - Y(i)) / (X(i + 1) - X(i)) - (Y(i) - Y(i - 1)) / (X(i) - X(i - 1));
    }
    double hn = X(n - 1) - X(n - 2);
    lo[n - 1] = hn / 6;
    di[n - 1] = hn / 3;
    rhs[n - 1] = endSlope - (Y(n - 1) - Y(n - 2)) / hn;
    for (size_t i = 1; i < n; ++i) // forward elimination
    {
        double m = lo[i] / di[i - 1];
        di[i] -= m * up[i - 1];
        rhs[i] -= m * rhs[i - 1];
    }
    y2[n - 1] = rhs[n - 1] / di[n - 1];
    // Back substitution from n - 2 down to 0; testing before the decrement ends the loop without
    // an unsigned index passing below zero.
    for (size_t i = n - 1; i-- > 0;) y2[i] = (rhs[i] - up[i] * y2[i + 1]) / di[i];
}

double Spline::Interpolate(double x) const
{
    if (points.empty()) return 0;
    if (points.size() == 1)
    {
        slope = 0;
        return points[0].second;
    }
    if (!derived) ComputeDerivatives();
    size_t lo = 0, hi = points.size() - 1;
    // Narrows down to two neighbouring points: with x values 0, 10, 20, 30, an x of 12 gives lo =
    // 1, hi = 2. Outside the range an end interval remains, whose cubic is extended.
    while (hi - lo > 1)
    {
        size_t mid = (lo + hi) / 2;
        if (x < points[mid].first)
            hi = mid;
        else
            lo = mid;
    }
    double xl = points[lo].first, xh = points[hi].first, yl = points[lo].second, yh = points[hi].second;
    double h = xh - xl;
    if (h == 0) return yl; // equal x: the interval has no width
    double a = (xh - x) / h, b = 1 - a;
    slope = (yh - yl) / h - (3 * a * a - 1) / 6 * h * y2[lo] + (3 * b * b - 1) / 6 * h * y2[hi];
    return a * yl + b * yh + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * h * h / 6;
}
