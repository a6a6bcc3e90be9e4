#pragma once
// Working state of a road rebuild, shared by the rebuild and the segment builder.
#include "common/road/SplineRoad.h"

// Per-LOD lists, one entry per point.
struct SplineRoad::LodLists
{
    int lod = 0, c = 1; // LOD (4 for pace) and width-step divisor
    float lenDiv = 1.f; // length divisor
    bool lod0 = false, pace = false;
    std::vector<int> il, iwW;
    std::vector<char> newMrg, equal;
    std::vector<float> cumLen, segLen;
    std::vector<std::vector<int>> rows; // width steps of rows -1 .. il+1
    float runLen = 0.f, acc = 0.f;
    int mrgGroups = 0;
};

// Working state of one rebuild.
struct SplineRoad::BuildState
{
    int n = 0, from = 0, to = 0;
    bool widen = false, full = false, collideAll = false;
    // statistics accumulator
    float total = 0.f, notTer = 0.f, pipeLen = 0.f, onPipeLen = 0.f, sumLW = 0.f;
    float hiY = -1000000.f, loY = 1000000.f, bankSum = 0.f, bankMax = 0.f;
    bool valid = false;
    RoadGroup grp; // merge buffers
    void ResetStats()
    {
        total = notTer = pipeLen = onPipeLen = sumLW = bankSum = bankMax = 0.f;
        hiY = -1000000.f, loY = 1000000.f;
        valid = false;
    }
};

// Values of the segment being built.
struct SplineRoad::SegCtx
{
    RoadSegFlags f;
    int il = 1; // length steps at this LOD
    float skirtLen = 0.f, skirtH = 0.f, skirtStep = 0.f;
    float yaw0 = 0.f, roll0 = 0.f, dYaw = 0.f, dRoll = 0.f;
    float l0 = 0.f, l1 = 0.f, ratio = 1.f; // texture length
    float p0 = 0.f, p1 = 0.f;              // pipe amounts of the two points
};
