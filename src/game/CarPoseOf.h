#pragma once
#include "common/replay/CarPose.h"

struct CarView;

// The display pose of a simulated car from its published view, in render axes.
vl::CarPose CarPoseOf(const CarView& view, int wheels);
