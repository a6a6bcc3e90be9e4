/*
 * Builds a curve from points kept sorted by x and reads it by linear interpolation, with flat or
 * extended ends outside the range.
 */
#include "LinearInterp.h"
#include <algorithm>

void LinearInterp::AddPoint(double x, double y)
{
    points.emplace_back(x, y);
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

double LinearInterp::Interpolate(double x) const
{
    const size_t n = points.size();
    if (n == 0) return empty;
    if (n == 1) return points[0].second;
    auto slopeOf = [&](size_t i)
    {
        double dx = points[i + 1].first - points[i].first;
        return dx == 0 ? 0.0 : (points[i + 1].second - points[i].second) / dx;
    };
    // With extended ends the last segment's slope goes on: points (0, 1) and (10, 2) give 2.5 at x
    // = 15.
    if (x >= points[n - 1].first)
        return constantEnds ? points[n - 1].second
                            : points[n - 1].second + (x - points[n - 1].first) * slopeOf(n - 2);
    if (x <= points[0].first)
        return constantEnds ? points[0].second : points[0].second + (x - points[0].first) * slopeOf(0);
    size_t lo = 0, hi = n - 1;
    // Keeps points[lo].x <= x < points[hi].x: for points at 0, 10 and 20 and x = 12, mid = 1 moves
    // lo to 1 and the search ends.
    while (hi - lo > 1)
    {
        size_t mid = (lo + hi) / 2;
        if (x < points[mid].first)
            hi = mid;
        else
            lo = mid;
    }
    double dx = points[hi].first - points[lo].first;
    if (dx == 0) return points[lo].second;
    return points[lo].second + (x - points[lo].first) / dx * (points[hi].second - points[lo].second);
}
