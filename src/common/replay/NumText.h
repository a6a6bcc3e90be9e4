#pragma once
#include "common/gui/TextFormat.h"
#include <string>

namespace vl
{
// "-:--" for 0, else minutes and whole seconds: 65.7 gives 1:05.
std::string formatTimeMinSec(float t);
} // namespace vl
