#pragma once
// One car's motion as the players exchange it: the vehicle's own net record.
#include "vehicle/CarNetState.h"

using CarState = CarUpdateMsg;
