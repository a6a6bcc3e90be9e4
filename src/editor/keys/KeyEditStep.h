#pragma once

// Continuous key edits scale with the frame: step = 20 x dt x k, k 0.05 with Shift,
// else 4 with Ctrl, else 1. The frame time is clamped to 0 .. 0.1 s first, so a stall
// or a clock going back never makes one huge or negative step.
float KeyEditStep(float frameDt, bool shift, bool ctrl);

// A size or factor changed by a held key: value x (1 + dir x step x rate), the factor
// kept at least 0.01 and the result at least `least`, so that no number of steps makes
// the value reach zero or go negative.
float ScaleByStep(float value, float step, float rate, int dir, float least = 0.01f);

// The picked index of a list of count items after a wheel turn: notches away from the
// user go back by step each, wrapping; from -1 (none) one notch towards the user picks 0.
int WheelPicked(int picked, int count, int wheel, int step);
