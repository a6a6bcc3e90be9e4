#pragma once
#include "ChannelListener.h"
#include "InputTypes.h"
#include <utility>
#include <vector>

namespace ICS
{
class Control;

// One quadratic Bezier stretch of a response curve, as stored in the controller file.
struct FilterInterval
{
    float startX, startY, midX, midY, endX, endY, step;
    bool operator==(const FilterInterval& o) const;
};

// The identity curve every channel starts with; never written to files.
const FilterInterval BASE_INTERVAL = {0.f, 0.f, 0.5f, 0.5f, 1.f, 1.f, 0.2f};

struct ChannelAttachment
{
    ChannelDirection direction = DIRECT;
    float percentage = 0.f;
    Control* control = nullptr; // not owned
};

// A numbered output: raw value from its controls, read through a response curve.
class Channel
{
public:
    explicit Channel(int number);

    // False (and nothing added) when the sampling would not end.
    bool addFilterInterval(float startX, float startY, float midX, float midY, float endX, float endY,
                           float step);

    float getValue() const; // filtered; -1 outside the curve
    void setValue(float raw);
    void update(); // raw value from the attached controls

    void addControl(Control* control, ChannelDirection direction, float percentage);
    ChannelAttachment getControlAttachment(const Control* control) const;

    int getNumber() const { return number; }
    float getRawValue() const { return value; }
    const std::vector<std::pair<float, float>>& getPoints() const { return points; }
    const std::vector<FilterInterval>& getIntervals() const { return intervals; }
    const std::vector<ChannelAttachment>& getAttachments() const { return attachments; }
    std::vector<ChannelListener*>& listeners() { return channelListeners; } // not owned

private:
    void insertPoint(float x, float y, float endX);

    int number;
    float value = 0.5f;                          // raw, not clamped
    std::vector<std::pair<float, float>> points; // ordered by x
    std::vector<FilterInterval> intervals;       // base interval first
    std::vector<ChannelAttachment> attachments;
    std::vector<ChannelListener*> channelListeners;
};
} // namespace ICS
