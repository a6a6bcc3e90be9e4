#pragma once
#include <MyGUI_Widget.h>
#include <MyGUI_Delegate.h>

namespace MyGUI
{
class ImageBox;
class Slider;
typedef delegates::CMultiDelegate2<Slider*, float> EventHandle_SliderFloat;

// Horizontal slider: a value 0..1 shown by the place of the skin child "Track".
// Left button places the value under the pointer, right restores the default, wheel steps.
class Slider : public Widget, public MemberObsolete<Slider>
{
    MYGUI_RTTI_DERIVED(Slider)

public:
    Slider();

    void setValue(float v); // stored unclamped; fires nothing
    float getValue() const { return value; }
    ImageBox* getTrack() const { return track; } // the knob, none without a "Track" skin child

    float defaultValue = 0.5f;                 // restored by the right button; set by binders
    EventHandle_SliderFloat eventValueChanged; // user input only

    void setSize(const IntSize& size) override;
    void setCoord(const IntCoord& coord) override;
    using Widget::setCoord;
    using Widget::setSize;

protected:
    void initialiseOverride() override;
    void shutdownOverride() override;
    void setPropertyOverride(const std::string& key, const std::string& value) override;
    void onMouseWheel(int rel) override;

private:
    void OnPointer(Widget* sender, int x, int y, MouseButton id);
    void OnWheel(Widget* sender, int rel);
    void Wheel(int rel);
    void Changed(float v);
    void updateTrack();

    float value = 0.f;         // current position
    ImageBox* track = nullptr; // skin child "Track", hidden until first placed
};
} // namespace MyGUI
