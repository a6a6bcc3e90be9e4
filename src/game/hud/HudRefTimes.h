#pragma once
#include <string>
#include <vector>

struct CheckSphere;
namespace vl
{
class TrackGhost;
class CarsXml;
} // namespace vl

// The reference pace of a track: when its reference lap (the track ghost) first
// enters each checkpoint, 0 for one it never enters, and its whole time.
struct RefTimes
{
    std::vector<float> chk; // per road checkpoint; empty without a ghost of 1 s or more
    float total = 1.f;
};
RefTimes TrackGhostChkTimes(const vl::TrackGhost& ghost, const std::vector<CheckSphere>& chks);

// A car's time factor from the cars table: its "easy" factor in the easy
// simulation, its normal one otherwise; 1 for a car the table lacks.
float CarTimeFactor(const vl::CarsXml* cars, const std::string& car, const std::string& simMode);
