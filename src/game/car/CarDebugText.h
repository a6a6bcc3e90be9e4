#pragma once
#include <string>

struct CarView;

// The HUD's surface text of a car: per wheel a tag of the ground under it
// (terrain layer, road or pipe material) and, with details, the surface's grip values.
std::string WheelSurfaceText(const CarView& v, int wheels, bool details);
