#pragma once

// The framework's fixed time step in seconds: 1/60 at start; only input
// playback changes it. A recording's framerate is its reciprocal.
double FixedTimeStep();
void SetFixedTimeStep(double seconds);
