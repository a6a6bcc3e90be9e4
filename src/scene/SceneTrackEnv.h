#pragma once
#include "vehicle/TrackEnv.h"

namespace vl
{
class Scene;
class FluidsXml;
} // namespace vl

// What the car dynamics read of a track's scene: wind, height fog and its damage, the
// terrain layers' damage, the gravity of its fields, whether it has fluids (with a
// fluids table to say what they are).
TrackEnv TrackEnvOf(const vl::Scene& scene, const vl::FluidsXml* fluids);
