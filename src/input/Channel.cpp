/*
 * Turns the state of attached controls into one filtered value. Update sums the controls into a
 * raw value, setValue stores it and tells the listeners, and getValue maps it through a piecewise
 * linear curve. Filter intervals bend that curve by adding sampled points, which stay sorted by x.
 */
#include "Channel.h"
#include "Control.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace ICS
{
namespace
{
// More samples than this per interval means a step too fine to be meant.
const float MIN_INCREMENT = 1e-4f;
} // namespace

bool FilterInterval::operator==(const FilterInterval& o) const
{
    return startX == o.startX && startY == o.startY && midX == o.midX && midY == o.midY && endX == o.endX &&
           endY == o.endY && step == o.step;
}

Channel::Channel(int number) : number(number)
{
    // The starting curve is the identity: raw 0.3 reads as 0.3.
    points = {{0.f, 0.f}, {1.f, 1.f}};
    intervals.push_back(BASE_INTERVAL);
}

bool Channel::addFilterInterval(float startX, float startY, float midX, float midY, float endX, float endY,
                                float step)
{
    const float increment = step / (endX - startX);
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (!(increment >= MIN_INCREMENT)) // zero, negative, NaN or endless
    {
        LogO("Input: channel " + std::to_string(number) +
             " refuses a filter interval whose step does not advance (step / (endX - startX) too small, "
             "negative or not a number)");
        return false;
    }
    intervals.push_back({startX, startY, midX, midY, endX, endY, step});
    // Samples a quadratic Bezier curve backwards, from the end point at t = 0 to the start at t =
    // 1. With x values 0, 0.5 and 1, t = 0.25 gives x = 0.1875 + 0.5625 = 0.75.
    for (float t = 0.f; t <= 1.f; t += increment)
    {
        const float x = t * t * startX + 2 * t * (1 - t) * midX + (1 - t) * (1 - t) * endX;
        const float y = t * t * startY + 2 * t * (1 - t) * midY + (1 - t) * (1 - t) * endY;
        insertPoint(x, y, endX);
    }
    return true;
}

// Between the first pair that brackets x strictly; the last point pairs with endX.
void Channel::insertPoint(float x, float y, float endX)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        const float upper = i + 1 < points.size() ? points[i + 1].first : endX;
        // Strict on both sides, so a sample on an existing x is dropped and no segment gets zero
        // width.
        if (points[i].first < x && x < upper)
        {
            points.insert(points.begin() + i + 1, {x, y});
            return;
        }
    }
}

float Channel::getValue() const
{
    // The ends bypass the curve; 1 would otherwise match no segment, as each excludes its upper x.
    if (value == 0.f || value == 1.f) return value;
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        const float x0 = points[i].first, y0 = points[i].second;
        const float x1 = points[i + 1].first, y1 = points[i + 1].second;
        if (x0 <= value && value < x1)
        {
            // Between (0, 0) and (0.5, 0.2), a raw 0.25 gives 0.1.
            const float y = y0 - (x0 - value) * (y0 - y1) / (x0 - x1);
            return y > 0.f ? std::min(y, 1.f) : 0.f;
        }
    }
    return -1.f;
}

void Channel::setValue(float raw)
{
    // Read before the new raw value is stored, because getValue works from the stored one.
    const float previous = getValue();
    value = raw;
    if (raw == previous) return;
    const float current = getValue();
    const std::vector<ChannelListener*> told = channelListeners; // a listener may add listeners
    for (ChannelListener* l : told) l->onChannelChanged(this, current, previous);
}

void Channel::update()
{
    if (attachments.empty()) return;
    float raw = attachments.front().control->getInitialValue();
    for (const ChannelAttachment& a : attachments)
    {
        const float sign = a.direction == DIRECT ? 1.f : -1.f;
        // Each control adds its signed, weighted distance from its own initial value. A lone
        // inverse control with weight 1, moved from 0.5 to 0.8, gives 0.5 - 0.3 = 0.2.
        raw += sign * a.percentage * (a.control->getValue() - a.control->getInitialValue());
    }
    setValue(raw);
}

void Channel::addControl(Control* control, ChannelDirection direction, float percentage)
{
    assert(control);
    // Order matters: the first control attached supplies the base value in update.
    attachments.push_back({direction, percentage, control});
}

ChannelAttachment Channel::getControlAttachment(const Control* control) const
{
    for (const ChannelAttachment& a : attachments)
        if (a.control == control) return a;
    return {};
}
} // namespace ICS
