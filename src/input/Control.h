#pragma once
#include "InputTypes.h"
#include <string>
#include <vector>

namespace ICS
{
class Channel;

// A named value in 0..1 that keys push, axes set and auto-reverse pulls back.
class Control
{
public:
    Control(const std::string& name, bool autoChangeDirectionOnLimitsAfterStop,
            bool autoReverseToInitialValue, float initialValue, float stepSize, float stepsPerSeconds,
            bool axisBindable, bool inverted);

    void setValue(float v); // clamped; attached channels follow
    float getValue() const { return value; }
    void update(float dt); // dt in seconds

    void setChangingDirection(int direction); // holds it and queues it for the next update
    int getChangingDirection() const { return changingDirection; }
    void clearChangingDirection(int direction) { changingDirection &= ~direction; }
    const std::vector<int>& getPendingDirections() const { return pendingDirections; }

    void attachToChannel(Channel* channel, ChannelDirection direction, float percentage);
    const std::vector<Channel*>& getAttachedChannels() const { return channels; }

    const std::string& getName() const { return name; }
    float getInitialValue() const { return initialValue; }
    float getStepSize() const { return stepSize; }
    float getStepsPerSecond() const { return stepsPerSeconds; }
    bool getAutoChangeDirectionOnLimitsAfterStop() const { return autoChangeDirectionOnLimitsAfterStop; }
    bool getAutoReverse() const { return autoReverseToInitialValue; }
    bool isAxisBindable() const { return axisBindable; }
    bool getInverted() const { return inverted; }
    bool getIgnoreAutoReverse() const { return ignoreAutoReverse; }
    void setIgnoreAutoReverse(bool on) { ignoreAutoReverse = on; }
    void setName(const std::string& n) { name = n; }
    void setInitialValue(float v) { initialValue = v; }
    void setStepSize(float v) { stepSize = v; }
    void setStepsPerSecond(float v) { stepsPerSeconds = v; }
    void setAutoReverse(bool on) { autoReverseToInitialValue = on; }
    void setAutoChangeDirectionOnLimitsAfterStop(bool on) { autoChangeDirectionOnLimitsAfterStop = on; }
    void setAxisBindable(bool on) { axisBindable = on; }
    void setInverted(bool on) { inverted = on; }

private:
    float speed() const { return stepSize * stepsPerSeconds; }
    void move(float factor, float time);
    void autoReverseStep(float time);

    bool inverted;
    float value; // unclamped until its first change
    float initialValue;
    std::string name;
    float stepSize;
    float stepsPerSeconds;
    bool autoReverseToInitialValue;
    bool ignoreAutoReverse = false; // an axis holds the value
    bool autoChangeDirectionOnLimitsAfterStop;
    bool axisBindable;
    int changingDirection = STOP;       // held directions, bits
    std::vector<Channel*> channels;     // not owned, attachment order
    std::vector<int> pendingDirections; // since the last update
};
} // namespace ICS
