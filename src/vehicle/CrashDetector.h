#pragma once

// Finds impacts in the car's hit force: a rate of change above the threshold
// starts one, the first rate not above its peak ends it and reports the peak.
struct CrashDetector
{
    float prevValue = 0;   // value of the previous update
    float peak = 0;        // highest rate of the running impact, 0 when none
    float impact = 0;      // the peak on the tick an impact ends, else 0
    float threshold = 200; // the car lowers it to 1 after its first update

    void Update(float value, float dt);
};

// Suspension knock: a knock starts when the suspension velocity stays at the
// start threshold for the start delay and ends when it stays at or below the
// end threshold for the end delay.
struct WheelBumpDetector
{
    enum State
    {
        Starting = 0,
        Knock = 1,
        Ending = 2,
        Idle = 3
    };

    int state = Idle, prevState = Idle;
    float startDelay = 0.01f, startThreshold = 0.8f;
    float endDelay = 0.01f, endThreshold = 0.f;
    float startTimer = 0, endTimer = 0;
    float startValue = 0, endValue = 0; // displacement fraction at start and end

    void Update(float velocity, float value, float dt);
    bool JustEnded() const { return state == Idle && prevState != Idle; }
};
