/*
 * Checks the slider widget alone and then the binders that tie a slider, edit box or check box to
 * a variable. The fixture finds the "Volume" slider, renders once and gives the binders the GUI
 * and a flag that says whether input may change settings. Tests turn slider positions from 0 to 1
 * into window pixels, send mouse or keyboard input there, and compare the widget, the bound
 * variable and the events. The binders' static pointers refer to the fixture, so TearDown clears
 * them.
 */
#include "GuiFixture.h"
#include "common/gui/Check.h"
#include "common/gui/Slider.h"
#include "common/gui/SliderValue.h"

namespace
{
// Keeps the values in the order reported: the size tells how often the event fired, the last entry
// where the slider ended.
struct ValueSink
{
    std::vector<float> values;
    void On(MyGUI::Slider*, float v) { values.push_back(v); }
};

class SliderWindow : public GuiTest
{
protected:
    MyGUI::Slider* slider = nullptr;
    MyGUI::ImageBox* track = nullptr;
    // The binders see this through a pointer, so a test can switch it off while they are attached.
    bool initialised = true;
    void SetUp() override
    {
        Load("Widgets.layout");
        slider = Find<MyGUI::Slider>("Volume");
        ASSERT_TRUE(slider);
        win->Render(1);
        SliderValue::gui = Check::gui = win->gui;
        SliderValue::guiInitialised = Check::guiInitialised = &initialised;
    }
    void TearDown() override
    {
        // Cleared first, since the flag dies with the fixture object while the static pointers
        // stay.
        SliderValue::guiInitialised = Check::guiInitialised = nullptr;
        GuiTest::TearDown();
    }
    // Window x of a slider position: the 18 px knob's centre travels over width - 18.
    int X(MyGUI::Slider* s, float pos) { return s->getAbsoluteLeft() + 9 + int(pos * (s->getWidth() - 18)); }
    int Y(MyGUI::Slider* s) { return s->getAbsoluteTop() + s->getHeight() / 2; }
    MyGUI::Widget* Knob(MyGUI::Slider* s) { return s->getTrack(); }
};
} // namespace

TEST_F(SliderWindow, DragPlacesTheValueUnderThePointerWithinZeroAndOne)
{
    ValueSink sink;
    slider->eventValueChanged += MyGUI::newDelegate(&sink, &ValueSink::On);
    // Matching 0.5 this closely needs an even travel (width - 18); with an odd one, int() in X
    // would drop half a pixel.
    win->Drag(X(slider, 0.f), Y(slider), X(slider, 0.5f), Y(slider));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    ASSERT_FALSE(sink.values.empty());
    EXPECT_FLOAT_EQ(sink.values.back(), 0.5f);

    // Both drags end 40 px outside the slider, so the value has to stop at 1 and at 0 instead of
    // running on.
    win->Drag(X(slider, 0.5f), Y(slider), slider->getAbsoluteLeft() + slider->getWidth() + 40, Y(slider));
    EXPECT_FLOAT_EQ(slider->getValue(), 1.f);
    win->Drag(X(slider, 1.f), Y(slider), slider->getAbsoluteLeft() - 40, Y(slider));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.f);
}

TEST_F(SliderWindow, KnobFollowsTheValue)
{
    win->Click(X(slider, 0.75f), Y(slider));
    win->Render(1);
    MyGUI::Widget* knob = Knob(slider);
    ASSERT_TRUE(knob);
    EXPECT_TRUE(knob->getVisible());
    // Here the knob's left edge is placed, so its travel is the slider's width less its own. The
    // next check allows 1 px because both this placing and X cut fractions off.
    EXPECT_EQ(knob->getLeft(), int((slider->getWidth() - knob->getWidth()) * slider->getValue()));
    EXPECT_NEAR(knob->getAbsoluteLeft() + knob->getWidth() / 2, X(slider, 0.75f), 1);
}

TEST_F(SliderWindow, RightButtonRestoresTheDefaultMiddleDoesNothing)
{
    ValueSink sink;
    slider->eventValueChanged += MyGUI::newDelegate(&sink, &ValueSink::On);
    // Set after the sink is connected, yet the count below is 1: setting by code raises no event,
    // and the one seen comes from the right click.
    slider->setValue(0.5f);
    win->Click(X(slider, 0.1f), Y(slider), MyGUI::MouseButton::Right);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_EQ(sink.values.size(), 1u); // fired although nothing changed
    win->Click(X(slider, 0.9f), Y(slider), MyGUI::MouseButton::Middle);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_EQ(sink.values.size(), 1u);
}

