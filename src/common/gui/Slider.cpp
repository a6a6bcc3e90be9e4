/*
 * Turns pointer and wheel input into a value and moves the track to show it. User input ends in
 * Changed, which stores the value, fires the event and then places the track. setValue does the
 * same without the event, so code answering the event can set the slider without a loop. The
 * track's place depends on the widths as well as the value, so both resize overrides place it
 * again.
 */
#include "Slider.h"
#include "NumberParse.h"
#include "SliderMath.h"
#include <MyGUI_ImageBox.h>

namespace MyGUI
{
Slider::Slider() = default;

void Slider::initialiseOverride()
{
    Base::initialiseOverride();
    eventMouseButtonPressed += newDelegate(this, &Slider::OnPointer);
    eventMouseDrag += newDelegate(this, &Slider::OnPointer);
    // the body's wheel comes through onMouseWheel: subscribing its event as well made one notch two steps

    assignWidget(track, "Track");
    if (track)
    {
        // The track lies over the body and receives the pointer itself, so it needs the same
        // handlers for a drag that starts on it.
        track->eventMouseButtonPressed += newDelegate(this, &Slider::OnPointer);
        track->eventMouseDrag += newDelegate(this, &Slider::OnPointer);
        track->eventMouseWheel += newDelegate(this, &Slider::OnWheel);
        track->setVisible(false);
    }
}

void Slider::shutdownOverride()
{
    // OnPointer and updateTrack return early while track is null.
    track = nullptr;
    Base::shutdownOverride();
}

void Slider::OnPointer(Widget*, int x, int, MouseButton id)
{
    if (!track) return;
    float v;
    if (id == MouseButton::Left)
    {
        // The pointer's x is absolute, so it is measured from the parent's absolute left; the
        // track itself moves during a drag.
        const Widget* p = track->getParent();
        v = vl::SliderValueAt(x, p->getAbsoluteLeft(), track->getWidth(), p->getWidth());
    }
    else if (id == MouseButton::Right)
        v = defaultValue;
    else
        return;
    Changed(v);
}

void Slider::OnWheel(Widget*, int rel)
{
    Wheel(rel);
}

void Slider::onMouseWheel(int rel)
{
    Wheel(rel);
    Base::onMouseWheel(rel);
}

void Slider::Wheel(int rel)
{
    Changed(vl::SliderWheel(value, rel));
}

void Slider::Changed(float v)
{
    // Stored before the event so that getValue is already right in a handler. If a handler calls
    // setValue, updateTrack below uses that newer value.
    value = v;
    eventValueChanged(this, value);
    updateTrack();
}

void Slider::setValue(float v)
{
    value = v;
    updateTrack();
}

void Slider::updateTrack()
{
    if (!track) return;
    _forcePick(track);
    if (!track->getVisible()) track->setVisible(true);
    const int pw = track->getParent()->getWidth();
    track->setPosition(vl::SliderTrackX(pw, track->getWidth(), value), track->getTop());
}

void Slider::setSize(const IntSize& size)
{
    Base::setSize(size);
    updateTrack();
}

void Slider::setCoord(const IntCoord& coord)
{
    Base::setCoord(coord);
    updateTrack();
}

void Slider::setPropertyOverride(const std::string& key, const std::string& text)
{
    if (key == "Value")
    {
        setValue(vl::ParseFloatOrZero(text));
        // The base is not called for this key, so the property event is raised here.
        eventChangeProperty(this, key, text);
        return;
    }
    Base::setPropertyOverride(key, text);
}
} // namespace MyGUI
