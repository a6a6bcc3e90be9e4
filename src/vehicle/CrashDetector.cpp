/*
 * Two small per-tick state machines that reduce a changing signal to single events: hit force to
 * impact peaks, suspension velocity to knocks.
 */
#include "CrashDetector.h"

void CrashDetector::Update(float value, float dt)
{
    // Positive when the value falls, so a rising force starts no impact.
    const float rate = dt > 0 ? (prevValue - value) / dt : 0.f; // a frozen tick has no rate
    impact = 0;
    if (rate > threshold && peak == 0)
        peak = rate;
    else if (peak > 0)
    {
        if (rate > peak)
            peak = rate;
        else
        {
            // With threshold 200, rates of 300, 500 and 400 report 500 on the third update.
            impact = peak;
            peak = 0;
        }
    }
    prevValue = value;
}

void WheelBumpDetector::Update(float velocity, float value, float dt)
{
    prevState = state;
    if (state == Idle)
    {
        if (velocity < startThreshold) return;
        startTimer = startDelay;
        startValue = value;
        state = Starting;
    }
    // A start falls through to here, so its first tick already counts towards the delay.
    if (state == Starting)
    {
        if (velocity < startThreshold)
        {
            state = Idle;
            return;
        }
        startTimer -= dt;
        if (startTimer <= 0)
        {
            endTimer = endDelay;
            state = Knock;
        }
        return;
    }
    if (state == Knock)
    {
        if (velocity > endThreshold) return;
        state = Ending;
    }
    if (state == Ending)
    {
        if (velocity > endThreshold)
        {
            state = Knock;
            return;
        }
        endTimer -= dt;
        if (endTimer <= 0)
        {
            endValue = value;
            state = Idle;
        }
    }
}