TEST_F(SliderWindow, OneWheelNotchIsOneSixteenth)
{
    ValueSink sink;
    slider->eventValueChanged += MyGUI::newDelegate(&sink, &ValueSink::On);
    slider->setValue(0.5f);
    // A notch of +120 lowers the value: 0.5 - 0.0625 = 0.4375. The knob then stands at 0.4375,
    // where the opposite notch brings it back.
    win->Wheel(X(slider, 0.05f), Y(slider), 120); // over the slider's groove, not the knob
    EXPECT_FLOAT_EQ(slider->getValue(), 0.4375f);
    win->Wheel(X(slider, 0.4375f), Y(slider), -120); // over the knob
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_EQ(sink.values.size(), 2u);
}

TEST_F(SliderWindow, LayoutValuePropertyIsRead)
{
    EXPECT_FLOAT_EQ(Find<MyGUI::Slider>("Count")->getValue(), 0.25f); // "0.25 " in the layout
}

TEST_F(SliderWindow, FloatBinderWritesTheSettingThroughItsCurve)
{
    float volume = 25.f;
    SliderValue sv;
    // With the curve's power of 2 the setting is 100 * position * position, so 25 puts the slider
    // at 0.5, where a straight line would give 0.25. The 1 gives the one decimal in "25.0 %".
    sv.InitFull("Volume", &volume, 0.f, 100.f, 2.f, 1, 0, 1.f, " %");
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    auto* text = Find<MyGUI::TextBox>("VolumeVal");
    EXPECT_EQ(text->getCaption(), "25.0 %");

    win->Click(X(slider, 1.f), Y(slider));
    EXPECT_FLOAT_EQ(volume, 100.f);
    EXPECT_EQ(text->getCaption(), "100.0 %");

    initialised = false; // while pages are built, input changes no setting
    win->Click(X(slider, 0.f), Y(slider));
    EXPECT_FLOAT_EQ(volume, 100.f);
    EXPECT_EQ(text->getCaption(), "100.0 %");
}

TEST_F(SliderWindow, TypedValuesAreClampedToTheBindersRange)
{
    int count = 5;
    SliderValue sv;
    int changes = 0;
    struct Sink
    {
        int* n;
        void On(SliderValue*) { ++*n; }
    } sink{&changes};
    // Connected before Init, so changes raised while binding would be counted too; that is one
    // reason the final check is a lower bound.
    sv.eventChanged += MyGUI::newDelegate(&sink, &Sink::On);
    sv.Init("Count", &count, 0, 10);
    auto* edit = Find<MyGUI::EditBox>("CountEdit");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->getCaption(), "5");

    struct Case
    {
        std::string typed;
        // The range is 0 to 10: 25 is cut to 10, -3 is raised to 0, and text without a number
        // counts as 0.
        int value;
    } cases[] = {{"7", 7}, {"25", 10}, {"-3", 0}, {"abc", 0}, {"10", 10}};
    for (const Case& c : cases)
    {
        // Emptied first, or the typed characters would join what the previous case left in the
        // box.
        edit->setCaption("");
        win->ClickWidget(edit);
        win->Type(c.typed);
        EXPECT_EQ(count, c.value) << c.typed;
        EXPECT_EQ(edit->getCaption(), c.typed); // the edit keeps what was typed
        // The slider shows the clamped value, not the text: typing 25 gives 10 / 10 = 1.
        EXPECT_FLOAT_EQ(sv.slider->getValue(), c.value / 10.f) << c.typed;
    }
    EXPECT_GT(changes, 5);
}

TEST_F(SliderWindow, CheckClickTogglesTheSettingOnceInitialised)
{
    bool on = false;
    Check chk;
    chk.Init("ChkOn", &on);
    ASSERT_TRUE(chk.button);
    win->ClickWidget(chk.button);
    EXPECT_TRUE(on);
    EXPECT_TRUE(chk.button->getStateSelected());

    // With the flag down, the button still toggles on a click but the bound variable is left
    // alone.
    initialised = false;
    win->ClickWidget(chk.button);
    EXPECT_TRUE(on); // only the button moved
    EXPECT_FALSE(chk.button->getStateSelected());
}
