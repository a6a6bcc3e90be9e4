/*
 * Holds one process-wide time step that callers read or replace.
 */
#include "FixedTimeStep.h"
#include <cassert>

namespace
{
double fixedTimeStep = 1.0 / 60.0;
}

double FixedTimeStep() { return fixedTimeStep; }

void SetFixedTimeStep(double seconds)
{
    assert(seconds > 0.0);
    fixedTimeStep = seconds;
}
