/*
 * Moves a control's value through keys, direct setting and auto-reverse, and passes each change on
 * to the attached channels. Directions are queued and also held as bits; an update spends its time
 * on the queue first, otherwise on the held bits, otherwise on the way back to the initial value.
 * All these paths end in setValue, which clamps.
 */
#include "Control.h"
#include "Channel.h"
#include <algorithm>
#include <cassert>

namespace ICS
{
namespace
{
// An unbounded speed for no time is no distance (not inf * 0 = NaN).
float distance(float speed, float time)
{
    if (speed == 0.f || time == 0.f) return 0.f;
    return speed * time;
}
} // namespace

Control::Control(const std::string& name, bool autoChangeDirectionOnLimitsAfterStop,
                 bool autoReverseToInitialValue, float initialValue, float stepSize, float stepsPerSeconds,
                 bool axisBindable, bool inverted)
    : inverted(inverted), value(initialValue), initialValue(initialValue), name(name), stepSize(stepSize),
      stepsPerSeconds(stepsPerSeconds), autoReverseToInitialValue(autoReverseToInitialValue),
      autoChangeDirectionOnLimitsAfterStop(autoChangeDirectionOnLimitsAfterStop), axisBindable(axisBindable)
{
}

void Control::setValue(float v)
{
    // std::min hands a NaN through, as its comparison is false; the negated test below then turns
    // it into 0.
    v = std::min(v, 1.f);
    if (!(v > 0.f)) v = 0.f; // NaN too
    const float previous = value;
    value = v;
    if (v == previous) return;
    for (Channel* c : channels) c->update();
}

void Control::move(float factor, float time)
{
    if (factor == 0.f) return;
    setValue(value + factor * distance(speed(), time));
}

void Control::update(float dt)
{
    if (!pendingDirections.empty())
    {
        const long moving =
            std::count_if(pendingDirections.begin(), pendingDirections.end(), [](int d) { return d != 0; });
        // Moves share the time: two presses in 0.02 s get 0.01 s each. The max avoids dividing by
        // zero when only STOPs are queued.
        const float part = dt / std::max<long>(moving, 1);
        // The loop owns its list, so a direction queued while channels react waits for the next
        // update.
        const std::vector<int> pending = std::move(pendingDirections);
        pendingDirections.clear();
        for (int d : pending)
        {
            if (d != 0)
                move(directionFactor(d), part);
            else
                autoReverseStep(part);
        }
    }
    else if (changingDirection != STOP)
        move(directionFactor(changingDirection), dt);
    else
        autoReverseStep(dt);
}

void Control::autoReverseStep(float time)
{
    if (!autoReverseToInitialValue || ignoreAutoReverse || value == initialValue) return;
    const float d = distance(speed(), time);
    if (value > initialValue)
    {
        // Never passes the initial value: from 0.6 with d 0.2 and initial value 0.5, v is 0.4 and
        // 0.5 is set.
        const float v = value - d;
        setValue(v > initialValue ? v : initialValue);
    }
    else
    {
        const float v = value + d;
        setValue(v < initialValue ? v : initialValue);
    }
}

void Control::setChangingDirection(int direction)
{
    // Clearing the held bit leaves the queue alone, so a tap released before the next update still
    // moves the value.
    changingDirection |= direction;
    pendingDirections.push_back(direction);
}

void Control::attachToChannel(Channel* channel, ChannelDirection direction, float percentage)
{
    assert(channel);
    channels.push_back(channel);
    channel->addControl(this, direction, percentage);
}
} // namespace ICS
